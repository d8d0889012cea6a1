#pragma once
// The small tab bar of my puzzles: restyles its tabs (frame, bold label, colour) and slides the
// marker under the chosen one. Which list shows is switched by the option buttons.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Tovrin::Engine {
class Button;
class CanvasGroup;
class Node;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

struct BarButton {
  Tovrin::Engine::Button* button = nullptr;
  Tovrin::Engine::Text* text = nullptr;
  Tovrin::Engine::CanvasGroup* frame = nullptr;
};

class MyPuzzlesNavigationBar : public Tovrin::Engine::Component {
 public:
  static constexpr float kPressSmooth = 0.2f;
  static constexpr float kFrameFade = 0.2f;

  Tovrin::Engine::Node* rectTrans = nullptr;
  Tovrin::Engine::Node* tabSelector = nullptr;
  std::vector<BarButton> buttons;
  Tovrin::Engine::Color textColorSelected = Tovrin::Engine::Color::White();
  Tovrin::Engine::Color textColorUnselected{1, 1, 1, 0.6f};

  void SelectButtonFirst(const BarButton& tab);
  void SelectButton(const BarButton& tab, float smooth);

 protected:
  void Awake() override;
};

// One option of a group: shows its screen (a list) and hides the others'.
class MyPuzzlesOptionButton : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Node* selector = nullptr;
  Tovrin::Engine::Text* text = nullptr;
  Tovrin::Engine::Color selectTextColor = Tovrin::Engine::Color::White();
  Tovrin::Engine::Color unselectTextColor{1, 1, 1, 0.6f};
  Tovrin::Engine::Node* screen = nullptr;
  // The group, shared by its buttons; each button adds itself when created.
  std::shared_ptr<std::vector<MyPuzzlesOptionButton*>> buttons;

  void Select();
  void Unselect();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
