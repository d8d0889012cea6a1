#pragma once
// The play area of a board, built in code: the zoomable board with its picture, cells and
// pieces, the tray under it, and the layer dragged pieces are drawn in. The play screen and
// the sandbox lay it out; tests and benchmarks use it as it is.
#include "game/board/BoardSize.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceController;
class InQueueList;
class OverlayPieceList;
class PinchableScrollRect;
class RoundedImage;

struct BoardSceneLayout {
  float topMargin = 380;       // from the top of the area to the board
  float boardViewSide = kBoardSize;  // the board's viewport (the board fills it at zoom 1)
  float trayGap = 60;          // between the board and the tray
  float trayHeight = 300;
};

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

BoardScene BuildBoardScene(Tovrin::Engine::Node& parent, const BoardSceneLayout& layout = {});

}  // namespace QuirraStudios::QuirraJigsawPuzzle
