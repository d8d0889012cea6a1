#pragma once
// Spins the loading overlay's indicator clockwise, one turn every 0.8 s, while it is enabled.
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class LoadingRollingEffect : public Tovrin::Engine::Component {
 public:
  static constexpr float kTurnDuration = 0.8f;

  // Set with the scene: the indicator that spins (this object when not set).
  Tovrin::Engine::Node* rolling = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tovrin::Engine::Node& Rolling() const;
  Tovrin::Engine::TweenPtr m_spin;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
