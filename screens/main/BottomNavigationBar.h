#pragma once
// The main screen's bottom bar: one button per tab screen; choosing a tab greys the others
// and fades its screen in over the one shown before.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "shell/navigation/View.h"

namespace Tovrin::Engine {
class Button;
class Graphic;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class BottomNavigationDestinationButton : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Graphic* iconChild = nullptr;
  Tovrin::Engine::Text* text = nullptr;
  View* view = nullptr;
  bool useFirst = false;
  Tovrin::Engine::Button* button = nullptr;  // the own object's, taken when created
  Tovrin::Engine::Color selectedColor;
  Tovrin::Engine::Color unselectedColor;
  std::vector<std::function<void()>> OnSelected;
  std::vector<std::function<void()>> OnUnselected;

  void Select();
  void Unselect();
  View* GetView() const { return view; }
  void Set(Tovrin::Engine::Color selected, Tovrin::Engine::Color unselected, bool first);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Tint(const Tovrin::Engine::Color& color);
};

class BottomNavigationBar : public Tovrin::Engine::Component {
 public:
  std::vector<BottomNavigationDestinationButton*> buttons;
  Tovrin::Engine::Color selectedColor{0.1843137f, 0.9058824f, 0.3686275f, 1};
  Tovrin::Engine::Color unselectedColor{0.5568628f, 0.5843138f, 0.6235294f, 1};
  BottomNavigationDestinationButton* current = nullptr;

 protected:
  void Awake() override;
};

// The home of the game: becomes the current screen of its layer when created, so every full
// screen opened over it comes back to it.
class MainView : public View {
 protected:
  void Awake() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
