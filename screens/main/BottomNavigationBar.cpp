/*
 * Keeps one tab selected and opens its screen. The bar's Awake hands colours to the buttons and
 * adds a handler to each one's OnSelected; a click runs Select, whose handler unselects the other
 * buttons, opens the view and updates current. The bar must have awoken before the buttons start,
 * because the first button selects itself in Start.
 */
#include "screens/main/BottomNavigationBar.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "shell/navigation/TopLevelTransition.h"
#include "shell/navigation/ViewOrder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

void BottomNavigationBar::Awake() {
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->Set(selectedColor, unselectedColor, i == 0);
    if (i == 0) current = buttons[i];
  }
  for (BottomNavigationDestinationButton* button : buttons) {
    button->OnSelected.push_back([this, button] {
      // current already names the first tab when it selects itself at start, so that selection
      // only tints and locks the button and opens no transition.
      if (current == button) return;
      for (BottomNavigationDestinationButton* other : buttons)
        if (other != button) other->Unselect();
      if (View* view = button->GetView()) TopLevelTransition::Open(*view, nullptr, true);
      current = button;
    });
  }
}

void BottomNavigationDestinationButton::Set(Color selected, Color unselected, bool first) {
  selectedColor = selected;
  unselectedColor = unselected;
  useFirst = first;
}

void BottomNavigationDestinationButton::Awake() {
  if (!button) button = node().GetComponent<Button>();
}

void BottomNavigationDestinationButton::Start() {
  if (button) button->onClick.AddListener([this] { Select(); });
  if (useFirst) Select();
}

void BottomNavigationDestinationButton::Tint(const Color& color) {
  if (iconChild) iconChild->color = color;
  if (text) text->color = color;
}

void BottomNavigationDestinationButton::Select() {
  // The chosen tab can't be pressed again until another selection calls Unselect on it.
  if (button) button->SetInteractable(false);
  // Iterates over a copy, so a handler may add or remove handlers without invalidating the loop.
  auto handlers = OnSelected;
  for (auto& handler : handlers)
    if (handler) handler();
  Tint(selectedColor);
}

void BottomNavigationDestinationButton::Unselect() {
  if (button) button->SetInteractable(true);
  auto handlers = OnUnselected;
  for (auto& handler : handlers)
    if (handler) handler();
  Tint(unselectedColor);
}

void MainView::Awake() { ViewOrder::SetCurrentView(*this); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
