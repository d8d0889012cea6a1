// Every event the game sends, as it lands in the desktop events log: its name, its parameters
// in order with their types, and the time.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/EventsLogFile.h"
#include "save/ProgressSaveData.h"
#include "services/GameAnalytics.h"
#include "services/GameAnalyticsStrings.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using nlohmann::json;
using Tovrin::Platform::AnalyticsLogger;
using Tovrin::Platform::EventsLogFile;

// Reads the log as one JSON document per line. A file that isn't there gives an empty list, which
// the size checks then catch, while a line that isn't complete JSON makes json::parse throw and so
// fails the test.
std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

// Puts a real EventsLogFile behind the static GameAnalytics calls, so a test sends events as the
// game does and then reads the file back through Written().
class GameAnalyticsTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, because `owned` is null once Install has the logger.
  GameAnalyticsTest() {
    auto owned = std::make_unique<EventsLogFile>(folder / "data" / EventsLogFile::kFileName);
    log = owned.get();
    AnalyticsLogger::Install(std::move(owned));
  }
  // Runs before the members are destroyed, so the logger is uninstalled while its temporary folder
  // still exists.
  ~GameAnalyticsTest() override { AnalyticsLogger::Reset(); }
  // Flushes first, so that the file is read after the events sent so far have been handed to it.
  std::vector<json> Written() {
    log->Flush();
    return ReadLines(log->File());
  }

  Tovrin::Testing::TempFolder folder;
  // Not owned: the installed logger belongs to AnalyticsLogger, and this pointer must not be used
  // after Reset.
  EventsLogFile* log = nullptr;
};

// [name, type, value] of each parameter, in order.
json Params(std::initializer_list<json> params) { return json(params); }

// One table holds both the calls and what they should write. Line i of the log is matched with
// case i, so a missing, doubled or swapped event shows up as well as a wrong parameter.
TEST_F(GameAnalyticsTest, EveryEventOfTheGameIsWrittenWithItsParametersInOrder) {
  // The first two cases capture this by reference, so it has to live until they have been sent.
  ProgressSaveData progress("flowers_03", 12);
  struct Case {
    std::function<void()> send;
    const char* name;
    json parameters;  // [[name, type, value], ...]
  };
  const std::vector<Case> cases = {
      {[&] { GameAnalytics::LogStartPuzzle(progress); }, "game_start_puzzle",
       Params({{"puzzle_id", "string", "flowers_03"}, {"difficulty", "integer", 12}})},
      {[&] { GameAnalytics::LogCompletePuzzle(progress); }, "game_complete_puzzle",
       Params({{"puzzle_id", "string", "flowers_03"}, {"difficulty", "integer", 12}})},
      {[] { GameAnalytics::LogWatchAdViaFinishGame(); }, "game_watch_ad_via_finish_game", json::array()},
      {[] { GameAnalytics::LogWatchAdViaRequestHintPopup(); }, "game_watch_ad_via_request_hint_popup", json::array()},
      {[] { GameAnalytics::LogWatchAdViaRequestCoinPopup(); }, "game_watch_ad_via_request_coin_popup", json::array()},
      {[] { GameAnalytics::LogWatchAdViaBonusInGameplay(); }, "game_watch_ad_via_bonus_ingameplay", json::array()},
      {[] { GameAnalytics::LogDownloadFullImage("flowers_03"); }, "game_download_full_image",
       Params({{"puzzle_id", "string", "flowers_03"}})},
      {[] { GameAnalytics::LogWatchAdViaDownloadImage(); }, "game_watch_ad_via_download_image", json::array()},
      {[] { GameAnalytics::LogShareGame("flowers_03"); }, "game_share_game", Params({{"puzzle_id", "string", "flowers_03"}})},
      {[] { GameAnalytics::LogOpenOtherGamePopup(); }, "game_open_other_game_popup", json::array()},
      {[] { GameAnalytics::LogClickOtherGame(); }, "game_click_other_game", json::array()},
  };
  // Everything is sent before the file is read, which makes the order of the lines part of the
  // check.
  for (const Case& c : cases) c.send();

  std::vector<json> lines = Written();
  // Stops here on a mismatch, since the loop below indexes `lines` by case number.
  ASSERT_EQ(lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const json& line = lines[i];
    EXPECT_EQ(line["name"], cases[i].name);
    // Rebuilds the parameters in the table's [name, type, value] shape. Arrays compare in order,
    // so swapped parameters fail. Three entries matter here: the JSON library turns a list made up
    // of [string, value] pairs into an object instead of an array.
    json written = json::array();
    for (const json& p : line["parameters"]) written.push_back({p["name"], p["type"], p["value"]});
    EXPECT_EQ(written, cases[i].parameters);
    // Must hold before the next line, where get<std::string>() would throw on another type.
    ASSERT_TRUE(line["time"].is_string());
    // The time comes from the moment of sending, so its length is compared and not its value: 24
    // characters, with milliseconds and a closing Z.
    EXPECT_EQ(line["time"].get<std::string>().size(), std::string("2026-12-24T09:00:00.125Z").size());
  }
  // The difficulty is a whole number in the line, the puzzle id text.
  EXPECT_TRUE(lines[0]["parameters"][1]["value"].is_number_integer());
  EXPECT_TRUE(lines[0]["parameters"][0]["value"].is_string());
}

TEST_F(GameAnalyticsTest, TheBuilderKeepsOrderAndTypesAndSendsNothingWithoutAName) {
  // Leaves no line at all: three builders call LogEvent in this test, and two lines are expected.
  GameAnalytics::Builder("").AddParameter("puzzle_id", "x").LogEvent();
  // The names start with b, then a, so sorting them would be noticed. 9000000000 doesn't fit in 32
  // bits and shows that the whole number isn't cut short.
  GameAnalytics::Builder("custom_event")
      .AddParameter("b_text", "later")
      .AddParameter("a_whole", int64_t{9000000000})
      .AddParameter("c_fraction", 0.25)
      .AddParameter("d_small", 3)
      .LogEvent();
  GameAnalytics::Builder(GameAnalyticsStrings::EventClickOtherGame).LogEvent();

  std::vector<json> lines = Written();
  ASSERT_EQ(lines.size(), 2u);
  // The order of the four entries counts, but the order of the keys inside an entry doesn't,
  // because JSON objects compare by key.
  EXPECT_EQ(lines[0]["parameters"], json::parse(R"([
    {"name":"b_text","type":"string","value":"later"},
    {"name":"a_whole","type":"integer","value":9000000000},
    {"name":"c_fraction","type":"double","value":0.25},
    {"name":"d_small","type":"integer","value":3}])"));
  EXPECT_EQ(lines[1]["name"], "game_click_other_game");
  EXPECT_EQ(lines[1]["parameters"], json::array());
}

// A missing id must not drop or shift a parameter: the id stays first with an empty text, and the
// difficulty stays second.
TEST_F(GameAnalyticsTest, AProgressRecordWithoutAPuzzleIdIsSentWithAnEmptyId) {
  GameAnalytics::LogStartPuzzle(ProgressSaveData(std::nullopt, 6));
  std::vector<json> lines = Written();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["parameters"][0]["value"], "");
  EXPECT_EQ(lines[0]["parameters"][1]["value"], 6);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
