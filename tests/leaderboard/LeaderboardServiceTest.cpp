// The leaderboard client on both database bindings: one table of cases, run on each.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "leaderboard/Leaderboard.h"
#include "leaderboard/LeaderboardNames.h"
#include "tests/leaderboard/DatabaseBackends.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using Tovrin::Testing::DatabaseBackend;
using Tovrin::Testing::DrainDatabase;
using Tovrin::Testing::LogCapture;
using nlohmann::json;

// Runs the leaderboard client directly, without a screen, and checks how it merges the fetched
// records with the local player's, ranks them, posts and reports failure. A test seeds the
// backend, starts a load and drains the database; the callback, which fires during the drain,
// fills a result to inspect. The parameterised cases run once on each backend, so both must behave
// alike. A post made by a load goes out after the board has arrived and needs a drain of its own.
constexpr const char* kMe = "0123456789abcdef0123456789abcdef";

// An absent list alone could mean a failed fetch or no answer yet; the call count tells the two
// apart and also reveals a callback that ran twice.
struct Loaded {
  int calls = 0;
  std::optional<std::vector<UserIndex>> list;
  UserIndex player;
};

json Record(int64_t score, const std::string& name, int type = 1) {
  return {{"score", score}, {"data", {{"username", name}, {"type", type}}}};
}

class LeaderboardServiceTest : public ::testing::TestWithParam<std::string> {
 protected:
  // The parameter is the backend's name, so each case gets a new, empty database of that kind.
  LeaderboardServiceTest() : backend(Tovrin::Testing::MakeBackend(GetParam())) {}

  UserIndex Me(int64_t score) { return UserIndex{kMe, User::Make(score, "Me", 2)}; }

  // Starts a fetch; the answer comes with Drain().
  void Start(Leaderboard& board, Loaded& into, UserIndex player, int limit = 100, bool post = false) {
    // The callback keeps a reference to the result, so both the result and the board must live
    // until the answer has been drained.
    board.LoadLeaderboard(
        std::move(player),
        [&into](const UserIndex& p, const std::optional<std::vector<UserIndex>>& list) {
          ++into.calls;
          into.player = p;
          into.list = list;
        },
        limit, post);
  }
  Loaded Load(Leaderboard& board, UserIndex player, int limit = 100, bool post = false) {
    Loaded loaded;
    Start(board, loaded, std::move(player), limit, post);
    // Drained before returning, because the callback writes into this function's local result.
    Drain();
    return loaded;
  }
  void Drain() { DrainDatabase(*backend->Database()); }
  // The name is the last part of the path: a board called all_time reads and writes below
  // leaderboard_v2/all_time, where the tests seed it.
  Leaderboard Board(const std::string& name) { return Leaderboard(backend->Database()->RootReference(), name); }

  std::unique_ptr<DatabaseBackend> backend;
};

// The player is added even when the database holds nothing, so a successful load gives a list of
// at least one row. The board must also be free for another load afterwards.
TEST_P(LeaderboardServiceTest, AnEmptyBoardHoldsThePlayerAlone) {
  Leaderboard board = Board("all_time");
  Loaded loaded = Load(board, Me(3));
  ASSERT_EQ(loaded.calls, 1);
  ASSERT_TRUE(loaded.list);
  ASSERT_EQ(loaded.list->size(), 1u);
  EXPECT_EQ(loaded.list->at(0).key, kMe);
  EXPECT_EQ(loaded.list->at(0).value.score, 3);
  EXPECT_FALSE(board.IsLoading());
}

TEST_P(LeaderboardServiceTest, AHundredOthersAndThePlayerMakeAHundredAndOneRankedByScore) {
  json others = json::object();
  // All scores are even, so the player's 101 ties with none of them and has one possible place.
  for (int i = 1; i <= 100; ++i) others[fmt::format("p{:03}", i)] = Record(2 * i, fmt::format("P{}", i));  // 2 ... 200
  backend->Seed("leaderboard_v2/all_time", others.dump());
  Leaderboard board = Board("all_time");
  Loaded loaded = Load(board, Me(101));
  ASSERT_TRUE(loaded.list);
  ASSERT_EQ(loaded.list->size(), 101u);
  EXPECT_EQ(loaded.list->front().value.score, 200);
  EXPECT_EQ(loaded.list->front().value.Username(), "P100");
  // 50 players (102 ... 200) are above 101.
  EXPECT_EQ(loaded.list->at(50).key, kMe);
  EXPECT_EQ(loaded.list->at(49).value.score, 102);
  EXPECT_EQ(loaded.list->at(51).value.score, 100);
  EXPECT_EQ(loaded.list->back().value.score, 2);
}

