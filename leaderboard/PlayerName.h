#pragma once
// The player's name as the boards carry it: one line, at most kMaxLength characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle::PlayerName {

inline constexpr size_t kMaxLength = 24;  // characters (code points); the access rules allow this

// Valid characters only, without control characters, cut to kMaxLength.
std::string Clean(std::string_view name);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::PlayerName
