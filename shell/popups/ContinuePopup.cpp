/*
 * Ties the button's click to Close from Start until OnDestroy; a listener id of 0 means nothing
 * was registered.
 */
#include "shell/popups/ContinuePopup.h"

#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void ContinuePopup::Start() {
  if (continueButton) m_listener = continueButton->onClick.AddListener([this] { Close(); });
}

void ContinuePopup::OnDestroy() {
  if (continueButton && m_listener) continueButton->onClick.RemoveListener(m_listener);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
