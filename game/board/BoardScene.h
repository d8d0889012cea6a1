#pragma once
// The play area of a board, built in code: the zoomable board with its picture, cells and
// pieces, the tray under it, and the layer dragged pieces are drawn in. The play screen and
// the sandbox fit it to the screen; tests and benchmarks use it as it is.
#include "game/board/PlayLayout.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceController;
class InQueueList;
class OverlayPieceList;
class PinchableScrollRect;
class RoundedImage;

struct BoardScene {
  Tovrin::Engine::Node* area = nullptr;  // stretched over its parent
  GameplaceController* controller = nullptr;
  PinchableScrollRect* pinchable = nullptr;
  Tovrin::Engine::Node* boardView = nullptr;
  Tovrin::Engine::Node* boardContent = nullptr;
  OverlayPieceList* overlays = nullptr;
  InQueueList* tray = nullptr;
  Tovrin::Engine::Node* trayViewport = nullptr;
  Tovrin::Engine::Node* trayContent = nullptr;
  Tovrin::Engine::CanvasGroup* fade = nullptr;
  RoundedImage* rootImage = nullptr;
};

// Laid out in the phone's column (PlayLayout); a play screen fits it to its own screen.
BoardScene BuildBoardScene(Tovrin::Engine::Node& parent);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
