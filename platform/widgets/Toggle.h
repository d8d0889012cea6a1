#pragma once
// An on/off switch flipped by a click. The check graphic is shown while on. In a group with
// switching off not allowed, the one that is on stays on when clicked.
#include "platform/engine/Node.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Signal.h"

#include <vector>

namespace Tovrin::Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Graphic* graphic = nullptr;  // the check mark, shown while on
  Signal<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);              // notifies when the value changes
  void SetIsOnWithoutNotify(bool on);  // the same, without the notification
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_.Get(); }

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  WeakRef<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void ToggleTurnedOn(Toggle& toggle, bool notify);
  std::vector<WeakRef<Toggle>> toggles_;
};

}  // namespace Tovrin::Engine
