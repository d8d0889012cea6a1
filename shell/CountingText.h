#pragma once
// A counter label: shows a stored total and counts up or down to each new total posted on its
// event over a second. While it is out of sight it takes a new total at once, so it shows the
// right number when it comes back.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "shell/EventCallback.h"
#include "shell/EventID.h"

namespace Tovrin::Engine {
class Text;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class CountingText : public Tovrin::Engine::Component {
 public:
  static constexpr float kCountDuration = 1.0f;

  Tovrin::Engine::Text* text = nullptr;  // set with the scene, or the own node's label
  int32_t Current() const { return current; }

 protected:
  explicit CountingText(EventID updated) : updated(updated) {}
  // The total shown when the counter is created.
  virtual int32_t Stored() const = 0;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnUpdated(const Tovrin::Utils::EventParam& param);  // an int32_t: the new total
  void Show(int32_t value);

  const EventID updated;
  Tovrin::Engine::TweenPtr anim;
  int32_t current = -1;  // the total last moved to; -1 before the widget is created
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
