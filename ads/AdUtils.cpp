/*
 * Shows or hides the loading overlay, preferring the popup manager's and falling back to the
 * overlay's own instance; with neither, the call does nothing.
 */
#include "ads/AdUtils.h"

#include "platform/engine/Node.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/PopupManager.h"

namespace Tovrin::Admob {

using QuirraStudios::QuirraJigsawPuzzle::LoadingPopup;
using QuirraStudios::QuirraJigsawPuzzle::PopupManager;

void AdUtils::OnLoadingChange(bool active) {
  LoadingPopup* overlay = nullptr;
  if (PopupManager* popups = PopupManager::Instance()) overlay = popups->LoadingPopup();
  if (!overlay) overlay = LoadingPopup::Instance();
  if (!overlay) return;
  if (active) {
    // A show request that finds no ad asks for a close without having opened the overlay.
    overlay->Open();
  } else if (overlay->node().ActiveSelf()) {
    overlay->Close();
  }
}

}  // namespace Tovrin::Admob
