/*
 * Runs an edit session over a UTF-8 string: a click starts it, Update feeds it the frame's
 * composition, typed text and keys, and DeactivateInputField closes it. Typing and key edits go
 * through Changed, which restarts the blink, redraws the label and then notifies. The caret is
 * counted in code points and becomes a byte offset where the string is cut or measured. Composed
 * text is mixed in by Shown for display alone and joins the stored text once it arrives as typed
 * text.
 */
#include "platform/widgets/TextInput.h"

#include "platform/engine/EngineCore.h"
#include "platform/engine/Time.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "platform/widgets/text/Utf8.h"

#include <SDL.h>

#include <cmath>

namespace Tovrin::Engine {

void TextInput::Awake() {
  Selectable::Awake();
  PrepareParts();
}

void TextInput::Start() {
  Selectable::Start();
  PrepareParts();
}

// The label and caret may be given after the component was added: set them up once known.
void TextInput::PrepareParts() {
  // Runs its setup once, on the first call that finds a label; Awake, Start and ActivateInputField
  // each give it a chance.
  if (!partsReady_ && textComponent) {
    partsReady_ = true;
    textComponent->SetWrap(false);
    if (!caret) {
      Node& caretNode = textComponent->node().AddChild("Caret");
      auto& image = caretNode.AddComponent<Image>();
      image.color = textComponent->color;
      image.raycastTarget = false;
      caret = &image;
    }
    caret->SetEnabled(focused_);
  }
  ShowText();
}

void TextInput::OnDisable() {
  // Ends the edit before the base class is disabled, so onEndEdit is still raised with the text
  // typed so far.
  DeactivateInputField();
  Selectable::OnDisable();
}

void TextInput::OnDestroy() {
  // Releases the keyboard without going through DeactivateInputField: no listener runs and neither
  // label nor caret is touched during destruction.
  if (focused_) {
    focused_ = false;
    SetKeyboard(false);
  }
}

std::string TextInput::Limited(std::string text) const {
  // Cleaning comes before cutting, so removed characters do not use up the limit.
  text = Utf8::CleanSingleLine(text);
  if (characterLimit > 0) text = Utf8::Truncate(text, static_cast<size_t>(characterLimit));
  return text;
}

void TextInput::SetText(std::string text) {
  std::string limited = Limited(std::move(text));
  // Compared after limiting: with a limit of 3 and "abc" stored, setting "abcd" changes nothing
  // and notifies nobody.
  if (limited == text_) return;
  text_ = std::move(limited);
  caret_ = std::min(caret_, Utf8::CountCodePoints(text_));
  Changed();
}

void TextInput::SetTextWithoutNotify(std::string text) {
  text_ = Limited(std::move(text));
  caret_ = std::min(caret_, Utf8::CountCodePoints(text_));
  ShowText();
}

void TextInput::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) ActivateInputField();
}

void TextInput::ActivateInputField() {
  // A second call while focused must not get through, as it would overwrite the text Escape goes
  // back to.
  if (focused_ || !IsInteractable()) return;
  PrepareParts();
  focused_ = true;
  textAtFocus_ = text_;
  caret_ = Utf8::CountCodePoints(text_);
  lastEdit_ = Time::RealTime();
  SetKeyboard(true);
  UpdateCaret();
}

void TextInput::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the redraw and the listeners, so Shown gives the plain text and a listener that
  // calls this method again returns at once.
  focused_ = false;
  SetKeyboard(false);
  composing_.clear();  // what was not typed is not kept
  composingCursor_ = 0;
  ShowText();
  if (caret) caret->SetEnabled(false);
  onEndEdit.Invoke(text_);
}

void TextInput::SetKeyboard(bool visible) {
  if (visible) {
    SDL_StartTextInput();
    if (auto* engine = EngineCore::CurrentOrNull(); engine && engine->Ok()) {
      auto corners = node().WorldCorners();
      Vec2 a = engine->GetRenderer().WorldToWindow(corners[1]), b = engine->GetRenderer().WorldToWindow(corners[3]);
      // The rectangle starts at corner 1 and reaches to corner 3, in window pixels.
      SDL_Rect rect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y)};
      SDL_SetTextInputRect(&rect);  // where an IME puts its candidate window
    }
  } else {
    SDL_StopTextInput();
  }
}

void TextInput::Update() {
  Selectable::Update();
  if (!focused_) return;
  // A field that can no longer be used (its switch, or a fade group above it during a
  // transition or a closing popup) takes no more typing.
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // The platform's word on the keyboard, read every frame: when it has gone, so has the edit.
  if (!Platform::Services::Device().IsScreenKeyboardVisible()) {
    DeactivateInputField();
    return;
  }
  auto* engine = EngineCore::CurrentOrNull();
  if (!engine) return;
  Input& input = engine->GetInput();
  // The cursor is compared too, since it can move inside an unchanged composition and the caret
  // has to follow.
  if (input.Composition() != composing_ || input.CompositionCursor() != composingCursor_) {
    composing_ = input.Composition();
    composingCursor_ = input.CompositionCursor();
    lastEdit_ = Time::RealTime();
    ShowText();
  }
  for (const Touch& t : input.Touches())
    if (t.phase == TouchPhase::Began && !node().ContainsWorldPoint(t.position)) {
      DeactivateInputField();
      return;
    }
  // Typed text goes in before the keys, so a Backspace in the same frame removes the last
  // character just typed.
  if (!input.TypedText().empty()) Insert(input.TypedText());
  for (Input::Key key : input.KeysPressed()) {
    // Counted again for each key, because the key before it may have changed the text.
    size_t length = Utf8::CountCodePoints(text_);
    switch (key) {
      case Input::Key::Backspace: EraseBefore(); break;
      case Input::Key::Delete: EraseAfter(); break;
      case Input::Key::Left: caret_ = caret_ > 0 ? caret_ - 1 : 0; break;
      case Input::Key::Right: caret_ = std::min(length, caret_ + 1); break;
      case Input::Key::Home: caret_ = 0; break;
      case Input::Key::End: caret_ = length; break;
      case Input::Key::Return: DeactivateInputField(); return;
      case Input::Key::Escape:
        // Listeners hear of the restored text through onValueChanged first and onEndEdit second;
        // an unchanged text raises only the latter.
        if (text_ != textAtFocus_) {
          text_ = textAtFocus_;
          Changed();
        }
        caret_ = Utf8::CountCodePoints(text_);
        DeactivateInputField();
        return;
    }
    // Restarts the blink, so the caret stays visible while it is being moved.
    lastEdit_ = Time::RealTime();
  }
  UpdateCaret();
}

