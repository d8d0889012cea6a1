/*
 * Forwards the popup lookup to SceneInstance, so no pointer is kept here.
 */
#include "shell/popups/PopupManager.h"

#include "shell/navigation/SceneInstance.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

PopupManager* PopupManager::Instance() { return SceneInstance<PopupManager>::Get(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
