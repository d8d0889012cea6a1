/*
 * Holds the palette and the current choice in one lazily filled state. Reading the choice looks up
 * the stored id once and caches the result; setting it replaces the cache, saves the id and then
 * notifies listeners.
 */
#include "game/background/GameplaceBackgroundManager.h"

#include <algorithm>
#include <optional>

#include "game/background/GameplaceBackgroundSettings.h"
#include "save/SaveSystem.h"
#include "shell/EventDispatcher.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {
struct BackgroundState {
  std::optional<GameplaceBackgroundSettings> settings;
  std::optional<GameplaceBackground> m_current;
};
BackgroundState& State() {
  static BackgroundState state;
  return state;
}
}  // namespace

const std::vector<GameplaceBackground>& GameplaceBackgroundManager::GetBackgrounds() {
  BackgroundState& state = State();
  if (!state.settings) state.settings = GameplaceBackgroundSettings::Load();
  return state.settings->backgrounds;
}

GameplaceBackground GameplaceBackgroundManager::GetCurrentBackground() {
  BackgroundState& state = State();
  if (state.m_current) return *state.m_current;
  const std::vector<GameplaceBackground>& list = GetBackgrounds();
  const int32_t stored = SaveSystem::App().BackgroundId;
  // A stored id the palette no longer has reads as the first entry; it is stored only once
  // the player picks a colour.
  auto found = std::find_if(list.begin(), list.end(), [stored](const GameplaceBackground& b) { return b.Id == stored; });
  // Calling front() relies on the palette having at least one entry, which loading ensures by
  // falling back to the built-in colour.
  state.m_current = found != list.end() ? *found : list.front();
  return *state.m_current;
}

void GameplaceBackgroundManager::SetBackground(const GameplaceBackground& background) {
  // Updated before the event is posted, so a listener that calls GetCurrentBackground already gets
  // the new colour.
  State().m_current = background;
  SaveSystem::App().BackgroundId = background.Id;
  SaveSystem::SaveApp();
  EventDispatcher::PostEvent(EventID::OnGameplaceBackgroundUpdated, background);
}

// Destroys the palette too, so references obtained from GetBackgrounds must not be used
// afterwards.
void GameplaceBackgroundManager::Reset() { State() = {}; }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
