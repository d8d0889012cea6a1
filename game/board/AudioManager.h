#pragma once
// The board's sounds by name. Playback arrives with the sound service; until a player is
// installed, a sound is only counted (tests read what would have played).
#include <functional>
#include <map>

namespace QuirraStudios::QuirraJigsawPuzzle {

class AudioManager {
 public:
  enum class SoundType { PutPiece, PutPieceCorrect, Ding };

  static void Play(SoundType sound);
  // Who plays the clips; empty: nothing is heard.
  static void SetPlayer(std::function<void(SoundType)> player);
  static int PlayedCount(SoundType sound);
  static void ResetCounts();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
