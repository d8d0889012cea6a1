#pragma once
// The board wiring every play screen shares (the sandbox and the game's play screen): the
// board with its tray, the top bar with the pause button and the progress bar, the aids row
// (hints, overlay, preview, background chooser) and the mid-game hint offer.
#include "app/SandboxTools.h"
#include "game/board/BoardScene.h"
#include "platform/engine/Texture.h"

namespace Tovrin::Engine {
class Button;
class Image;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class PlayScreenFitting;
class PopupManager;

struct PlayBoard {
  BoardScene board;
  Tovrin::Engine::Node* topBar = nullptr;
  Tovrin::Engine::Node* pause = nullptr;
  Tovrin::Engine::Button* pauseButton = nullptr;
  Tovrin::Engine::Image* progressFill = nullptr;
  SandboxTools tools;
  PlayScreenFitting* fitting = nullptr;  // on `screen`: fits board, tray, top bar and tools to the screen
};

// `top` holds the top bar and the aids row (the screen itself, or a layer over the board).
// The picture may be null when the screen sets it per puzzle.
PlayBoard BuildPlayBoard(Tovrin::Engine::Node& screen, Tovrin::Engine::Node& top, Tovrin::Engine::TexturePtr picture,
                         int difficulty, PopupManager* popups);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