TEST_P(LeaderboardServiceTest, OnlyTheBestRecordsUpToTheLimitAreFetched) {
  json others = json::object();
  // The numbers in the keys are not padded, so k10 sorts before k2 and the order of keys differs
  // from that of scores. Picking the records by key would give another hundred.
  for (int i = 1; i <= 150; ++i) others[fmt::format("k{}", i)] = Record(i, fmt::format("P{}", i));
  backend->Seed("leaderboard_v2/all_time", others.dump());
  Leaderboard board = Board("all_time");
  Loaded loaded = Load(board, Me(0));
  ASSERT_TRUE(loaded.list);
  ASSERT_EQ(loaded.list->size(), 101u);
  EXPECT_EQ(loaded.list->at(0).value.score, 150);
  EXPECT_EQ(loaded.list->at(99).value.score, 51);  // the 100th best
  // The limit applies to the fetched records only; the player's row comes on top of it, here with
  // the lowest score.
  EXPECT_EQ(loaded.list->at(100).key, kMe);
}

TEST_P(LeaderboardServiceTest, TheLocalRecordReplacesAHigherStoredOne) {
  // The stored record has the player's own key. It must be replaced, not added to, or the player
  // would be listed twice; and the local 7 wins over the stored 500, which puts the player below
  // the other's 20.
  backend->Seed("leaderboard_v2/all_time", json{{kMe, Record(500, "Old name", 0)}, {"other", Record(20, "Other")}}.dump());
  Leaderboard board = Board("all_time");
  Loaded loaded = Load(board, Me(7));
  ASSERT_TRUE(loaded.list);
  ASSERT_EQ(loaded.list->size(), 2u);
  EXPECT_EQ(loaded.list->at(0).key, "other");
  EXPECT_EQ(loaded.list->at(1).key, kMe);
  EXPECT_EQ(loaded.list->at(1).value.score, 7);
  EXPECT_EQ(loaded.list->at(1).value.Username(), "Me");
  EXPECT_EQ(loaded.list->at(1).value.Type(), 2);
}

TEST_P(LeaderboardServiceTest, ASecondLoadWhileOneIsUnderWayIsDroppedWithAWarning) {
  LogCapture log;
  Leaderboard board = Board("all_time");
  Loaded first, second;
  Start(board, first, Me(1));
  // The loading state is set by the call itself, before any answer, which is what lets the second
  // call be recognised.
  EXPECT_TRUE(board.IsLoading());
  Start(board, second, Me(2));
  Drain();
  EXPECT_EQ(first.calls, 1);
  // A dropped load never calls back, so a caller must not wait for it. The first caller gets the
  // player it passed, not the one from the second call.
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(first.player.value.score, 1);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Warning, "all_time is loading!, ignore callback!"));
}

TEST_P(LeaderboardServiceTest, TheMonthlyBoardOfThirdDecember2025IsWrittenUnderItsName) {
  using namespace std::chrono;
  const auto name = LeaderboardNames::Monthly(local_days{year{2025} / December / 3} + hours{18});
  // The name is optional, as the date may be missing. This assertion also makes the dereference
  // below valid.
  ASSERT_EQ(name, "monthly_12_2025");
  Leaderboard board = Board(*name);
  Loaded loaded = Load(board, Me(12), 100, true);
  ASSERT_TRUE(loaded.list);
  Drain();  // the post
  const json stored = json::parse(backend->Stored(std::string("leaderboard_v2/monthly_12_2025/") + kMe));
  EXPECT_EQ(stored, Record(12, "Me", 2));
}

