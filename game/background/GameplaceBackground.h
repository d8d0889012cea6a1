#pragma once
// One colour the player can choose for the play screen: the background behind the board and
// the darker colour of the empty board cells, which must stay readable over any picture.
#include <cstdint>

#include "platform/engine/Math.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct GameplaceBackground {
  std::int32_t Id = 0;
  Tovrin::Engine::Color BackgroundColor;
  Tovrin::Engine::Color Darker;
  friend bool operator==(const GameplaceBackground&, const GameplaceBackground&) = default;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
