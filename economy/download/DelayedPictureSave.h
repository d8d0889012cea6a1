#pragma once
// The save a player starts from the download button or popup: the loading overlay, half a
// second, the picture written to the album, then the overlay closes and a 2.5 s toast says
// whether the picture was saved. Runs on the engine's global routines, so it finishes even when
// the screen or popup that started it goes.
#include <functional>
#include <string>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class DelayedPictureSave {
 public:
  static constexpr float kDelaySeconds = 0.5f;
  static constexpr float kToastSeconds = 2.5f;

  // `after(saved)` runs once the toast is up (never when no engine runs).
  static void Start(Tovrin::Engine::TexturePtr texture, std::string imageName, std::function<void(bool saved)> after);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
