/*
 * Lets the continue button close the popup; the listener captures this popup's pointer, so it is
 * removed on destruction. Without a button both steps do nothing.
 */
#include "services/notification/RequestNotificationPopup.h"

#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void RequestNotificationPopup::Start() {
  if (continueButton) m_listener = continueButton->onClick.AddListener([this] { Close(); });
}

void RequestNotificationPopup::OnDestroy() {
  if (continueButton && m_listener) continueButton->onClick.RemoveListener(m_listener);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
