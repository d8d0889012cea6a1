#pragma once
// The game's own sound clips, one per kind, built in as "Sounds/<kind name>" (made by
// tools/sound_effects), and the scene's sound player that plays them.
#include <vector>

#include "shell/audio/AudioManager.h"

namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

// Every kind with its clip; a clip that cannot be loaded is logged once and stays empty.
std::vector<AudioTypeClip> LoadGameSoundClips();

// An AudioManager object under `parent` with its one-shot player and the game's clips.
AudioManager& AddGameAudioManager(Tovrin::Engine::Node& parent);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
