/*
 * Switches between the tabs of the player's puzzles in two independent parts. The navigation bar
 * styles its tabs: instantly for the first one, with tweens after a press. The option buttons
 * switch the screens: those sharing one buttons vector form a group, and selecting one turns the
 * rest off.
 */
#include "screens/mypuzzles/MyPuzzlesNavigationBar.h"

#include <algorithm>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

void MyPuzzlesNavigationBar::Awake() {
  if (!rectTrans) rectTrans = &node();
  // Captures the index and looks the tab up at the click, so buttons must keep its size and order
  // after Awake.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].button) buttons[i].button->onClick.AddListener([this, i] { SelectButton(buttons[i], kPressSmooth); });
  // The first tab is styled without animation, and tabSelector isn't moved.
  if (!buttons.empty()) SelectButtonFirst(buttons.front());
}

void MyPuzzlesNavigationBar::SelectButtonFirst(const BarButton& tab) {
  for (const BarButton& b : buttons) {
    if (b.text) {
      b.text->color = textColorUnselected;
      b.text->SetBold(false);
    }
    if (b.frame) b.frame->alpha = 0;
    if (b.button) b.button->SetInteractable(true);
  }
  // Follows the loop because that resets the chosen tab too.
  if (tab.frame) tab.frame->alpha = 1;
  if (tab.button) tab.button->SetInteractable(false);
  if (tab.text) {
    tab.text->SetBold(true);
    tab.text->color = textColorSelected;
  }
}

void MyPuzzlesNavigationBar::SelectButton(const BarButton& tab, float smooth) {
  for (const BarButton& b : buttons) {
    if (b.text) {
      b.text->color = textColorUnselected;
      b.text->SetBold(false);
      Tweens::Kill(b.text);
      Tweens::Colour(*b.text, textColorUnselected, smooth);
    }
    if (b.frame) {
      // Killed before the alpha is cleared, or a fade from a quick earlier press would bring that
      // frame back.
      Tweens::Kill(b.frame);
      b.frame->alpha = 0;
    }
    if (b.button) b.button->SetInteractable(true);
  }
  if (tab.frame) {
    tab.frame->alpha = 0;
    Tweens::Fade(*tab.frame, 1, kFrameFade);
  }
  if (tab.button) tab.button->SetInteractable(false);
  if (tab.text) {
    tab.text->SetBold(true);
    // The loop has just started a tween to the unselected colour on this same text; left running,
    // it would compete with the one below.
    Tweens::Kill(tab.text);
    Tweens::Colour(*tab.text, textColorSelected, smooth);
  }
  if (tabSelector && tab.button) {
    Tweens::Kill(tabSelector);
    Tweens::Move(*tabSelector, tab.button->node().Position(), smooth);
  }
}

void MyPuzzlesOptionButton::Awake() {
  // A button given no shared group gets one of its own, so Select works for it alone.
  if (!buttons) buttons = std::make_shared<std::vector<MyPuzzlesOptionButton*>>();
  // The group may already have been filled with this button, and it should be listed once.
  if (std::find(buttons->begin(), buttons->end(), this) == buttons->end()) buttons->push_back(this);
  if (auto* button = node().GetComponent<Button>()) button->onClick.AddListener([this] { Select(); });
}

void MyPuzzlesOptionButton::OnDestroy() {
  // The group holds raw pointers, so a destroyed button left in it would be called by the next
  // Select.
  if (buttons) std::erase(*buttons, this);
}

void MyPuzzlesOptionButton::Unselect() {
  if (screen) screen->SetActive(false);
  if (selector) selector->SetActive(false);
  if (text) text->color = unselectTextColor;
}

void MyPuzzlesOptionButton::Select() {
  // The loop switches this button off too, so its own screen, marker and colour must be set
  // afterwards.
  if (buttons)
    for (MyPuzzlesOptionButton* other : *buttons) other->Unselect();
  if (screen) screen->SetActive(true);
  if (selector) selector->SetActive(true);
  if (text) text->color = selectTextColor;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
