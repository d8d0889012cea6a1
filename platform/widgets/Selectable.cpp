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
  if (!value) pressed_ = false;
  Update();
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
  pressed_ = false;
  ApplyLook(Look::Normal);
}

// The tint multiplies the graphic's own colour; the colour is given back on the way out
// unless someone else changed it in the meantime (theirs wins).
void Selectable::ApplyLook(Look look) {
  if (look == look_ || !targetGraphic) {
    look_ = look;
    return;
  }
  if (look_ == Look::Normal) {
    baseColor_ = targetGraphic->color;
  } else if (targetGraphic->color != appliedColor_) {
    baseColor_ = targetGraphic->color;
  }
  look_ = look;
  if (look == Look::Normal) {
    targetGraphic->color = baseColor_;
    return;
  }
  appliedColor_ = baseColor_ * (look == Look::Pressed ? pressedColor : disabledColor);
  targetGraphic->color = appliedColor_;
}

}  // namespace Tovrin::Engine
