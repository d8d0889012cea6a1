/*
 * Keeps a single selection mark among the live swatches: each joins a shared list in Awake and
 * leaves it in OnDestroy, and selecting one clears the whole list before showing its own mark. Set
 * has to come before Start, which compares the swatch's id with the stored one to place the
 * initial mark.
 */
#include "game/background/GameplaceBackgroundElement.h"

#include <algorithm>
#include <string>

#include "game/background/GameplaceBackgroundManager.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void GameplaceBackgroundElement::Awake() { buttons.push_back(this); }

void GameplaceBackgroundElement::OnDestroy() {
  std::erase(buttons, this);
  // The id is still 0 when Start never subscribed, so there is nothing to remove.
  if (button && m_clickListener) button->onClick.RemoveListener(m_clickListener);
}

void GameplaceBackgroundElement::Start() {
  if (button) m_clickListener = button->onClick.AddListener([this] { Select(true); });
  if (selectorObj) selectorObj->SetActive(m_background.Id == SaveSystem::App().BackgroundId);
}

void GameplaceBackgroundElement::Set(const GameplaceBackground& background) {
  m_background = background;
  if (button && button->targetGraphic) button->targetGraphic->color = background.BackgroundColor;
  node().SetName("Background Button (ID = " + std::to_string(background.Id) + ")");
}

void GameplaceBackgroundElement::Select(bool updateui) {
  for (GameplaceBackgroundElement* other : buttons) other->Deselect();
  if (selectorObj) selectorObj->SetActive(true);
  // A click passes true and so also saves and announces the choice; false moves only the mark.
  if (updateui) GameplaceBackgroundManager::SetBackground(m_background);
}

void GameplaceBackgroundElement::Deselect() {
  if (selectorObj) selectorObj->SetActive(false);
}

bool GameplaceBackgroundElement::IsSelected() const { return selectorObj && selectorObj->ActiveSelf(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
