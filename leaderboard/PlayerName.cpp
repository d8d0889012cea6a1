/*
 * Puts a player's name into the form the boards carry.
 */
#include "leaderboard/PlayerName.h"

#include "platform/widgets/text/Utf8.h"

namespace QuirraStudios::QuirraJigsawPuzzle::PlayerName {

std::string Clean(std::string_view name) {
  // Cleaning comes first, so removed characters do not use up the limit.
  return Tovrin::Engine::Utf8::Truncate(Tovrin::Engine::Utf8::CleanSingleLine(name), kMaxLength);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::PlayerName
