#include "platform/widgets/Selectable.h"

namespace Tovrin::Engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = node().GetComponent<Graphic>();
}

// Parts may be set after the component was added (and woken): look again before the first frame.
void Selectable::Start() {
  if (!targetGraphic) targetGraphic = node().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  if (!value) EndPress();
  Update();
}

// A press cut short by the widget going out of use still ends, so whoever heard the press
// (a press-to-shrink effect) hears the release too.
void Selectable::EndPress() {
  if (!pressed_) return;
  pressed_ = false;
  Released();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(node());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyLook(Look::Pressed);
  Pressed();
}

void Selectable::OnPointerUp(PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  ApplyLook(IsInteractable() ? Look::Normal : Look::Disabled);
  Released();
}

void Selectable::Update() {
  ApplyLook(!IsInteractable() ? Look::Disabled : pressed_ ? Look::Pressed : Look::Normal);
}

void Selectable::OnDisable() {
  EndPress();
  ApplyLook(Look::Normal);
}

// The look is the graphic's tint, so the colour the game sets or tweens stays its own.
void Selectable::ApplyLook(Look look) {
  look_ = look;
  if (!targetGraphic) return;
  targetGraphic->tint = look == Look::Normal ? Color::White() : look == Look::Pressed ? pressedColor : disabledColor;
}

}  // namespace Tovrin::Engine
