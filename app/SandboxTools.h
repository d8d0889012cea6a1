#pragma once
// The play aids of the sandbox's play screen: the hint button with its badge and a hint
// counter, the outline overlay and picture preview switches, and the background chooser with
// its popup; all wired into the board.
#include "game/board/BoardScene.h"
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceBackgroundButton;
class GameplaceBackgroundPopup;
class HintButton;
class HintText;
class OverlayButton;
class PreviewButton;

struct SandboxTools {
  HintButton* hint = nullptr;
  HintText* hintCount = nullptr;
  OverlayButton* overlay = nullptr;
  PreviewButton* preview = nullptr;
  GameplaceBackgroundButton* background = nullptr;
  GameplaceBackgroundPopup* chooser = nullptr;
};

// `screen` is the play screen holding `board`; its own image becomes the background image.
// The finished puzzle is announced with a toast naming the rewards.
SandboxTools BuildSandboxTools(Tovrin::Engine::Node& screen, const BoardScene& board, const BoardSceneLayout& layout,
                               Tovrin::Engine::TexturePtr picture, int difficulty, int rewardCoin, int rewardStar);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
