#pragma once
// A sliding on/off switch: the knob slides across the track and the track changes colour.
// Sits on the object with the Toggle and the track Image; the knob is a child.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tovrin::Engine {
class Image;
class Node;
class Toggle;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class SwitchToggle : public Tovrin::Engine::Component {
 public:
  static constexpr float kKnobDuration = 0.3f;
  static constexpr float kTrackDuration = 0.5f;

  // Set with the scene.
  Tovrin::Engine::Node* uiHandleRectTransform = nullptr;  // the knob; its x when created is the off position
  Tovrin::Engine::Color backgroundActiveColor = Tovrin::Engine::Color::FromHex("#4CD964");

  float HandlePositionX() const { return handlePositionX; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSwitch(bool on, bool animated);

  Tovrin::Engine::Image* backgroundImage = nullptr;
  Tovrin::Engine::Toggle* toggle = nullptr;
  Tovrin::Engine::Color backgroundDefaultColor;
  float handlePositionX = 0;
  int m_listener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
