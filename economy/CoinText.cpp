#include "economy/CoinText.h"

#include <any>
#include <string>

#include "platform/engine/Node.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "shell/EventDispatcher.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void CoinText::Awake() {
  if (!text) text = node().GetComponent<Text>();
  current = SaveSystem::App().Coin;
  Show(current);
  EventDispatcher::RegisterListener(EventID::OnCoinUpdated, EventCallback(this, &CoinText::OnCoinUpdated));
}

void CoinText::OnDestroy() {
  EventDispatcher::RemoveListener(EventID::OnCoinUpdated, EventCallback(this, &CoinText::OnCoinUpdated));
  if (anim) anim->Kill();
}

void CoinText::Show(int32_t value) {
  if (text) text->SetText(std::to_string(value));
}

void CoinText::OnCoinUpdated(const Tovrin::Utils::EventParam& param) {
  const auto* total = std::any_cast<int32_t>(&param);
  if (!total) return;
  if (anim) {
    anim->Kill();
    anim = nullptr;
  }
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
