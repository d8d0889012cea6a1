/*
 * Passes a click on to onClick while the button is interactable.
 */
#include "platform/widgets/Button.h"

namespace Tovrin::Engine {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace Tovrin::Engine
