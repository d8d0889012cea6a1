#include "game/board/PlacedPieceTemplate.h"

#include "game/board/PlacedPiece.h"
#include "game/board/TouchArea.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

PlacedPiece& PlacedPieceTemplate::Instantiate(Node& parent, float cellSize) const {
  Node& root = parent.AddChild("piece");
  root.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  root.SetSizeDelta({cellSize, cellSize});
  auto& piece = root.AddComponent<PlacedPiece>();
  piece.fade = &root.AddComponent<CanvasGroup>();
  root.AddComponent<TouchArea>();  // a piece is picked up anywhere over its cell

  // Shapes and picture are drawn over a square twice the cell, stretched with the cell.
  Node& shadow = root.AddChild("Shadow");
  shadow.SetAnchors({-0.5f + shadowOffset.x, -0.5f + shadowOffset.y}, {1.5f + shadowOffset.x, 1.5f + shadowOffset.y});
  shadow.SetSizeDelta({0, 0});
  piece.shadowImg = &shadow.AddComponent<Image>();
  piece.shadowImg->raycastTarget = false;
  piece.shadowImg->color = shadowColor;

  Node& mask = root.AddChild("Mask");
  mask.SetAnchors({-0.5f, -0.5f}, {1.5f, 1.5f});
  mask.SetSizeDelta({0, 0});
  piece.maskImg = &mask.AddComponent<Image>();
  piece.maskImg->raycastTarget = false;
  mask.AddComponent<Mask>().showMaskGraphic = false;

  Node& content = mask.AddChild("Content");
  content.StretchToParent();
  piece.contentRect = &content;
  piece.contentImg = &content.AddComponent<RawImage>();
  piece.contentImg->raycastTarget = false;

  // Check anchors: the centres of the four neighbouring cells.
  auto anchor = [&](const char* name, Vec2 at) {
    Node& n = root.AddChild(name);
    n.SetAnchors(at, at);
    n.SetSizeDelta({0, 0});
    return &n;
  };
  piece.leftCheck = anchor("LeftCheck", {-0.5f, 0.5f});
  piece.topCheck = anchor("TopCheck", {0.5f, 1.5f});
  piece.rightCheck = anchor("RightCheck", {1.5f, 0.5f});
  piece.downCheck = anchor("DownCheck", {0.5f, -0.5f});
  return piece;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
