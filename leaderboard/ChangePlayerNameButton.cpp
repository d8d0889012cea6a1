/*
 * Pressing the button opens the name popup. The popup is looked up at each press rather than at
 * start, and a scene with none gets an error in the log.
 */
#include "leaderboard/ChangePlayerNameButton.h"

#include "leaderboard/UsernamePopup.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Button.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void ChangePlayerNameButton::Start() {
  if (!button) return;
  button->onClick.AddListener([] {
    PopupManager* popups = PopupManager::Instance();
    if (popups && popups->UsernamePopup()) popups->UsernamePopup()->Open();
    else Tovrin::Log::Error("[ChangePlayerNameButton] no name popup in the scene");
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
