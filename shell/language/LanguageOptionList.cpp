/*
 * Builds the language buttons once, after the localisation system reports its selected locale, and
 * then keeps them in step with it. A press goes through OnSelectionChanged to the system, whose
 * announcement returns through the attached listener to OnSelectedLocaleChanged, which hides one
 * button, sets the label and redoes the rounded ends. Buttons and locales are matched by index, so
 * both must keep the same order. Callbacks hold weak references, since they may outlive the list.
 */
#include "shell/language/LanguageOptionList.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/layout/LayoutElement.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::Platform::Locale;
using Tovrin::Platform::LocalizationSystem;

Node& LanguageButtonTemplate::Instantiate(Node& parent) const {
  Node& button = parent.AddChild("Language");
  button.SetSizeDelta({0, height});
  auto& layout = button.AddComponent<LayoutElement>();
  layout.preferredHeight = height;
  auto& image = button.AddComponent<Image>();
  image.color = background;
  button.AddComponent<Button>().targetGraphic = &image;
  Node& label = button.AddChild("Label");
  label.StretchToParent();
  auto& text = label.AddComponent<Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.color = labelColor;
  text.raycastTarget = false;
  // Runs last, so the hook finds the button complete, with its label child in place.
  if (decorate) decorate(button);
  return button;
}

std::string LanguageOptionList::GetNativeName(const Locale& locale) {
  return locale.nativeName.empty() ? locale.code : locale.nativeName;
}

void LanguageOptionList::Start() {
  // The template is a recipe, not an object of the scene, so there is nothing to hide.
  Initialize();
}

void LanguageOptionList::Initialize() {
  // Start and an earlier caller may both come here; the first flag stops a second build, the other
  // a second request while one is waiting.
  if (init || m_InitializeOperation) return;
  m_InitializeOperation = true;
  WeakRef<LanguageOptionList> self(this);
  LocalizationSystem::Instance().WhenSelectedLocaleKnown([self](const Locale*) {
    if (LanguageOptionList* list = self.Get()) {
      list->m_InitializeOperation = false;
      list->Build();
    }
  });
}

void LanguageOptionList::Build() {
  // Set before anything else because UpdateRoundUI does nothing until it is true.
  init = true;
  LocalizationSystem& system = LocalizationSystem::Instance();
  const std::vector<Locale>& locales = system.AvailableLocales();
  const Locale* selected = system.SelectedLocale();
  // Stays 0, the first locale, when none is selected or the selected code is not in the list.
  int selectedIndex = 0;
  for (int i = 0; i < static_cast<int>(locales.size()); ++i) {
    const std::string name = GetNativeName(locales[i]);
    Node& button = sampleButton.Instantiate(node());
    button.SetName(name);
    if (Text* label = button.GetComponentInChildren<Text>(true)) label->SetText(name);
    button.SetActive(true);
    WeakRef<LanguageOptionList> self(this);
    // Captures the index, not the locale; OnSelectionChanged looks it up again and ignores one out
    // of range.
    button.GetComponent<Button>()->onClick.AddListener([self, i] {
      if (LanguageOptionList* list = self.Get()) list->OnSelectionChanged(i);
    });
    languageButtons.emplace_back(&button);
    if (selected && locales[i].code == selected->code) selectedIndex = i;
  }
  if (locales.empty()) {
    Tovrin::Log::Error("No Locales Available");
    return;
  }
  OnSelectionChanged(selectedIndex);
  // Called directly so that the label and the hidden button are right at once, without waiting for
  // an announcement.
  OnSelectedLocaleChanged(locales[selectedIndex]);
  Attach();
}

void LanguageOptionList::OnSelectionChanged(int index) {
  LocalizationSystem& system = LocalizationSystem::Instance();
  const std::vector<Locale>& locales = system.AvailableLocales();
  if (index < 0 || index >= static_cast<int>(locales.size())) return;
  // The system announces the new language once it is loaded, to the handler attached again.
  Detach();
  system.SetSelectedLocale(locales[index]);
  Attach();
}

// With locales en, de and fr, choosing de hides the second button, leaving en with the rounded top
// and fr with the rounded bottom. Buttons destroyed meanwhile are skipped but keep their place, so
// the indices still match.
void LanguageOptionList::OnSelectedLocaleChanged(const Locale& locale) {
  const std::vector<Locale>& locales = LocalizationSystem::Instance().AvailableLocales();
  for (size_t i = 0; i < languageButtons.size(); ++i) {
    Node* button = languageButtons[i].Get();
    if (!button) continue;
    const bool present = i < locales.size() && locales[i].code == locale.code;
    button->SetActive(!present);
  }
  if (selectedLanguageText) selectedLanguageText->SetText(GetNativeName(locale));
  UpdateRoundUI();
}

void LanguageOptionList::OnEnable() {
  node().SetAnchoredPosition({0, 0});
  UpdateRoundUI();
}

// Every image is first reset to plain, since a button that was at an end may now be in the middle
// or hidden. Hidden children are reset too but do not count as first or last.
void LanguageOptionList::UpdateRoundUI() {
  if (!init || node().ChildCount() == 0) return;
  Image* first = nullptr;
  Image* last = nullptr;
  for (size_t i = 0; i < node().ChildCount(); ++i) {
    Node& child = node().Child(i);
    Image* image = child.GetComponent<Image>();
    if (!image) continue;
    image->SetSprite({});
    image->type = Image::Type::Simple;
    image->pixelsPerUnitMultiplier = 1;
    if (!child.ActiveSelf()) continue;
    if (!first) first = image;
    last = image;
  }
  const auto round = [](Image* image, const Sprite& sprite) {
    image->SetSprite(sprite);
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = kRoundPixelsPerUnit;
  };
  if (first) round(first, topRoundTex);
  if (last) round(last, bottomRoundTex);  // a single shown button ends rounded at the bottom
}

void LanguageOptionList::Attach() {
  // A listener id of 0 means not attached, so repeated calls add only one handler.
  if (m_listener) return;
  LocalizationSystem& system = LocalizationSystem::Instance();
  m_system = &system;
  // The token tells Detach whether the raw pointer kept beside it may still be used.
  m_systemLife = system.LifeToken();
  WeakRef<LanguageOptionList> self(this);
  m_listener = system.selectedLocaleChanged.AddListener([self](const Locale& locale) {
    if (LanguageOptionList* list = self.Get()) list->OnSelectedLocaleChanged(locale);
  });
}

void LanguageOptionList::Detach() {
  // The service may have been replaced or dropped since (tests do that).
  if (m_listener && !m_systemLife.expired()) m_system->selectedLocaleChanged.RemoveListener(m_listener);
  // Cleared even when the old system is gone, so the next Attach can bind to the present instance.
  m_listener = 0;
  m_system = nullptr;
}

void LanguageOptionList::OnDestroy() { Detach(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
