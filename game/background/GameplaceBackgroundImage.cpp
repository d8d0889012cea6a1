/*
 * Paints a graphic in the current background colour on Awake, then repaints it on each change
 * event until OnDestroy unsubscribes.
 */
#include "game/background/GameplaceBackgroundImage.h"

#include <any>

#include "game/background/GameplaceBackgroundManager.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "shell/EventDispatcher.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void GameplaceBackgroundImage::Awake() {
  if (!image) image = node().GetComponent<Tovrin::Engine::Graphic>();
  if (image) image->color = GameplaceBackgroundManager::GetCurrentBackground().BackgroundColor;
  EventDispatcher::RegisterListener(EventID::OnGameplaceBackgroundUpdated,
                                    EventCallback(this, &GameplaceBackgroundImage::OnBackgroundUpdated));
}

void GameplaceBackgroundImage::OnDestroy() {
  // Names the same object and method as the registration in Awake, so that this listener is the
  // one removed.
  EventDispatcher::RemoveListener(EventID::OnGameplaceBackgroundUpdated,
                                  EventCallback(this, &GameplaceBackgroundImage::OnBackgroundUpdated));
}

void GameplaceBackgroundImage::OnBackgroundUpdated(const Tovrin::Utils::EventParam& param) {
  // The pointer form of any_cast yields null for a payload of another type, so such an event is
  // ignored instead of throwing.
  if (const auto* background = std::any_cast<GameplaceBackground>(&param); background && image)
    image->color = background->BackgroundColor;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
