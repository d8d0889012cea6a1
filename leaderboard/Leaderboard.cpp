/*
 * Runs one board's round trip. LoadLeaderboard keeps the player's record and starts a query; the
 * answer goes to OnLoaded, which parses it, merges the player in, ranks the list, hands it to the
 * callback and, when asked, posts the player's record. The loading flag spans the query and clears
 * before the callback, so the callback can start another load.
 */
#include "leaderboard/Leaderboard.h"

#include <algorithm>

#include "leaderboard/LeaderboardNames.h"
#include "platform/engine/Log.h"
#include "shell/Debugger.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Platform::DatabaseAnswer;
using Tovrin::Platform::DatabaseReference;

namespace {

// Highest score first; equal scores by key, so a board reads the same every time.
void SortByScore(std::vector<UserIndex>& users) {
  std::sort(users.begin(), users.end(), [](const UserIndex& a, const UserIndex& b) {
    // std::sort needs a strict order, and keys from one JSON object are unique, so the key settles
    // equal scores: 30 under key b comes after 30 under key a.
    return a.value.score != b.value.score ? a.value.score > b.value.score : a.key < b.key;
  });
}

}  // namespace

Leaderboard::Leaderboard(DatabaseReference reference, std::string leaderboardName)
    : m_reference(std::move(reference)), m_leaderboardName(std::move(leaderboardName)) {}

DatabaseReference Leaderboard::Board() const { return m_reference.Child(LeaderboardNames::kRoot).Child(m_leaderboardName); }

void Leaderboard::LoadLeaderboard(UserIndex playerUser, LoadCallback callback, int limit, bool logUserDataOnCompleted) {
  if (m_isLoading) {
    const std::string name = m_leaderboardName;
    Tovrin::Utils::Debugger::LogWarning([name] { return name + " is loading!, ignore callback!"; });
    return;
  }
  m_playerUser = std::move(playerUser);
  m_isLoading = true;
  std::weak_ptr<int> alive = m_life;
  // The query sorts scores upwards, so the last records are the highest.
  Board().OrderByChild(LeaderboardNames::kOrderBy).LimitToLast(limit).GetValue(
      [this, alive, callback = std::move(callback), logUserDataOnCompleted](const DatabaseAnswer& answer) {
        // The token is tested before any member is touched, since this object may be gone when the
        // answer comes.
        if (!alive.expired()) OnLoaded(answer, callback, logUserDataOnCompleted);
      });
}

void Leaderboard::OnLoaded(const DatabaseAnswer& answer, const LoadCallback& callback, bool logUserDataOnCompleted) {
  m_isLoading = false;
  if (!answer.ok) {
    Tovrin::Log::Warning("leaderboard {}: the fetch failed: {}", m_leaderboardName, answer.error);
    if (callback) callback(m_playerUser, std::nullopt);
    return;
  }
  std::vector<UserIndex> users = ReadBoard(answer.json);
  // The local record wins over the stored one: it is the newer.
  auto mine = std::find_if(users.begin(), users.end(), [&](const UserIndex& u) { return u.key == m_playerUser.key; });
  // Must come before the sort: sorting moves records, and afterwards mine is good only for
  // comparing with end().
  if (mine != users.end()) mine->value = m_playerUser.value;
  SortByScore(users);
  // A player outside the fetched records is added, so a limit of 100 can give 101 entries.
  if (mine == users.end()) {
    users.push_back(m_playerUser);
    SortByScore(users);
  }
  m_cache_users = users;
  const UserIndex player = m_playerUser;  // the callback may start the next fetch
  // The vector is copied into the optional, so a load started by the callback leaves this list as
  // it is.
  if (callback) callback(player, m_cache_users);
  if (logUserDataOnCompleted) PostPlayerData(player);
}

std::vector<UserIndex> Leaderboard::ReadBoard(const std::string& json) const {
  std::vector<UserIndex> users;
  const auto parsed = Tovrin::Platform::Json::Parse(json);
  if (!parsed || parsed->is_null()) return users;  // empty board, or logged by Parse
  if (!parsed->is_object()) {
    Tovrin::Log::Warning("leaderboard {}: the answer is not an object of records; read as an empty board", m_leaderboardName);
    return users;
  }
  int skipped = 0, tidied = 0;
  for (auto it = parsed->begin(); it != parsed->end(); ++it) {
    bool changed = false;
    if (auto user = User::FromFetched(it.value(), changed)) {
      users.push_back(UserIndex{it.key(), std::move(*user)});
      tidied += changed;
    } else {
      ++skipped;
    }
  }
  if (skipped || tidied)
    Tovrin::Log::Warning("leaderboard {}: {} unreadable record(s) skipped, {} shown tidied", m_leaderboardName, skipped, tidied);
  return users;
}

void Leaderboard::PostPlayerData(const UserIndex& playerUser) {
  const std::string name = m_leaderboardName;
  // Captures the name rather than this, so the answer can be logged after the board object is
  // gone.
  Board().Child(playerUser.key).SetRawJsonValue(playerUser.value.ToJson(), [name](const DatabaseAnswer& answer) {
    if (!answer.ok) Tovrin::Log::Warning("leaderboard {}: posting the player's record failed: {}", name, answer.error);
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
