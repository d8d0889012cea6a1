#pragma once
// This month's board, named by the internet date-time (none until that is known), ranked by
// the stars earned this month.
#include "leaderboard/LeaderboardListBase.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class MonthlyLeaderboardList : public LeaderboardListBase {
 public:
  std::string LeaderboardName() const override;
  std::int64_t Score() const override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
