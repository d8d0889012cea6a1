#pragma once
// The bad-word table (built-in text table "BadWords", one word or phrase in cell 1 of each row)
// and the mask the player-name popup applies with it.
#include <string>
#include <string_view>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle::BadWords {

inline constexpr std::string_view kResource = "BadWords";

// The table's words in order, trimmed, empty ones left out; none (logged) when it is missing.
std::vector<std::string> Load();
// Every occurrence of the first listed word the text contains (exact, case-sensitive) becomes
// "*"; later words are not looked at.
std::string MaskFirst(std::string text, const std::vector<std::string>& words);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::BadWords
