#pragma once
// The texts the leaderboard shows from code (the two shared messages of its toasts), and the
// name of its own table (assets/Localization/Leaderboard.tsv) its labels are bound to.
#include <string>
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardTexts {

inline constexpr std::string_view kTable = "Leaderboard";

std::string CheckYourInternet();
std::string LoadLeaderboardFailed();

}  // namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardTexts
