/*
 * Listens to the language-change signal while enabled, and writes the entry's current text to a
 * Text component and then to its own listeners. Enabling, setting an entry and a language change
 * share one refresh path.
 */
#include "platform/widgets/localization/LocalizedLabel.h"

#include "platform/engine/Node.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"

namespace Tovrin::Engine {

void LocalizedLabel::Awake() {
  if (!target) target = node().GetComponent<Text>();
}

void LocalizedLabel::SetEntry(std::string table, std::string key) {
  stringReference.SetReference(std::move(table), std::move(key));
  if (IsActiveAndEnabled()) RefreshString();
}

void LocalizedLabel::RefreshString() {
  // An empty reference leaves the label's present text alone and notifies nobody.
  if (stringReference.IsEmpty()) return;
  std::string text = stringReference.GetLocalizedString();
  if (!target) target = node().GetComponent<Text>();
  if (target) target->SetText(text);
  onUpdateString.Invoke(text);
}

void LocalizedLabel::OnEnable() {
  auto& system = Platform::LocalizationSystem::Instance();
  subscribed_ = &system;
  // The token comes from the same service as the pointer, so OnDisable can tell whether that
  // pointer may still be used.
  subscribedLife_ = system.LifeToken();
  listener_ = system.selectedLocaleChanged.AddListener([this](const Platform::Locale&) { RefreshString(); });
  RefreshString();
}

void LocalizedLabel::OnDisable() {
  // The service may have been replaced or dropped since (tests do that).
  if (listener_ && !subscribedLife_.expired()) subscribed_->selectedLocaleChanged.RemoveListener(listener_);
  listener_ = 0;
  subscribed_ = nullptr;
}

}  // namespace Tovrin::Engine
