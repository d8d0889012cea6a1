#pragma once
#include <string>

namespace QuirraStudios::QuirraJigsawPuzzle {

// One toast message and the seconds it stays fully visible.
struct MessageInfo {
  std::string message;
  float duration = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
