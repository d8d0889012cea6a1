/*
 * Counts each requested sound and passes it to the installed player, if there is one; counts and
 * player share one static state.
 */
#include "game/board/AudioManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {
struct AudioState {
  std::function<void(AudioManager::SoundType)> player;
  std::map<AudioManager::SoundType, int> counts;
};
AudioState& State() {
  static AudioState state;
  return state;
}
}  // namespace

void AudioManager::Play(SoundType sound) {
  ++State().counts[sound];
  if (State().player) State().player(sound);
}

void AudioManager::SetPlayer(std::function<void(SoundType)> player) { State().player = std::move(player); }

int AudioManager::PlayedCount(SoundType sound) {
  auto it = State().counts.find(sound);
  // Looks up with find because operator[] would insert an entry for a sound never played.
  return it == State().counts.end() ? 0 : it->second;
}

void AudioManager::ResetCounts() { State().counts.clear(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
