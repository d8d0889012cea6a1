#pragma once
// A push button. A click needs the press and the release over the button, without the finger
// turning into a drag in between (the event system decides that).
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Signal.h"

namespace Tovrin::Engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;
  Signal<> onPress;    // finger down on an interactable button
  Signal<> onRelease;  // the press ended: finger lifted, moved on to a drag, or the button went out of use

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Pressed() override { onPress.Invoke(); }
  void Released() override { onRelease.Invoke(); }
};

}  // namespace Tovrin::Engine
