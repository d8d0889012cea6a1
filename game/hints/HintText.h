#pragma once
// A hint counter: shows the wallet's hint count and counts up or down to each new count
// over a second.
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "shell/EventCallback.h"

namespace Tovrin::Engine {
class Text;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class HintText : public Tovrin::Engine::Component {
 public:
  static constexpr float kCountDuration = 1.0f;

  Tovrin::Engine::Text* text = nullptr;  // set with the scene, or the own node's label
  int Current() const { return current; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnHintUpdated(const Tovrin::Utils::EventParam& param);
  void Show(int value);

  Tovrin::Engine::TweenPtr anim;
  int current = -1;  // the value counted to; -1 before the first
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
