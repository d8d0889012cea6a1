#pragma once
// One piece object, on the board, in the tray or being dragged. Joined pieces are linked
// through their neighbour slots into a tree; the group moves rigidly, each piece exactly
// one cell from its neighbours (the check anchors mark those places).
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "game/PlacedPieceData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PlacedPiece : public Tovrin::Engine::Component {
 public:
  using AnimationCompleted = std::function<void()>;

  void SetData(PlacedPieceData data);
  // The pieces of its group, itself first, in breadth-first order.
  std::vector<PlacedPiece*> GetGroup();
  // Moves the piece to a world point and its whole group with it.
  void UpdatePosition(Tovrin::Engine::Vec2 position);
  void SetFollower(Tovrin::Engine::Node* follower, bool animation, float moveTime, AnimationCompleted animationCompleted);
  void SetFollower(Tovrin::Engine::Node* follower) { SetFollower(follower, false, 0, nullptr); }

  // left, top, right, down: the direction order.
  std::array<Tovrin::Engine::Node*, 4> CheckTrans() const { return {leftCheck, topCheck, rightCheck, downCheck}; }
  Tovrin::Engine::Node* Follower() const { return m_follower.Get(); }
  const PlacedPieceData& Data() const { return *m_data; }
  bool HasData() const { return m_data.has_value(); }
  int Index() const { return m_data ? m_data->Index() : -1; }
  std::array<PlacedPiece*, 4> Neighbors{};
  bool IsAnimating() const { return m_isAnimating; }
  Tovrin::Engine::Vec2 Position() const { return node().Position(); }

  // Set by the template.
  Tovrin::Engine::CanvasGroup* fade = nullptr;
  Tovrin::Engine::Image* maskImg = nullptr;
  Tovrin::Engine::Image* shadowImg = nullptr;
  Tovrin::Engine::RawImage* contentImg = nullptr;
  Tovrin::Engine::Node* contentRect = nullptr;
  Tovrin::Engine::Node* leftCheck = nullptr;
  Tovrin::Engine::Node* topCheck = nullptr;
  Tovrin::Engine::Node* rightCheck = nullptr;
  Tovrin::Engine::Node* downCheck = nullptr;

 protected:
  void Update() override;

 private:
  Tovrin::Engine::WeakRef<Tovrin::Engine::Node> m_follower;
  std::optional<PlacedPieceData> m_data;
  bool m_isAnimating = false;
  float m_remainMoveTime = 0;
  AnimationCompleted m_actionAnimationCompleted;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
