/*
 * Keeps `current` as the target total, while the label may show a number on its way there. Awake
 * shows the stored total and subscribes; each int32_t posted then moves the target and either
 * starts a count or sets the label at once.
 */
#include "shell/CountingText.h"

#include <any>
#include <string>

#include "platform/engine/Node.h"
#include "platform/widgets/text/Text.h"
#include "shell/EventDispatcher.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void CountingText::Awake() {
  if (!text) text = node().GetComponent<Text>();
  current = Stored();
  Show(current);
  EventDispatcher::RegisterListener(updated, EventCallback(this, &CountingText::OnUpdated));
}

void CountingText::OnDestroy() {
  // The bus holds a raw pointer to this object, so the registration must go before the object
  // does.
  EventDispatcher::RemoveListener(updated, EventCallback(this, &CountingText::OnUpdated));
  if (anim) anim->Kill();
}

void CountingText::Show(int32_t value) {
  if (text) text->SetText(std::to_string(value));
}

void CountingText::OnUpdated(const Tovrin::Utils::EventParam& param) {
  const auto* total = std::any_cast<int32_t>(&param);
  // A payload of another type, or an empty one, gives a null pointer and is ignored.
  if (!total) return;
  if (anim) {
    anim->Kill();
    anim = nullptr;
  }
  // With 150 and then 170 posted in mid-count, the second count runs from 150 to 170.
  const int32_t from = current;
  current = *total;  // a second update during a count starts from this target, not the shown number
  if (!IsActiveAndEnabled() || from < 0) {
    Show(current);
    return;
  }
  auto tween = Tweens::To<int>([from] { return from; }, [this](int shown) { Show(shown); }, current, kCountDuration);
  tween->From(from);
  tween->SetLifeToken(LifeToken());
  anim = tween;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
