#include "game/board/BoardScene.h"

#include "game/board/GameplaceController.h"
#include "game/board/BoardDarkness.h"
#include "game/board/InQueueList.h"
#include "game/board/MatchScale.h"
#include "game/board/OverlayPiece.h"
#include "game/board/PinchableScrollRect.h"
#include "game/board/RoundedImage.h"
#include "game/board/TouchArea.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

Node& Stretched(Node& parent, const char* name) {
  Node& n = parent.AddChild(name);
  n.StretchToParent();
  return n;
}

// A node hanging from the top centre of its parent.
Node& FromTop(Node& parent, const char* name, float top, Vec2 size) {
  Node& n = parent.AddChild(name);
  n.SetAnchors({0.5f, 1}, {0.5f, 1});
  n.SetPivot({0.5f, 1});
  n.SetSizeDelta(size);
  n.SetAnchoredPosition({0, -top});
  return n;
}

InQueueElement& MakeSlot(Node& parent) {
  Node& slot = parent.AddChild("holder");
  auto& tile = slot.AddComponent<Image>();
  tile.SetSprite(RoundedImage::RoundedSprite(24));
  tile.type = Image::Type::Sliced;
  tile.color = Color{1, 1, 1, 0.06f};
  return slot.AddComponent<InQueueElement>();
}

}  // namespace

BoardScene BuildBoardScene(Node& parent) {
  BoardScene scene;
  Node& area = Stretched(parent, "Gameplace");
  scene.area = &area;
  scene.fade = &area.AddComponent<CanvasGroup>();

  // The board: a clipped viewport whose content zooms and pans.
  Node& view = FromTop(area, "BoardView", PlayLayout::kBoardTop, {kBoardSize, kBoardSize});
  view.AddComponent<RectMask2D>();
  view.AddComponent<TouchArea>();  // empty board space can be dragged to pan
  scene.boardView = &view;
  // Anchored at the centre rather than stretched, so that moving its pivot means what it says.
  Node& content = view.AddChild("BoardContent");
  content.SetSizeDelta({kBoardSize, kBoardSize});
  scene.boardContent = &content;
  auto& pinchable = view.AddComponent<PinchableScrollRect>();
  pinchable.content = &content;
  pinchable.viewport = &view;
  pinchable.movementType = ScrollRect::MovementType::Clamped;
  pinchable.inertia = true;
  scene.pinchable = &pinchable;

  Node& picture = Stretched(content, "RootImage");
  // Corner radius in layout units = 150 / the mask's multiplier (the difficulty on the play screen).
  scene.rootImage = &RoundedImage::Create(picture, 150);
  Node& cells = Stretched(content, "OverlayPieces");
  auto& overlays = cells.AddComponent<OverlayPieceList>();
  Node& dark = Stretched(cells, "Darkness");
  overlays.darkness = &dark.AddComponent<BoardDarkness>();
  overlays.darkness->image = &dark.AddComponent<RawImage>();
  overlays.darkness->image->raycastTarget = false;
  overlays.darkness->image->pixelForPixel = true;  // the layer is made at the board's shown size
  overlays.contentGrid = &Stretched(cells, "ContentGrid");
  overlays.shadowGrid = &Stretched(cells, "ShadowGrid");
  scene.overlays = &overlays;
  Node& placed = Stretched(content, "PlacedPieces");

  // The tray under the board; its top edge is where the board ends for a drop.
  Node& boundary = FromTop(area, "Boundary", PlayLayout::kTrayTop, {kBoardSize, 0});
  Node& trayNode = FromTop(area, "Tray", PlayLayout::kTrayTop, {PlayLayout::kColumnWidth, PlayLayout::kTrayHeight});
  auto& trayBack = trayNode.AddComponent<Image>();
  trayBack.color = Color{0, 0, 0, 0.18f};
  Node& trayView = Stretched(trayNode, "Viewport");
  trayView.AddComponent<RectMask2D>();
  Node& trayContent = trayView.AddChild("Content");
  Node& trayPieces = Stretched(trayView, "Pieces");
  // Tray pieces are reached through their slots, never touched directly.
  trayPieces.AddComponent<CanvasGroup>().blocksRaycasts = false;
  auto& tray = trayNode.AddComponent<InQueueList>();
  tray.holderPieceTemplate = MakeSlot;
  tray.content = &trayContent;
  tray.viewport = &trayView;
  tray.inqueuePieceTrans = &trayPieces;
  tray.holderSize = 140;
  // A piece's tabs reach up to half a cell past it. Its whole square (twice the shown cell,
  // 280) keeps 10 units inside the strip at either end, as across the strip's 300 units, and
  // five slots show whole on the phone's 1080 units (150 + 4 x 195 + 140 = 1070).
  tray.slotSide = 190;
  tray.slotSpacing = 5;
  tray.stripPadding = tray.holderSize - tray.slotSide / 2 + 10;
  scene.tray = &tray;
  scene.trayViewport = &trayView;
  scene.trayContent = &trayContent;

  // Dragged pieces are drawn above board and tray, at the board's zoom.
  Node& selecting = Stretched(area, "SelectingPieces");
  selecting.AddComponent<MatchScale>().target = &content;

  auto& controller = area.AddComponent<GameplaceController>();
  controller.overlayPieces = &overlays;
  controller.rootImage = scene.rootImage;
  controller.boundaryTrans = &boundary;
  controller.placedPiecesTrans = &placed;
  controller.selectingPieceTrans = &selecting;
  controller.boardSize = kBoardSize;
  controller.gameplaceFade = scene.fade;
  controller.raycaster = &area;
  controller.pinchable = &pinchable;
  controller.placedHolderPieces = &tray;
  scene.controller = &controller;
  return scene;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
