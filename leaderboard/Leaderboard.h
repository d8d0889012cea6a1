#pragma once
// The client of one board: fetches its best records, merges in the local player so they always
// see their own current score and place, and writes the player's record. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "leaderboard/User.h"
#include "platform/services/RealtimeDatabase.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class Leaderboard {
 public:
  // list: ranked best first, the player included; nullopt when the fetch failed.
  using LoadCallback = std::function<void(const UserIndex& playerUser, const std::optional<std::vector<UserIndex>>& list)>;

  Leaderboard(Tovrin::Platform::DatabaseReference reference, std::string leaderboardName);
  Leaderboard(const Leaderboard&) = delete;
  Leaderboard& operator=(const Leaderboard&) = delete;

  // One fetch per board at a time: a call while one is under way is dropped with a warning
  // and gets no callback. With logUserDataOnCompleted the player's record is written after
  // the callback.
  void LoadLeaderboard(UserIndex playerUser, LoadCallback callback, int limit, bool logUserDataOnCompleted);
  // Writes the player's record, replacing what was there; a failure is logged only.
  void PostPlayerData(const UserIndex& playerUser);

  bool IsLoading() const { return m_isLoading; }
  const std::string& LeaderboardName() const { return m_leaderboardName; }

 private:
  void OnLoaded(const Tovrin::Platform::DatabaseAnswer& answer, const LoadCallback& callback, bool logUserDataOnCompleted);
  std::vector<UserIndex> ReadBoard(const std::string& json) const;
  Tovrin::Platform::DatabaseReference Board() const;

  Tovrin::Platform::DatabaseReference m_reference;
  std::string m_leaderboardName;
  bool m_isLoading = false;
  UserIndex m_playerUser;
  std::vector<UserIndex> m_cache_users;
  std::shared_ptr<int> m_life = std::make_shared<int>(0);  // answers after destruction are dropped
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
