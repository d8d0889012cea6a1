// The networked binding as the hosted database sees it: the protocol's requests, a refused
// write, slow answers, answers that are not JSON, and a token that never reaches a log line.
#include <gtest/gtest.h>

#include "leaderboard/Leaderboard.h"
#include "platform/services/HttpClient.h"
#include "platform/services/RealtimeDatabase.h"
#include "platform/services/Services.h"
#include "tests/leaderboard/DatabaseBackends.h"
#include "tests/leaderboard/HostedDatabaseFake.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using Tovrin::Platform::RealtimeDatabase;
using Tovrin::Platform::RealtimeDatabaseSettings;
using Tovrin::Testing::DrainDatabase;
using Tovrin::Testing::HostedDatabaseFake;
using Tovrin::Testing::LogCapture;

// Checks the networked database from the server's side: a leaderboard or a direct read sends its
// request to a fake on loopback, and the tests look at what arrived, what was stored, what the
// caller was told and what was logged. The fake and the client share one token, whose slash, plus
// and equals signs have to be escaped in a URL. Requests move only while the database is drained
// or the HTTP client is stepped, so the fake's state is read after that.
constexpr const char* kToken = "s3cr3t-t0k3n/with+odd=chars";
// Thirty-two hexadecimal digits, a key the access rules accept, unlike the malformed one used for
// the refusal below.
constexpr const char* kMe = "0123456789abcdef0123456789abcdef";

class RestDatabaseTest : public ::testing::Test {
 protected:
  // The address gets a trailing slash on purpose: the expected request targets still begin with a
  // single one. The time-out is in seconds.
  explicit RestDatabaseTest(double timeout = 5)
      : fake(kToken), database(RealtimeDatabase::CreateRest(RealtimeDatabaseSettings{fake.BaseUrl() + "/", kToken, timeout})) {}

  struct Fetched {
    int calls = 0;
    std::optional<std::vector<UserIndex>> list;
  };
  Fetched Fetch(Leaderboard& board, bool post = false) {
    Fetched fetched;
    board.LoadLeaderboard(UserIndex{kMe, User::Make(12, "Me", 2)},
                          [&](const UserIndex&, const std::optional<std::vector<UserIndex>>& list) {
                            ++fetched.calls;
                            fetched.list = list;
                          },
                          100, post);
    // Completes the read and runs the callback, which writes into the local result. A post that
    // follows the read may still be under way, so tests that need it drain again.
    DrainDatabase(*database);
    return fetched;
  }
  // Looks for the part that both the right and the wrong token begin with. It has no character
  // that URL escaping changes, so it is found in plain and in escaped form.
  bool AnyLineHasToken(const LogCapture& log) const {
    for (const auto& line : log.Lines())
      if (line.find("s3cr3t") != std::string::npos) return true;
    return false;
  }

  // Declared before the database because the database's address comes from it; it is also
  // destroyed after it.
  HostedDatabaseFake fake;
  std::shared_ptr<RealtimeDatabase> database;
};

TEST_F(RestDatabaseTest, ReadsAskForTheLastRecordsByScoreWithTheToken) {
  Leaderboard board(database->RootReference(), "monthly_12_2025");
  ASSERT_TRUE(Fetch(board).list);
  const auto requests = fake.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  // The quotes around the field name become %22. In the token a bare plus could be read as a
  // space, so it must arrive as %2B, the slash as %2F and the equals sign as %3D.
  EXPECT_EQ(requests[0].target,
            "/leaderboard_v2/monthly_12_2025.json?orderBy=%22score%22&limitToLast=100&auth=s3cr3t-t0k3n%2Fwith%2Bodd%3Dchars");
}

TEST_F(RestDatabaseTest, APostPutsTheRawRecordAtThePlayersPath) {
  Leaderboard board(database->RootReference(), "all_time");
  board.PostPlayerData(UserIndex{kMe, User::Make(33, "Zoë", 2)});
  DrainDatabase(*database);
  const auto requests = fake.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "PUT");
  EXPECT_EQ(requests[0].target, std::string("/leaderboard_v2/all_time/") + kMe + ".json?auth=s3cr3t-t0k3n%2Fwith%2Bodd%3Dchars");
  // Compared as text and not as parsed JSON, so the order of the fields and the unescaped UTF-8
  // name count as well.
  EXPECT_EQ(requests[0].body, R"({"score":33,"data":{"username":"Zoë","type":2}})");
  EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
}

TEST_F(RestDatabaseTest, ARefusedWriteIsLoggedAndTheNextOpeningPostsAgain) {
  fake.RefuseWrites(true);
  LogCapture log;
  Leaderboard board(database->RootReference(), "all_time");
  // Reading is still allowed, so the fetch succeeds and only the post fails. The drain after it
  // lets the refusal arrive and be logged.
  ASSERT_TRUE(Fetch(board, true).list);  // the board is shown; the post after it is refused
  DrainDatabase(*database);
  EXPECT_EQ(fake.Stored(std::string("leaderboard_v2/all_time/") + kMe), nullptr);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Warning,
                      "leaderboard all_time: posting the player's record failed: HTTP status 401: Permission denied"));
  EXPECT_FALSE(AnyLineHasToken(log));

  fake.RefuseWrites(false);
  // The client does not need to remember the failure: each load asked to post sends the current
  // record again.
  ASSERT_TRUE(Fetch(board, true).list);
  DrainDatabase(*database);
  EXPECT_EQ(fake.Stored(std::string("leaderboard_v2/all_time/") + kMe)["score"], 12);
}

