#pragma once
#include <cstdint>

namespace QuirraStudios::QuirraJigsawPuzzle {

// The direction in which the opening screen moves.
enum class MoveTransitionType : int32_t { Up = 0, Right = 1, Left = 2 };

}  // namespace QuirraStudios::QuirraJigsawPuzzle
