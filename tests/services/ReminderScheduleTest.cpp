// The reminder schedule as the desktop writes it: fourteen evenings from 19:45 to 20:29 local
// time, none closer than 30 minutes to now, quotes rotating with the session, rebuilt from
// scratch each time.
#include "services/notification/NotificationManager.h"
#include "tests/services/RemindersFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using Tovrin::Platform::Files;

// The random minute of day i is taken from the list (the last one repeats).
NotificationManager::RandomRange Minutes(std::vector<int> minutes) {
  auto day = std::make_shared<size_t>(0);
  return [minutes, day](int min, int max) {
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 45) << "0 to 44 minutes";
    const int m = minutes[std::min(*day, minutes.size() - 1)];
    ++*day;
    return m;
  };
}

class ReminderSchedule : public RemindersFixture {};

TEST_F(ReminderSchedule, OnlyTheFirstEveningCanFallWithinThirtyMinutesOfNow) {
  const struct {
    int hour, minute, randomMinute;
    size_t reminders;
    const char* first;
  } cases[] = {
      {8, 0, 0, 14, "2026-12-24 19:45"},    // a morning start: every evening
      {19, 14, 0, 14, "2026-12-24 19:45"},  // 31 minutes ahead
      {19, 15, 0, 14, "2026-12-24 19:45"},  // exactly 30 minutes ahead still counts
      {19, 20, 4, 13, "2026-12-25 19:45"},  // 19:49 is 29 minutes ahead: skipped
      {19, 20, 5, 14, "2026-12-24 19:50"},  // 19:50 is 30 minutes ahead
      {20, 40, 44, 13, "2026-12-25 19:45"},  // this evening has passed
  };
  for (const auto& c : cases) {
    // Later days all draw minute 0, so the next evening reads 19:45.
    NotificationManager::SetNotificationEvents("en", Local(2026, 12, 24, c.hour, c.minute), Minutes({c.randomMinute, 0}));
    const auto lines = Schedule();
    ASSERT_EQ(lines.size(), c.reminders) << c.hour << ":" << c.minute;
    EXPECT_EQ(lines.front().time, c.first) << c.hour << ":" << c.minute;
    EXPECT_EQ(lines.back().time, "2027-01-06 19:45") << "the fourteenth evening from the 24th";
  }
}

TEST_F(ReminderSchedule, FourteenEveningsInTheSelectedLanguageFromTheQuoteAfterTheSession) {
  SaveSystem::App().Session = 3;
  NotificationManager::SetNotificationEvents("fr", Local(2026, 12, 30, 9, 0),
                                             Minutes({0, 44, 7, 12, 30, 1, 2, 3, 4, 5, 6, 8, 9, 10}));
  const auto quotes = QuoteRows(std::filesystem::path(QJ_DEFAULT_ASSETS_DIR) / "Quotes/quote-fr.tsv");
  ASSERT_GT(quotes.size(), 20u);
  const char* times[] = {"2026-12-30 19:45", "2026-12-31 20:29", "2027-01-01 19:52", "2027-01-02 19:57",
                         "2027-01-03 20:15", "2027-01-04 19:46", "2027-01-05 19:47", "2027-01-06 19:48",
                         "2027-01-07 19:49", "2027-01-08 19:50", "2027-01-09 19:51", "2027-01-10 19:53",
                         "2027-01-11 19:54", "2027-01-12 19:55"};
  const auto lines = Schedule();
  ASSERT_EQ(lines.size(), 14u);
  for (size_t day = 0; day < lines.size(); ++day) {
    const auto& [text, author] = quotes[(day + 3 + 1) % quotes.size()];
    EXPECT_EQ(lines[day].time, times[day]) << "day " << day;
    EXPECT_EQ(lines[day].title, author) << "day " << day;
    EXPECT_EQ(lines[day].body, text) << "day " << day;
  }
}

TEST_F(ReminderSchedule, WithFiveQuotesAndSessionSevenDayZeroUsesQuoteThreeAndTheListWraps) {
  Tovrin::Testing::TempFolder assets;
  std::filesystem::create_directories(assets / "Quotes");
  std::ofstream(assets / "Quotes/quote-en.tsv") << "Q0\tA0\nQ1\tA1\nQ2\tA2\nQ3\tA3\nQ4\tA4\n";
  Files::Configure(folder.Path(), assets.Path());
  SaveSystem::App().Session = 7;
  NotificationManager::SetNotificationEvents("en", Local(2026, 6, 1, 12, 0), Minutes({0}));
  const auto lines = Schedule();
  ASSERT_EQ(lines.size(), 14u);
  const char* expected[] = {"A3", "A4", "A0", "A1", "A2", "A3"};
  for (size_t day = 0; day < std::size(expected); ++day) EXPECT_EQ(lines[day].title, expected[day]) << "day " << day;
  EXPECT_EQ(lines[0].body, "Q3");
}

TEST_F(ReminderSchedule, EachScheduleReplacesTheLastAndALanguageWithoutQuotesStillGetsItsEvenings) {
  NotificationManager::SetNotificationEvents("de", Local(2026, 3, 10, 10, 0), Minutes({0}));
  ASSERT_EQ(Schedule().size(), 14u);
  // No table for this language: the same evenings, with the game's own words and no quote.
  NotificationManager::SetNotificationEvents("xx", Local(2026, 3, 12, 21, 0), Minutes({10}));
  const auto lines = Schedule();
  ASSERT_EQ(lines.size(), 13u) << "the old schedule is gone, this evening has passed";
  EXPECT_EQ(lines.front().time, "2026-03-13 19:55");
  for (const auto& line : lines) {
    EXPECT_FALSE(line.title.empty());
    EXPECT_FALSE(line.body.empty());
    EXPECT_EQ(line.body, lines.front().body);
  }
}

TEST_F(ReminderSchedule, ATextWithTabsOrLineBreaksStaysOnItsOwnLine) {
  Tovrin::Notification::AppNotificationCrossPlatform::Instance().AddNotification(
      Local(2026, 1, 1, 20, 0), "Line\nbreak", "Tab\there\r\nand more", "");
  const auto lines = Schedule();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].time, "2026-01-01 20:00");
  EXPECT_EQ(lines[0].title, "Line break");
  EXPECT_EQ(lines[0].body, "Tab here  and more");
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