TEST_F(RestDatabaseTest, TheRulesRefuseARecordOfAnotherShape) {
  Leaderboard board(database->RootReference(), "all_time");
  // The first record has an allowed key but a negative score, the second a good score under a key
  // that is no device identifier. Each breaks one rule, so neither may be stored.
  board.PostPlayerData(UserIndex{kMe, User::Make(-1, "Me", 2)});
  board.PostPlayerData(UserIndex{"not-a-device-id", User::Make(5, "Me", 2)});
  // Created before the drain, during which the refusals arrive and are logged.
  LogCapture log;
  DrainDatabase(*database);
  EXPECT_EQ(fake.Stored("leaderboard_v2/all_time"), nullptr);
  EXPECT_EQ(log.lines.size(), 4u);  // each refusal: the HTTP client's line and the leaderboard's
}

TEST_F(RestDatabaseTest, AnAnswerThatIsNotJsonReadsAsAnEmptyBoard) {
  fake.AnswerRaw("leaderboard_v2/all_time", "<html>Service Unavailable</html>");
  LogCapture log;
  Leaderboard board(database->RootReference(), "all_time");
  Fetched fetched = Fetch(board);
  // An unreadable body counts as a board without records, so the player alone is shown. This
  // differs from a refused or late read, which gives no list at all.
  ASSERT_TRUE(fetched.list);
  ASSERT_EQ(fetched.list->size(), 1u);
  EXPECT_EQ(fetched.list->at(0).key, kMe);
  EXPECT_FALSE(log.lines.empty());
}

TEST_F(RestDatabaseTest, ARefusedReadFailsTheFetchAndNoLineShowsTheToken) {
  LogCapture log;
  // A second client with another token on the same fake. It has its own pending requests, so it is
  // this one that has to be drained.
  auto wrong = RealtimeDatabase::CreateRest(RealtimeDatabaseSettings{fake.BaseUrl(), "s3cr3t-but-wrong", 5});
  Leaderboard board(wrong->RootReference(), "all_time");
  // Optional, so that a callback that never ran is not mistaken for one that reported failure.
  std::optional<bool> gotList;
  board.LoadLeaderboard(UserIndex{kMe, User::Make(1, "Me", 2)},
                        [&](const UserIndex&, const auto& list) { gotList = list.has_value(); }, 100, false);
  DrainDatabase(*wrong);
  ASSERT_TRUE(gotList);
  EXPECT_FALSE(*gotList);
  const auto lines = log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("HTTP status 401: Permission denied") != std::string::npos; }));
  EXPECT_FALSE(AnyLineHasToken(log));
}

TEST_F(RestDatabaseTest, ATokenIsNotSentInTheClearToAnotherMachine) {
  LogCapture log;
  // Hides the fixture's database of the same name. The address is plain http and not loopback, so
  // the read must be refused before a request is made; the fixture's own client may use http
  // because it stays on this machine.
  auto database = RealtimeDatabase::CreateRest(RealtimeDatabaseSettings{"http://leaderboard.example.org", kToken, 5});
  std::optional<Tovrin::Platform::DatabaseAnswer> answer;
  database->Read({"leaderboard_v2/all_time", "score", 100}, [&](const auto& a) { answer = a; });
  DrainDatabase(*database);
  ASSERT_TRUE(answer);
  // The refusal reaches the caller through the ordinary callback, so it is handled like any other
  // failed read.
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->error, "the database token is sent over https only (or to this machine)");
  EXPECT_EQ(Tovrin::Platform::Services::Http().PendingCount(), 0u);
  EXPECT_FALSE(AnyLineHasToken(log));
}

class SlowRestDatabaseTest : public RestDatabaseTest {
 protected:
  // Short enough to keep the tests quick: one answer below comes after half of this time, the
  // other after more than three times as long.
  SlowRestDatabaseTest() : RestDatabaseTest(0.3) {}
};

TEST_F(SlowRestDatabaseTest, AnAnswerWithinTheTimeOutArrivesWhileFramesGoOn) {
  fake.Seed("leaderboard_v2/all_time/aaaa", {{"score", 40}, {"data", {{"username", "A"}, {"type", 0}}}});
  fake.DelayAnswers(0.15);
  Leaderboard board(database->RootReference(), "all_time");
  Fetched fetched;
  board.LoadLeaderboard(UserIndex{kMe, User::Make(1, "Me", 2)},
                        [&](const UserIndex&, const auto& list) { ++fetched.calls; fetched.list = list; }, 100, false);
  int steps = 0;
  // Steps by hand instead of draining, so that the steps can be counted. The cap ends the loop if
  // the answer never comes.
  while (board.IsLoading() && steps < 5000) {
    Tovrin::Platform::Services::Http().Step();  // a frame: never blocks on the answer
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++steps;
  }
  // An answer delayed by 0.15 s takes many steps of about a millisecond. A step that waited for
  // the answer would end the loop after a few.
  EXPECT_GT(steps, 10);
  ASSERT_EQ(fetched.calls, 1);
  ASSERT_TRUE(fetched.list);
  EXPECT_EQ(fetched.list->size(), 2u);
}

TEST_F(SlowRestDatabaseTest, AnAnswerBeyondTheTimeOutFailsTheFetchOnce) {
  fake.DelayAnswers(1.0);
  LogCapture log;
  Leaderboard board(database->RootReference(), "all_time");
  Fetched fetched = Fetch(board);
  // The time-out is reported as one failed fetch, without a list, and it ends the loading state so
  // that the board can be loaded again.
  EXPECT_EQ(fetched.calls, 1);
  EXPECT_FALSE(fetched.list);
  EXPECT_FALSE(board.IsLoading());
  EXPECT_FALSE(AnyLineHasToken(log));
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
