#pragma once
// Where the boards live in the database and what they are called.
#include <optional>
#include <string>

#include "save/DateTimeByString.h"

namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardNames {

inline constexpr const char* kRoot = "leaderboard_v2";
inline constexpr const char* kAllTime = "all_time";
inline constexpr const char* kOrderBy = "score";

// "monthly_<month 1-12>_<four-digit year>" of an internet date-time (GMT); none while that is
// still the minimum date-time (not known yet).
std::optional<std::string> Monthly(LocalDateTime internetTime);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardNames
