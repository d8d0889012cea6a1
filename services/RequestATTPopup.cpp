/*
 * Lets the continue button close the popup, and removes the listener on destruction because it
 * captures this popup's pointer.
 */
#include "services/RequestATTPopup.h"

#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void RequestATTPopup::Start() {
  if (continueButton) m_listener = continueButton->onClick.AddListener([this] { Close(); });
}

void RequestATTPopup::OnDestroy() {
  if (continueButton && m_listener) continueButton->onClick.RemoveListener(m_listener);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
