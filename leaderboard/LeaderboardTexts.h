#pragma once
// The texts the leaderboard shows from code: the two shared messages of its toasts and the
// entries of its own table (assets/Localization/Leaderboard.tsv).
#include <string>
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardTexts {

inline constexpr std::string_view kTable = "Leaderboard";

std::string CheckYourInternet();
std::string LoadLeaderboardFailed();
// An entry of the leaderboard's table in the selected language.
std::string Get(std::string_view key);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardTexts
