// Playing times as every screen writes them: hh:mm:ss of whole seconds, with whole days dropped
// (pause popup, victory screen) or counted on in the hours (detail screen).
#include <gtest/gtest.h>

#include <limits>

#include "game/PlayTimeFormat.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

TEST(PlayTimeFormat, HoursMinutesSecondsOfWholeSecondsInBothWaysOfCountingHours) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    double seconds;
    const char* withinTheDay;
    const char* total;
  } cases[] = {
      {0, "00:00:00", "00:00:00"},
      {59, "00:00:59", "00:00:59"},
      {59.99, "00:00:59", "00:00:59"},  // truncated, never rounded up
      {60, "00:01:00", "00:01:00"},
      {425, "00:07:05", "00:07:05"},
      {3599, "00:59:59", "00:59:59"},
      {3600, "01:00:00", "01:00:00"},
      {3600 + 120 + 5.9, "01:02:05", "01:02:05"},
      {5025, "01:23:45", "01:23:45"},
      {36000, "10:00:00", "10:00:00"},
      {23 * 3600 + 3599, "23:59:59", "23:59:59"},
      {86400, "00:00:00", "24:00:00"},
      {25 * 3600, "01:00:00", "25:00:00"},
      {86400 + 3600 + 60 + 1, "01:01:01", "25:01:01"},
      {359999, "03:59:59", "99:59:59"},  // 99 h is 4 days and 3 h
      {360000, "04:00:00", "100:00:00"},  // three digits once past 99 h
      {2147483647, "03:14:07", "596523:14:07"},  // the longest time a save can hold (24855 days)
      {-4, "00:00:00", "00:00:00"},
      {kNaN, "00:00:00", "00:00:00"},
      {kInfinity, "00:00:00", "00:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPlayTime(c.seconds, PlayTimeHours::WithinTheDay), c.withinTheDay) << c.seconds;
    EXPECT_EQ(FormatPlayTime(c.seconds, PlayTimeHours::Total), c.total) << c.seconds;
  }
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
