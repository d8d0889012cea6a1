/*
 * Builds the scene's sound player: loads a clip for each kind, then assembles source and manager
 * on an inactive node and activates it last.
 */
#include "shell/audio/GameSounds.h"

#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

std::vector<AudioTypeClip> LoadGameSoundClips() {
  std::vector<AudioTypeClip> clips;
  // Relies on the kinds running from 0 without gaps; kind 2 loads "Sounds/PutPiece".
  for (int i = 0; i < AudioManager::kSoundTypeCount; ++i) {
    const auto type = static_cast<AudioManager::SoundType>(i);
    clips.push_back({type, AudioClip::LoadResource("Sounds/" + AudioManager::SoundTypeName(type))});
  }
  return clips;
}

AudioManager& AddGameAudioManager(Node& parent) {
  Node& node = parent.AddChild("AudioManager");
  // Built switched off so the manager wakes with its player and clips already set.
  node.SetActive(false);
  auto& player = node.AddComponent<AudioPlayer>();
  auto& audio = node.AddComponent<AudioManager>();
  audio.oneshotAudioSource = &player;
  audio.audioTypeClips = LoadGameSoundClips();
  // Waking runs ApplyMute, which skips a null source, so with an earlier activation a saved
  // sound-off setting would not reach the player.
  node.SetActive(true);
  return audio;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
