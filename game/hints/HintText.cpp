#include "game/hints/HintText.h"

#include <any>
#include <string>

#include "platform/engine/Node.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "shell/EventDispatcher.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void HintText::Awake() {
  if (!text) text = node().GetComponent<Text>();
  current = SaveSystem::App().Hint;
  Show(current);
  EventDispatcher::RegisterListener(EventID::OnHintUpdated, EventCallback(this, &HintText::OnHintUpdated));
}

void HintText::OnDestroy() {
  EventDispatcher::RemoveListener(EventID::OnHintUpdated, EventCallback(this, &HintText::OnHintUpdated));
  if (anim) anim->Kill();
}

void HintText::Show(int value) {
  if (text) text->SetText(std::to_string(value));
}

void HintText::OnHintUpdated(const Tovrin::Utils::EventParam& param) {
  const auto* value = std::any_cast<int32_t>(&param);
  if (!value) return;
  if (anim) anim->Kill();
  const int from = current < 0 ? *value : current;
  current = *value;
  auto tween = Tweens::To<int>([from] { return from; }, [this](int shown) { Show(shown); }, *value, kCountDuration);
  tween->From(from);
  tween->SetLifeToken(LifeToken());
  anim = tween;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