TEST_P(LeaderboardServiceTest, APostedRecordReadsBackAsScoreAndData) {
  Leaderboard board = Board("all_time");
  board.PostPlayerData(UserIndex{kMe, User::Make(42, "Zoë", 2)});
  Drain();
  const json stored = json::parse(backend->Stored(std::string("leaderboard_v2/all_time/") + kMe));
  ASSERT_TRUE(stored.is_object());
  // The sizes are checked so that an extra field would fail the test; the access rules accept only
  // a record of the right shape.
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored["score"], 42);
  ASSERT_TRUE(stored["data"].is_object());
  EXPECT_EQ(stored["data"].size(), 2u);
  EXPECT_EQ(stored["data"]["username"], "Zoë");
  EXPECT_EQ(stored["data"]["type"], 2);
  // And the next fetch sees it.
  Loaded loaded = Load(board, UserIndex{"someone-else", User::Make(1, "Else", 2)});
  ASSERT_TRUE(loaded.list);
  // Loaded as another player, so the posted record comes from the database and not from the local
  // one added to the list.
  ASSERT_EQ(loaded.list->size(), 2u);
  EXPECT_EQ(loaded.list->at(0).key, kMe);
}

TEST_P(LeaderboardServiceTest, BadRecordsAreSkippedOrShownTidiedAndLoggedOnce) {
  // Each element is a pair that starts with a string, so nlohmann::json builds an object keyed by
  // player and not an array. The first four entries cannot be read as records: no data, a score in
  // text, a fractional score and a bare number. The other three are readable but need tidying.
  json board = {
      {"no-data", {{"score", 50}}},
      {"text-score", {{"score", "99"}, {"data", {{"username", "Text"}, {"type", 1}}}}},
      {"fraction", {{"score", 3.5}, {"data", {{"username", "Half"}, {"type", 1}}}}},
      {"not-a-record", 7},
      {"huge", Record(30, std::string(5000, 'H'))},
      {"control", Record(20, "Bad\nName\x01!")},
      {"odd-kind", Record(10, "Kind", 7)},
  };
  backend->Seed("leaderboard_v2/all_time", board.dump());
  LogCapture log;
  Leaderboard leaderboard = Board("all_time");
  Loaded loaded = Load(leaderboard, Me(0));
  ASSERT_TRUE(loaded.list);
  // Three tidied records and the player, by score 30, 20, 10 and 0. The long name is cut to 24
  // characters, control characters are removed and the unknown type 7 becomes 0.
  ASSERT_EQ(loaded.list->size(), 4u);
  EXPECT_EQ(loaded.list->at(0).value.Username(), std::string(24, 'H'));
  EXPECT_EQ(loaded.list->at(1).value.Username(), "BadName!");
  EXPECT_EQ(loaded.list->at(2).value.Type(), 0);
  EXPECT_EQ(loaded.list->at(3).key, kMe);
  const auto lines = log.Lines();
  // One summary line for the whole board, so that many bad records cannot flood the log.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "leaderboard all_time: 4 unreadable record(s) skipped, 3 shown tidied"), 1);
}

// The name generator returns the parameter itself, so a failing case shows its backend in the
// test's name. It must therefore stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(Bindings, LeaderboardServiceTest, ::testing::Values("Embedded", "Networked"),
                         [](const auto& info) { return info.param; });

TEST(LeaderboardService, AFailedFetchCallsBackWithNoList) {
  Tovrin::Testing::TempFolder folder;
  // A folder where the file should be: the database cannot open, every operation fails.
  auto database = Tovrin::Platform::RealtimeDatabase::OpenEmbedded(folder.Path());
  Leaderboard board(database->RootReference(), "all_time");
  int calls = 0;
  // Starts as true, so only a callback without a list can turn it false.
  bool gotList = true;
  board.LoadLeaderboard(UserIndex{kMe, User::Make(1, "Me", 2)},
                        [&](const UserIndex&, const std::optional<std::vector<UserIndex>>& list) {
                          ++calls;
                          gotList = list.has_value();
                        },
                        100, false);
  DrainDatabase(*database);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(gotList);
  // A failure has to end the loading state too, or each later load of this board would be dropped.
  EXPECT_FALSE(board.IsLoading());
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