void TextInput::Insert(std::string_view typed) {
  std::string clean = Utf8::CleanSingleLine(typed);
  if (clean.empty()) return;
  if (characterLimit > 0) {
    size_t have = Utf8::CountCodePoints(text_);
    // With a limit of 10 and 8 characters present, room is 2 and "abcd" goes in as "ab". The
    // comparison comes first because the text can be longer than a limit lowered later, and the
    // unsigned subtraction would wrap.
    size_t room = have >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - have;
    clean = Utf8::Truncate(clean, room);
    if (clean.empty()) return;
  }
  text_.insert(Utf8::OffsetOf(text_, caret_), clean);
  caret_ += Utf8::CountCodePoints(clean);
  Changed();
}

void TextInput::EraseBefore() {
  if (caret_ == 0) return;
  // Both ends are byte offsets of whole characters: in "aé" with the caret at 2 they are 1 and 3,
  // so both bytes of "é" go.
  size_t from = Utf8::OffsetOf(text_, caret_ - 1), to = Utf8::OffsetOf(text_, caret_);
  text_.erase(from, to - from);
  --caret_;
  Changed();
}

void TextInput::EraseAfter() {
  size_t from = Utf8::OffsetOf(text_, caret_), to = Utf8::OffsetOf(text_, caret_ + 1);
  if (from >= text_.size()) return;
  text_.erase(from, to - from);
  Changed();
}

void TextInput::Changed() {
  lastEdit_ = Time::RealTime();
  ShowText();
  onValueChanged.Invoke(text_);
}

void TextInput::ShowText() {
  const std::string shown = Shown();
  if (textComponent) textComponent->SetText(shown);
  // Judged by the shown text, so the placeholder also hides while the first characters are still
  // being composed.
  if (placeholder) placeholder->SetEnabled(shown.empty());
}

std::string TextInput::Shown() const {
  if (!focused_ || composing_.empty()) return text_;
  std::string shown = text_;
  shown.insert(Utf8::OffsetOf(text_, caret_), Utf8::CleanSingleLine(composing_));
  return shown;
}

void TextInput::UpdateCaret() {
  if (!caret || !textComponent) return;
  // Time since the last edit within one blink. At 0.85 blinks per second a period is about 1.18 s
  // and the caret shows for the first 0.59 s, so a fresh edit always starts visible. The floor of
  // 0.01 keeps a zero rate from dividing by zero.
  double phase = std::fmod(Time::RealTime() - lastEdit_, 1.0 / std::max(0.01f, caretBlinkRate));
  bool visible = focused_ && phase < 0.5 / std::max(0.01f, caretBlinkRate);
  caret->SetEnabled(visible);
  if (!visible) return;
  Node& textNode = textComponent->node();
  Rect r = textNode.LocalRect();
  const std::string shown = Shown();
  // With the caret at 3 and the composing cursor at 2, the caret is drawn at 5. A negative cursor
  // turns into a huge unsigned value and is held to the end of the composition.
  const size_t shownCaret =
      caret_ + (composing_.empty() ? 0 : std::min<size_t>(composingCursor_, Utf8::CountCodePoints(composing_)));
  float full = textComponent->LineWidth(shown);
  float before = textComponent->LineWidth(std::string_view(shown).substr(0, Utf8::OffsetOf(shown, shownCaret)));
  // The alignment value is row times 3 plus column: 5 gives column 2 (right) and, further down,
  // row 1 (middle).
  int column = static_cast<int>(textComponent->alignment()) % 3;
  float lineStart = column == 0 ? r.x : column == 1 ? r.x + (r.width - full) / 2 : r.x + r.width - full;
  float height = textComponent->LineHeight();
  int row = static_cast<int>(textComponent->alignment()) / 3;
  float centreY = row == 0 ? r.y + r.height - height / 2 : row == 1 ? r.y + r.height / 2 : r.y + height / 2;
  Node& c = caret->node();
  // Anchors and pivot sit at the centre, so the position below is an offset from the centre of the
  // text's rectangle.
  c.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  c.SetPivot({0.5f, 0.5f});
  c.SetSizeDelta({std::max(2.0f, textComponent->fontSize() / 12), height * 0.9f});
  c.SetAnchoredPosition({lineStart + before - r.Center().x, centreY - r.Center().y});
}

}  // namespace Tovrin::Engine
