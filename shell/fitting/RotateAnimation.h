#pragma once
// An endless spin while enabled (loading indicators).
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class ScrollRect;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class RotateAnimation : public Tovrin::Engine::Component {
 public:
  float roundsInOneSeconds = 1.5f;  // despite the name: seconds per full turn
  bool isClockwise = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tovrin::Engine::TweenPtr spin_;
};

// Puts a scroll view's content back at the top each time it is shown.
class ResetScrollRectContentPositionOnEnable : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::ScrollRect* scrollRect = nullptr;  // the own object's when not set

 protected:
  void OnEnable() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
