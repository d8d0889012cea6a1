#pragma once
// The shared part of buttons and switches: the interactable switch (also forbidden by a fade
// group above) and the press tint of the target graphic.
#include "platform/engine/Component.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

namespace Tovrin::Engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Graphic* targetGraphic = nullptr;  // taken from the own node when not set
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, enabled, and no fade group above forbids interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  virtual void Pressed() {}
  virtual void Released() {}

 private:
  void EndPress();
  enum class Look { Normal, Pressed, Disabled };
  void ApplyLook(Look look);
  bool interactable_ = true;
  bool pressed_ = false;
  Look look_ = Look::Normal;
};

}  // namespace Tovrin::Engine
