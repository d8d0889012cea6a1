/*
 * Fills the chooser with swatches when it awakes, and lets a separate button open that chooser
 * through the popup manager.
 */
#include "game/background/GameplaceBackgroundPopup.h"

#include "game/background/GameplaceBackgroundElement.h"
#include "game/background/GameplaceBackgroundManager.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void GameplaceBackgroundPopup::Awake() {
  NormalPopup::Awake();
  // Without a parent or a template the popup stays without swatches, but the base class has
  // already been set up.
  if (!content || !backgroundButtonTemplate) return;
  for (const GameplaceBackground& background : GameplaceBackgroundManager::GetBackgrounds()) {
    GameplaceBackgroundElement& swatch = backgroundButtonTemplate(*content);
    // Shows the swatch even if the template delivers it inactive.
    swatch.node().SetActive(true);
    swatch.Set(background);
  }
}

void GameplaceBackgroundButton::Start() {
  if (button) m_clickListener = button->onClick.AddListener([this] { OpenBackground(); });
}

void GameplaceBackgroundButton::OnDestroy() {
  if (button && m_clickListener) button->onClick.RemoveListener(m_clickListener);
}

void GameplaceBackgroundButton::OpenBackground() {
  PopupManager* popups = PopupManager::Instance();
  // With no manager or no chooser, the click does nothing.
  if (GameplaceBackgroundPopup* popup = popups ? popups->BackgroundPopup() : nullptr) popup->Open();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
