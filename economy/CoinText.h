#pragma once
// A coin counter: shows the wallet and counts up or down to each new total over a second.
// While it is out of sight it takes a new total at once, so it shows the right number when it
// comes back.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "shell/EventCallback.h"

namespace Tovrin::Engine {
class Text;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class CoinText : public Tovrin::Engine::Component {
 public:
  static constexpr float kCountDuration = 1.0f;

  Tovrin::Engine::Text* text = nullptr;  // set with the scene, or the own node's label
  int32_t Current() const { return current; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCoinUpdated(const Tovrin::Utils::EventParam& param);
  void Show(int32_t value);

  Tovrin::Engine::TweenPtr anim;
  int32_t current = -1;  // the total last moved to; -1 before the widget is created
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
