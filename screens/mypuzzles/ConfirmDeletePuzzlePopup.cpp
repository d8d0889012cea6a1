#include "screens/mypuzzles/ConfirmDeletePuzzlePopup.h"

#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void ConfirmDeletePuzzlePopup::Awake() {
  if (quitButton) quitButton->onClick.AddListener([this] { Close(); });
  if (backgroundButton) backgroundButton->onClick.AddListener([this] { Close(); });
  if (confirmButton) confirmButton->onClick.AddListener([this] { Confirm(); });
}

void ConfirmDeletePuzzlePopup::Confirm() {
  // Taken out first: the action runs once even if a second tap lands while the popup closes.
  auto action = std::move(m_onConfirm);
  m_onConfirm = nullptr;
  if (action) action();
  Close();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
