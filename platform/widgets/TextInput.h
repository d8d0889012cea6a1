#pragma once
// A one-line text field. A click focuses it and asks for the on-screen keyboard; while focused
// it takes typed text and editing keys, shows what an input method is composing at the caret
// until it is typed, and shows a blinking caret. Return, a touch elsewhere, losing focus or the
// keyboard going away (the system may hide it) ends the edit; Escape ends it with the text it
// had before.
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Signal.h"
#include "platform/widgets/text/Text.h"

#include <string>

namespace Tovrin::Engine {

class TextInput : public Selectable, public IPointerClickHandler {
 public:
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;   // shown while the text is empty
  Graphic* caret = nullptr;      // made under the text when not set
  int characterLimit = 0;        // characters (code points); 0: no limit
  float caretBlinkRate = 0.85f;  // blinks per second

  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);               // cut to the limit; notifies a change
  void SetTextWithoutNotify(std::string text);
  bool IsFocused() const { return focused_; }
  size_t CaretPosition() const { return caret_; }  // in characters

  void ActivateInputField();
  void DeactivateInputField();  // ends the edit (notifies onEndEdit when focused)

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PrepareParts();
  void Insert(std::string_view typed);
  void EraseBefore();
  void EraseAfter();
  void Changed();
  void ShowText();
  std::string Shown() const;  // the text with what is being composed at the caret
  void UpdateCaret();
  void SetKeyboard(bool visible);
  std::string Limited(std::string text) const;

  std::string text_;
  std::string composing_;  // shown at the caret, not part of the text
  int composingCursor_ = 0;
  std::string textAtFocus_;
  size_t caret_ = 0;
  bool focused_ = false;
  bool partsReady_ = false;
  double lastEdit_ = 0;
};

}  // namespace Tovrin::Engine
