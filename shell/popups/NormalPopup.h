#pragma once
// Base of the modal popups: pops in with a springy scale-and-fade, pops out the same way and
// then calls back once, if a callback was given when it was opened.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class CanvasGroup;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class NormalPopup : public Tovrin::Engine::Component {
 public:
  static constexpr float kAnimDuration = 0.4f;

  // Set with the scene: the part that scales in and out.
  Tovrin::Engine::Node* panel = nullptr;
  // Set with the scene, or taken from (added to) the popup's own object when not set.
  Tovrin::Engine::CanvasGroup* fadeGroup = nullptr;

  void Open() { OpenWithClosingCallback(nullptr); }
  // onClosed runs after a later Close has finished; it replaces any earlier callback.
  virtual void OpenWithClosingCallback(std::function<void()> onClosed);
  virtual void Close();

  bool IsAnimating() const { return m_anim && m_anim->IsActive(); }

 protected:
  Tovrin::Engine::CanvasGroup& FadeGroup();

 private:
  void StopAnimation();
  Tovrin::Engine::TweenPtr Animate(float from, float to, Tovrin::Engine::Ease scaleEase,
                                   Tovrin::Engine::Ease fadeEase);

  std::function<void()> m_onClosed;
  Tovrin::Engine::TweenPtr m_anim;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
