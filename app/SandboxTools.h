#pragma once
// The play aids of the sandbox's play screen: the hint button with its badge and a hint
// counter, the outline overlay and picture preview switches, and the background chooser with
// its popup; all wired into the board.
#include "game/board/BoardScene.h"
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceBackgroundButton;
class GameplaceController;
class GameplaceBackgroundPopup;
class HintButton;
class HintText;
class OverlayButton;
class PopupManager;
class PreviewButton;
class RoundedImage;

struct SandboxTools {
  Tovrin::Engine::Node* row = nullptr;  // the tools row under the top bar
  HintButton* hint = nullptr;
  HintText* hintCount = nullptr;
  OverlayButton* overlay = nullptr;
  PreviewButton* preview = nullptr;
  GameplaceBackgroundButton* background = nullptr;
  GameplaceBackgroundPopup* chooser = nullptr;
  RoundedImage* overlayPicture = nullptr;  // the whole picture, shown by the overlay and the preview
  RoundedImage* previewPicture = nullptr;
};

// The aids on a play screen whose picture changes from puzzle to puzzle. The tools row goes
// under `toolsParent`; the chooser is registered with `popups` (none: the screen gets its own
// registry and toast).
// Like the board, they are laid out in the phone's column.
SandboxTools BuildPlayTools(Tovrin::Engine::Node& screen, Tovrin::Engine::Node& toolsParent, const BoardScene& board,
                            Tovrin::Engine::TexturePtr picture, int difficulty, PopupManager* popups);

// Announces a finished puzzle with a toast naming the rewards, unless a victory screen does.
void AnnounceCompletion(GameplaceController& controller, int rewardCoin, int rewardStar);
// Whether the scene's navigation has a victory screen (which then announces a finished puzzle).
bool SceneHasVictoryScreen();

// `screen` is the play screen holding `board`; its own image becomes the background image.
// The finished puzzle is announced with a toast naming the rewards.
SandboxTools BuildSandboxTools(Tovrin::Engine::Node& screen, const BoardScene& board, Tovrin::Engine::TexturePtr picture, int difficulty, int rewardCoin, int rewardStar);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
