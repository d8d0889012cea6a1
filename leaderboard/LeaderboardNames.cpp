/*
 * Builds the monthly board's name from an internet date-time.
 */
#include "leaderboard/LeaderboardNames.h"

#include <fmt/format.h>

namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardNames {

std::optional<std::string> Monthly(LocalDateTime internetTime) {
  if (internetTime <= DateTimeByString::MinValue()) return std::nullopt;
  // Drops the time of day. Month 3 of year 987 gives monthly_3_0987: only the year is padded.
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(internetTime)};
  return fmt::format("monthly_{}_{:04}", static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardNames
