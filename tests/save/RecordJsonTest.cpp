// The stored JSON text of each record: exact bytes, reading by name, and refusal of wrong types.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "save/AppSaveData.h"
#include "save/GameplaySaveData.h"
#include "save/JsonExtensions.h"
#include "save/ProgressSaveData.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace std::chrono;

template <typename T>
std::string Json(const T& record) {
  // value() throws on an empty result, so a record that cannot be written ends the test here
  // instead of comparing against nothing.
  return JsonExtensions::TryToJson(record).value();
}

// The values set here differ from the defaults that FreshAppRecordDefaults checks, so a member
// that is lost on the way to text or back shows up as a difference.
AppSaveData SampleApp() {
  AppSaveData app;
  app.Coin = 1234;
  app.Hint = 5;
  app.Star = 40;
  app.StarInMonth = 12;
  app.BackgroundId = 3;
  app.IsAutoLock = true;
  app.IsSoundOn = false;
  // The quotes and the newline must come out as JSON escapes, while the Ö stays as raw UTF-8.
  app.Username = "Anna \"Ö\"\n";
  app.Session = 7;
  // An empty optional is written as null rather than left out; leaving it out would bring back the
  // default "none" on reading.
  app.LastPlayedPuzzleId = std::nullopt;
  app.RequestReviewCount = 1;
  app.FirstOpenGameDate = DateTimeByString(local_days{year{2024} / 12 / 24} + hours{18} + minutes{30});
  // 2 January tells month from day in the text (01/02/2025), and 59 seconds past midnight shows
  // the zero padding: 00:00:59.
  app.LastOpenGameInternetTime = DateTimeByString(local_days{year{2025} / 1 / 2} + seconds{59});
  return app;
}

TEST(RecordJson, ExactTextOfEachRecord) {
  // The comparison is on the whole string, so the order of the members counts as well as their
  // names and values.
  EXPECT_EQ(Json(SampleApp()),
            R"({"Coin":1234,"Hint":5,"Star":40,"StarInMonth":12,"BackgroundId":3,"IsAutoLock":true,)"
            R"("IsSoundOn":false,"Username":"Anna \"Ö\"\n","Session":7,"LastPlayedPuzzleId":null,)"
            R"("RequestReviewCount":1,"FirstOpenGameDate":{"datetime":"12/24/2024 18:30:00"},)"
            R"("LastOpenGameInternetTime":{"datetime":"01/02/2025 00:00:59"}})");

  ProgressSaveData progress("animals_07", 8);
  progress.SolvedPieceCount = 64;
  progress.CompletionTime = 3599;
  progress.HasRemoveWatermark = true;
  EXPECT_EQ(Json(progress),
            R"({"PuzzleId":"animals_07","Difficulty":8,"SolvedPieceCount":64,"CompletionTime":3599,)"
            R"("HasRemoveWatermark":true})");

  GameplaySaveData gameplay("animals_07");
  gameplay.Difficulty = 6;
  gameplay.OnBoardPieces.emplace_back(3, HashSetByList<int>(std::vector<int>{3, 4, 9}), Vector2Simplify{0.1f, -0.75f});
  gameplay.OnBoardPieces.emplace_back(20, HashSetByList<int>(std::vector<int>{20}), Vector2Simplify{1.0f, 0.0f});
  gameplay.SolvedIndexes.Add(0);
  gameplay.SolvedIndexes.Add(1);
  EXPECT_EQ(Json(gameplay),
            R"({"PuzzleId":"animals_07","Difficulty":6,"OnBoardPieces":[)"
            R"({"MasterPieceIndex":3,"NeighborIndexes":{"items":[3,4,9]},"RatioPosition":{"x":0.1,"y":-0.75}},)"
            R"({"MasterPieceIndex":20,"NeighborIndexes":{"items":[20]},"RatioPosition":{"x":1.0,"y":0.0}}],)"
            R"("SolvedIndexes":{"items":[0,1]}})");

  HashSetByList<std::string> favorites;
  // Added as b, then a, to show that the list keeps the order of insertion and is not sorted.
  favorites.Add("b");
  favorites.Add("a");
  EXPECT_EQ(Json(favorites), R"({"items":["b","a"]})");
}

TEST(RecordJson, EveryRecordReadsBackEqual) {
  const AppSaveData app = SampleApp();
  // Equal text stands in for equal records. A member that is neither written nor read would slip
  // through here, which is why the exact text has a test of its own.
  EXPECT_EQ(Json(JsonExtensions::TryParseJson<AppSaveData>(Json(app)).value()), Json(app));

  GameplaySaveData gameplay("p");
  gameplay.Difficulty = 10;
  // One value needs eight digits and the other an exponent, so rounding on the way out would
  // change what is read back.
  gameplay.OnBoardPieces.emplace_back(7, HashSetByList<int>(std::vector<int>{7, 8}), Vector2Simplify{0.33333334f, -1e-7f});
  const auto read = JsonExtensions::TryParseJson<GameplaySaveData>(Json(gameplay)).value();
  EXPECT_EQ(read.OnBoardPieces.at(0).RatioPosition, gameplay.OnBoardPieces.at(0).RatioPosition);
  EXPECT_EQ(Json(read), Json(gameplay));
}

TEST(RecordJson, FloatsAreWrittenInShortestRoundTripForm) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole numbers gain ".0" and negative zero keeps its sign. Otherwise the shorter of plain and
  // exponent notation is expected: 1e-04 has five characters against six for 0.0001, while
  // 0.00024414062 ties with 2.4414062e-04 at thirteen and stays plain.
  const Case cases[] = {{0.1f, "0.1"},           {-0.3f, "-0.3"},      {0.33333334f, "0.33333334"},
                        {1.0f, "1.0"},           {-0.0f, "-0.0"},      {0.123456789f, "0.12345679"},
                        {16777216.0f, "16777216.0"}, {3.4028235e38f, "3.4028235e+38"},
                        {1.075e9f, "1.075e+09"},     {0.000244140625f, "0.00024414062"}, {1e-4f, "1e-04"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Json(Vector2Simplify{c.value, 0}), std::string(R"({"x":)") + c.text + R"(,"y":0.0})") << c.text;
  }
}

TEST(RecordJson, FreshAppRecordDefaults) {
  std::set<std::string> names;
  // The username is random, so its format and range are checked over many records rather than one.
  for (int i = 0; i < 200; ++i) {
    const AppSaveData app;
    EXPECT_EQ(app.Coin, 150);
    EXPECT_EQ(app.Hint, 2);
    EXPECT_EQ(app.Star, 0);
    EXPECT_EQ(app.StarInMonth, 0);
    EXPECT_EQ(app.BackgroundId, 0);
    EXPECT_FALSE(app.IsAutoLock);
    EXPECT_TRUE(app.IsSoundOn);
    EXPECT_EQ(app.Session, 0);
    EXPECT_EQ(app.LastPlayedPuzzleId, "none");
    EXPECT_EQ(app.RequestReviewCount, 0);
    EXPECT_EQ(app.LastOpenGameInternetTime.Value(), DateTimeByString::MinValue());
    // The default is the clock time at construction, so it can only be compared with some slack.
    EXPECT_LE(abs(app.FirstOpenGameDate.Value() - DateTimeByString::Now()), seconds{5});

    ASSERT_TRUE(app.Username);
    // Six letters of "Player" and five digits make 11. The checks up to here are fatal because the
    // substr and stoi below rely on this shape.
    ASSERT_EQ(app.Username->size(), 11u);
    ASSERT_EQ(app.Username->substr(0, 6), "Player");
    const int number = std::stoi(app.Username->substr(6));
    EXPECT_GE(number, 10000);
    EXPECT_LE(number, 99998);
    names.insert(*app.Username);
  }
  // The range 10000 to 99998 holds 89999 numbers, so 200 draws rarely repeat. The low bound leaves
  // ample room for chance repeats and still catches a fixed name.
  EXPECT_GT(names.size(), 100u);  // drawn anew for each record
}

TEST(RecordJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  const auto app = JsonExtensions::TryParseJson<AppSaveData>(
      R"({"Session":9,"Future":{"a":[1]},"Hint":0,"Username":"Zed","IsSoundOn":false})");
  ASSERT_TRUE(app);
  EXPECT_EQ(app->Coin, 150);
  // A stored 0 must win over the default of 2; only a member that is absent, like Coin, falls back
  // to its default.
  EXPECT_EQ(app->Hint, 0);
  EXPECT_EQ(app->Session, 9);
  EXPECT_EQ(app->Username, "Zed");
  EXPECT_FALSE(app->IsSoundOn);
  EXPECT_EQ(app->LastPlayedPuzzleId, "none");

  const auto gameplay = JsonExtensions::TryParseJson<GameplaySaveData>(R"({"PuzzleId":"q","OnBoardPieces":[{}]})");
  ASSERT_TRUE(gameplay);
  EXPECT_EQ(gameplay->Difficulty, -1);
  // The empty object still counts as one piece, filled with the defaults of its own members.
  ASSERT_EQ(gameplay->OnBoardPieces.size(), 1u);
  EXPECT_EQ(gameplay->OnBoardPieces[0].NeighborIndexes.Count(), 0);
  EXPECT_EQ(gameplay->SolvedIndexes.Count(), 0);

  const auto solved = JsonExtensions::TryParseJson<GameplaySaveData>(R"({"SolvedIndexes":{"items":[4,4,9]}})");
  ASSERT_TRUE(solved);
  // The repeated 4 is dropped on reading, so [4,4,9] gives two entries.
  EXPECT_EQ(solved->SolvedIndexes.Count(), 2);
}

TEST(RecordJson, CompletionAndPieceCountAreDerivedAndNeverStored) {
  struct Case {
    int difficulty, solved;
    bool completed;
    int pieces;
  };
  // The piece count is the difficulty squared: 6 gives 36, so 35 solved is one short of complete.
  // 100000 squared is ten thousand million, too large for an int, and is capped at INT32_MAX
  // instead of wrapping.
  const Case cases[] = {{6, 36, true, 36}, {6, 35, false, 36}, {20, 400, true, 400}, {100000, 0, false, INT32_MAX}};
  for (const auto& c : cases) {
    ProgressSaveData progress("p", c.difficulty);
    progress.SolvedPieceCount = c.solved;
    EXPECT_EQ(progress.IsCompleted(), c.completed) << c.difficulty << "/" << c.solved;
    EXPECT_EQ(progress.NumberOfPieces(), c.pieces) << c.difficulty;
    const std::string json = Json(progress);
    EXPECT_EQ(json.find("IsCompleted"), std::string::npos);
    EXPECT_EQ(json.find("NumberOfPieces"), std::string::npos);
  }
}

TEST(RecordJson, WrongJsonTypeFailsTheWholeRecordWithALogLine) {
  // The texts go from a wrong member type to a wrong outermost type and then to broken JSON.
  // 2147483648 is one above the largest int32, and null is refused for Coin although the optional
  // LastPlayedPuzzleId accepts it.
  const char* texts[] = {
      R"({"Coin":"150"})",
      R"({"Coin":1.5})",
      R"({"Coin":true})",
      R"({"Coin":null})",
      R"({"Coin":2147483648})",
      R"({"IsSoundOn":1})",
      R"({"Username":42})",
      R"({"FirstOpenGameDate":"01/01/2025 00:00:00"})",
      R"({"FirstOpenGameDate":{"datetime":5}})",
      R"([1,2])",
      R"("app")",
      R"({"Coin":1)",
      "\xff",
  };
  for (const char* text : texts) {
    // A new capture for each text keeps the counts apart, so one failure has to give exactly one
    // line.
    Tovrin::Testing::LogCapture log;
    EXPECT_FALSE(JsonExtensions::TryParseJson<AppSaveData>(text)) << text;
    EXPECT_EQ(log.Lines().size(), 1u) << text;
  }

  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, and -2147483649 is
  // one below the smallest int32.
  const char* gameplayTexts[] = {
      R"({"SolvedIndexes":[1,2]})",
      R"({"SolvedIndexes":{"items":[1,"2"]}})",
      R"({"OnBoardPieces":{}})",
      R"({"OnBoardPieces":[{"RatioPosition":{"x":"0.5"}}]})",
      R"({"OnBoardPieces":[{"RatioPosition":{"x":1e39}}]})",
      R"({"Difficulty":-2147483649})",
  };
  for (const char* text : gameplayTexts) {
    Tovrin::Testing::LogCapture log;
    EXPECT_FALSE(JsonExtensions::TryParseJson<GameplaySaveData>(text)) << text;
    EXPECT_EQ(log.Lines().size(), 1u) << text;
  }

  // One capture spans both calls: the null item accounts for the single line, and the empty text
  // adds none.
  Tovrin::Testing::LogCapture log;
  EXPECT_FALSE(JsonExtensions::TryParseJson<HashSetByList<std::string>>(R"({"items":["a",null]})"));
  EXPECT_FALSE(JsonExtensions::TryParseJson<AppSaveData>(""));
  EXPECT_EQ(log.Lines().size(), 1u);  // empty text is no record, not an error
}

// A saved record is stored encrypted so that it cannot be read by hand; the log line about a
// record that does not parse must not quote it.
TEST(RecordJson, AnUnreadableRecordIsLoggedWithoutQuotingIt) {
  // The three texts break in a string that is never closed, at a missing comma and after the
  // closing brace. The word sits next to the break each time, where a parser's error message is
  // likely to quote its input.
  const char* texts[] = {
      R"({"Coin":5,"Username":"Secret Sam)",
      R"({"Username":"Secret Sam" "Coin":5})",
      R"({"Username":"Secret Sam","Coin":5}Secret)",
  };
  for (const char* text : texts) {
    Tovrin::Testing::LogCapture log;
    EXPECT_FALSE(JsonExtensions::TryParseJson<AppSaveData>(text)) << text;
    // Fatal, because the next line indexes the first entry.
    ASSERT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_EQ(log.Lines()[0].find("Secret"), std::string::npos) << log.Lines()[0];
  }
}

TEST(RecordJson, RecordsWithoutAJsonFormAreNotWritten) {
  Tovrin::Testing::LogCapture log;
  AppSaveData app;
  // 0xC3 opens a two-byte UTF-8 sequence, and the string ends before the second byte.
  app.Username = "bad \xc3";  // cut UTF-8
  EXPECT_FALSE(JsonExtensions::TryToJson(app));

  GameplaySaveData gameplay("p");
  // JSON has no number for NaN, so the whole record is refused rather than written with a
  // substitute.
  gameplay.OnBoardPieces.emplace_back(0, HashSetByList<int>(), Vector2Simplify{std::numeric_limits<float>::quiet_NaN(), 0});
  EXPECT_FALSE(JsonExtensions::TryToJson(gameplay));
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
