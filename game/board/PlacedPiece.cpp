/*
 * Dresses a puzzle piece with its shape and its part of the picture, and moves it together with
 * the pieces joined to it. SetFollower gives it a node to follow, either snapping to it or gliding
 * there in a set time, and Update carries that on each frame. Joined pieces are found by walking
 * the neighbour links outward.
 */
#include "game/board/PlacedPiece.h"

#include <algorithm>
#include <string>

#include "game/PieceManager.h"
#include "platform/engine/Time.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Engine::Node;
using Tovrin::Engine::Vec2;

void PlacedPiece::SetData(PlacedPieceData data) {
  m_data = std::move(data);
  const PlacedPieceType type = m_data->Type();
  if (maskImg) maskImg->SetTexture(PieceManager::GetFillTexture(type));
  if (shadowImg) shadowImg->SetTexture(PieceManager::GetShadowTexture(type));
  if (contentImg) {
    // Its span of the shared picture, composed through the mask at the size it is shown at.
    contentImg->SetTexture(m_data->Picture());
    contentImg->uvRect = m_data->Region();
  }
  if (contentRect) {
    // The picture covers the double-size square except on straight sides, where it ends at the cell.
    Vec2 min{HasFlag(type, PlacedPieceType::FlatLeft) ? 0.25f : 0.0f, HasFlag(type, PlacedPieceType::FlatDown) ? 0.25f : 0.0f};
    // The cell spans 0.25 to 0.75 of the square. A piece flat on the left and top gets min (0.25,
    // 0) and max (1, 0.75).
    Vec2 max{HasFlag(type, PlacedPieceType::FlatRight) ? 0.75f : 1.0f, HasFlag(type, PlacedPieceType::FlatUp) ? 0.75f : 1.0f};
    contentRect->SetAnchors(min, max);
    contentRect->SetSizeDelta({0, 0});
    contentRect->SetAnchoredPosition({0, 0});
  }
  node().SetName("piece " + std::to_string(m_data->Index()));
}

// The list grows while it is being scanned, and the search for duplicates stops loops of
// neighbours from running forever.
std::vector<PlacedPiece*> PlacedPiece::GetGroup() {
  std::vector<PlacedPiece*> group{this};
  for (size_t i = 0; i < group.size(); ++i)
    for (PlacedPiece* n : group[i]->Neighbors)
      if (n && std::find(group.begin(), group.end(), n) == group.end()) group.push_back(n);
  return group;
}

void PlacedPiece::UpdatePosition(Vec2 position) {
  node().SetPosition(position);
  std::vector<PlacedPiece*> reached{this};
  for (size_t i = 0; i < reached.size(); ++i) {
    PlacedPiece* x = reached[i];
    const auto anchors = x->CheckTrans();
    for (int d = 0; d < 4; ++d) {
      PlacedPiece* n = x->Neighbors[d];
      if (!n || std::find(reached.begin(), reached.end(), n) != reached.end()) continue;
      reached.push_back(n);
      // Each piece is placed from the one that first reached it, which already stands in its final
      // position.
      if (anchors[d]) n->node().SetPosition(anchors[d]->Position());
    }
  }
}

// A glide replaced by another call does not report completion, and a null follower leaves the
// piece where it is.
void PlacedPiece::SetFollower(Node* follower, bool animation, float moveTime, AnimationCompleted animationCompleted) {
  m_follower = follower;
  m_isAnimating = animation;
  if (!follower) return;
  if (!animation) {
    UpdatePosition(follower->Position());
    return;
  }
  m_actionAnimationCompleted = std::move(animationCompleted);
  m_remainMoveTime = moveTime;
}

void PlacedPiece::Update() {
  Node* follower = m_follower.Get();
  if (!follower) return;
  const Vec2 target = follower->Position();
  if (!m_isAnimating) {
    node().SetPosition(target);
    return;
  }
  // An even pace that arrives when the time runs out, even if the target moves meanwhile.
  const Vec2 current = node().Position();
  const float distance = Vec2::Distance(current, target);
  const float remain = m_remainMoveTime;
  const float dt = Tovrin::Engine::Time::DeltaTime();
  m_remainMoveTime = remain - dt;
  // With 100 to go, 0.2 left and a frame of 0.05, the step is 25. On the last frame the step
  // covers the whole distance.
  const float step = remain > 0 ? distance / remain * dt : distance;
  // The test for zero distance also avoids dividing by it.
  UpdatePosition(distance <= step || distance <= 0 ? target : current + (target - current) * (step / distance));
  if (m_remainMoveTime <= 0) {
    m_isAnimating = false;
    // Moved out before the call, so the callback can start a new glide with its own callback
    // without losing it.
    AnimationCompleted done = std::move(m_actionAnimationCompleted);
    m_actionAnimationCompleted = nullptr;
    if (done) done();
  }
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
