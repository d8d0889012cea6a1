#pragma once
// Press-to-shrink: a pressed button eases down to pressLocalScale and springs back on release.
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class ButtonEffect : public Tovrin::Engine::Component {
 public:
  static constexpr float kPressDelay = 0.04f;
  static constexpr float kPressDuration = 0.1f;
  static constexpr float kReleaseDuration = 0.2f;

  Tovrin::Engine::Node* rectTransform = nullptr;  // the own object when not set
  Tovrin::Engine::Button* button = nullptr;       // the own object's button when not set
  float normalLocalScale = 1;
  float pressLocalScale = 0.9f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Tovrin::Engine::Node& Target() const { return rectTransform ? *rectTransform : node(); }
  void Down();
  void Up();
  Tovrin::Engine::WeakRef<Tovrin::Engine::Button> hooked_;
  int pressListener_ = 0, releaseListener_ = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
