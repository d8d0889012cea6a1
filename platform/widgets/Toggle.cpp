/*
 * Keeps an on/off value, mirrors it in the check graphic and lets a group hold its members to one
 * that is on. Clicks and setters meet in Set, which checks the group's rule, stores the value,
 * turns the others off and notifies last. Toggle and group hold each other by weak references, so
 * each lookup is tested for null.
 */
#include "platform/widgets/Toggle.h"

#include <algorithm>

namespace Tovrin::Engine {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::Start() {
  Selectable::Start();
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (auto* g = group_.Get()) g->Unregister(*this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* group = group_.Get();
  if (!on && isOn_ && group && !group->allowSwitchOff && IsActiveAndEnabled()) {
    // The last one on in a group that may not be empty stays on.
    bool othersOn = false;
    for (auto& t : group->toggles_)
      if (t.Get() && t.Get() != this && t.Get()->isOn_) othersOn = true;
    if (!othersOn) return;
  }
  if (isOn_ == on) return;
  isOn_ = on;
  ShowGraphic();
  // The others go off and tell their listeners before this toggle reports that it is on.
  if (on && group) group->ToggleTurnedOn(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (auto* old = group_.Get()) old->Unregister(*this);
  group_ = WeakRef<ToggleGroup>(group);
  if (group) {
    group->Register(*this);
    // Joining while on turns the other members off without notifying them.
    if (isOn_) group->ToggleTurnedOn(*this, false);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle& toggle) { toggles_.emplace_back(&toggle); }

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const WeakRef<Toggle>& t) { return !t.Get() || t.Get() == &toggle; });
}

void ToggleGroup::ToggleTurnedOn(Toggle& toggle, bool notify) {
  // Works on a copy, since a listener may register or unregister toggles and so change the list
  // during the loop.
  auto toggles = toggles_;
  for (auto& t : toggles) {
    Toggle* other = t.Get();
    if (!other || other == &toggle || !other->isOn_) continue;
    other->isOn_ = false;
    other->ShowGraphic();
    if (notify) other->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (auto& t : toggles_)
    if (t.Get() && t.Get()->isOn_) return t.Get();
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  auto toggles = toggles_;
  for (auto& t : toggles) {
    Toggle* toggle = t.Get();
    if (!toggle || !toggle->isOn_) continue;
    // Written directly rather than through Set, whose rule would keep the last one on when
    // switching off is not allowed.
    toggle->isOn_ = false;
    toggle->ShowGraphic();
    if (notify) toggle->onValueChanged.Invoke(false);
  }
}

}  // namespace Tovrin::Engine
