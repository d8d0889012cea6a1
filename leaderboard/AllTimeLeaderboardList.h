#pragma once
// The all-time board: every star the player has earned.
#include "leaderboard/LeaderboardListBase.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class AllTimeLeaderboardList : public LeaderboardListBase {
 public:
  std::string LeaderboardName() const override;
  std::int64_t Score() const override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
