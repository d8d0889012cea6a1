/*
 * Finds the scene's ViewManager through the cached lookup in SceneInstance.
 */
#include "shell/navigation/ViewManager.h"

#include "shell/navigation/SceneInstance.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

ViewManager* ViewManager::Instance() { return SceneInstance<ViewManager>::Get(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
