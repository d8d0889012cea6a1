/*
 * Ties each of the two lists to its board name and to the saved star count it ranks by.
 */
#include "leaderboard/AllTimeLeaderboardList.h"
#include "content/time/InternetTimeRequester.h"
#include "leaderboard/LeaderboardNames.h"
#include "leaderboard/MonthlyLeaderboardList.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

std::string AllTimeLeaderboardList::LeaderboardName() const { return LeaderboardNames::kAllTime; }
std::int64_t AllTimeLeaderboardList::Score() const { return SaveSystem::App().Star; }

// An unknown internet time gives an empty name, which LoadLeaderboard reports as a failure instead
// of querying.
std::string MonthlyLeaderboardList::LeaderboardName() const {
  return LeaderboardNames::Monthly(InternetTimeRequester::Result()).value_or("");
}
std::int64_t MonthlyLeaderboardList::Score() const { return SaveSystem::App().StarInMonth; }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
