#pragma once
// What the bus announces. The payload is always the new absolute value.
#include <cstdint>

namespace QuirraStudios::QuirraJigsawPuzzle {

enum class EventID : int32_t {
  OnCoinUpdated = 0,                 // int32_t: coin balance after the change
  OnHintUpdated = 1,                 // int32_t: hint count after the change
  OnGameplaceBackgroundUpdated = 2,  // GameplaceBackground: the newly chosen background
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
