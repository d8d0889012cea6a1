/*
 * Records where each followed node sits in the design column and places it again from a fresh
 * PlayLayout on following, on enabling and on new insets. Apply starts from the recorded values,
 * not from the node's current place, so repeated calls do not add up.
 */
#include "game/play/PlayScreenFitting.h"

#include "platform/services/Services.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void PlayScreenFitting::Follow(Node& node, Band band, Span span) {
  const Vec2 anchor = node.anchorMin();
  Part part;
  part.node = &node;
  // Measured from the column's centre: an anchor at 0.5 adds nothing, one at 0 adds minus half the
  // column width.
  part.x = (anchor.x - 0.5f) * PlayLayout::kColumnWidth + node.anchoredPosition().x;
  part.top = -node.anchoredPosition().y;
  part.size = node.sizeDelta();
  part.band = band;
  part.span = span;
  parts_.push_back(part);
  node.SetAnchors({0.5f, 1}, {0.5f, 1});
  Apply();
}

void PlayScreenFitting::Apply() {
  layout_ = PlayLayout::ForScreen();
  for (const Part& part : parts_) {
    Node* node = part.node.Get();
    if (!node) continue;
    node->SetLocalScale(layout_.scale);
    node->SetAnchoredPosition({layout_.X(part.x), layout_.Y(part.top, part.band)});
    // The node's scale multiplies its size, so the width is divided by it first: a safe width of
    // 400 at scale 0.8 is set as 500, which shows as 400.
    if (part.span == Span::SafeWidth) node->SetSizeDelta({layout_.safeWidth / layout_.scale, part.size.y});
  }
}

void PlayScreenFitting::Awake() {
  listener_ = Tovrin::Platform::Services::Device().AddInsetsListener([this](const auto&) { Apply(); });
}

void PlayScreenFitting::OnDestroy() {
  if (listener_) Tovrin::Platform::Services::Device().RemoveInsetsListener(*listener_);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
