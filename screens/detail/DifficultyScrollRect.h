#pragma once
// The horizontal difficulty picker: a scroll view whose item nearest the centre grows and
// lights up, plays a click as each new item passes the centre, and glides onto the nearest
// item once a fling slows down.
#include <functional>
#include <vector>

#include "platform/engine/Tween.h"
#include "platform/widgets/ScrollRect.h"

namespace Tovrin::Engine {
class Image;
class Node;
class Text;
}  // namespace Tovrin::Engine
namespace Tovrin::Engine {
class LocalizedLabel;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class DifficultyObject;

class DifficultyScrollRectFields : public Tovrin::Engine::Component {
 public:
  // Makes one item under the picker's content.
  std::function<DifficultyObject&(Tovrin::Engine::Node& parent)> difficultyTemplate;
  Tovrin::Engine::Node* middle = nullptr;
  Tovrin::Engine::Image* fakePiecesImage = nullptr;
  Tovrin::Engine::LocalizedLabel* coinText = nullptr;  // one argument: the coin reward
  Tovrin::Engine::Text* starText = nullptr;
};

class DifficultyScrollRect : public Tovrin::Engine::ScrollRect {
 public:
  static constexpr int kOpeningIndex = 2;  // 10 pieces a side
  static constexpr float kSnapSpeed = 50;
  static constexpr float kSnapDuration = 0.3f;
  static constexpr float kGrowth = 0.5f;

  DifficultyScrollRect();

  int SelectedDifficulty() const;
  int CandidateIndex() const { return m_candidate; }
  void MoveToIndex(int index, bool anim);
  void OnDifficultyChanged(int index, bool soundEffect);
  const std::vector<DifficultyObject*>& Items() const { return m_objects; }

  void OnBeginDrag(Tovrin::Engine::PointerEventData& data) override;
  void OnEndDrag(Tovrin::Engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  DifficultyScrollRectFields* Fields();
  float HorizontalOf(const Tovrin::Engine::Node& n) const;
  DifficultyScrollRectFields* m_fields = nullptr;
  bool m_isDragging = false;
  bool m_snapAnimated = true;
  Tovrin::Engine::TweenPtr snapAnim;
  int m_candidate = 0;
  std::vector<DifficultyObject*> m_objects;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
