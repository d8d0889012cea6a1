/*
 * Checks the conversion between local date-times and month/day/year text with a 24-hour clock,
 * both directly and as a field of the JSON save data. Parse is strict and gives nullopt for bad
 * text, while the constructor and the JSON reader fall back to the current time.
 */
#include "save/DateTimeByString.h"

#include <gtest/gtest.h>

#include "save/AppSaveData.h"
#include "save/JsonExtensions.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace std::chrono;

LocalDateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

// Now() is read again after the value was made, so the clock may have moved on and an exact
// comparison could fail at random.
bool IsAboutNow(LocalDateTime value) {
  return abs(value - DateTimeByString::Now()) <= seconds{5};
}

TEST(DateTimeByString, FormatsInvariantTwentyFourHourText) {
  EXPECT_EQ(DateTimeByString(DateTimeByString::MinValue()).Text(), "01/01/0001 00:00:00");
  EXPECT_EQ(DateTimeByString(At(2025, 4, 30, 23, 5, 9)).Text(), "04/30/2025 23:05:09");
  EXPECT_EQ(JsonExtensions::TryToJson(DateTimeByString(At(2024, 2, 29, 7, 0, 0))),
            R"({"datetime":"02/29/2024 07:00:00"})");
}

TEST(DateTimeByString, ParsesOnlyValidDateTimes) {
  struct Case {
    const char* text;
    std::optional<LocalDateTime> expected;
  };
  // Month, day and hour may drop their leading zero, but the year needs four digits and one
  // trailing space is enough to reject the text.
  const Case cases[] = {
      {"03/31/2025 13:45:00", At(2025, 3, 31, 13, 45, 0)},
      {"3/1/2025 7:05:00", At(2025, 3, 1, 7, 5, 0)},
      {"01/01/0001 00:00:00", DateTimeByString::MinValue()},
      {"02/29/2025 00:00:00", std::nullopt},  // not a leap year
      {"13/01/2025 00:00:00", std::nullopt},
      {"01/01/2025 24:00:00", std::nullopt},
      {"01/01/25 00:00:00", std::nullopt},
      {"2025-01-01T00:00:00", std::nullopt},
      {"01/01/2025 00:00:00 ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTimeByString::Parse(c.text), c.expected) << c.text;
}

TEST(DateTimeByString, UnparsableTextGivesNow) {
  const DateTimeByString constructed("not a date");
  EXPECT_TRUE(IsAboutNow(constructed.Value()));
  // The constructor swaps the bad text for the formatted fallback, so Text and Value agree, unlike
  // after a JSON read.
  EXPECT_EQ(constructed.Text(), DateTimeByString::Format(constructed.Value()));

  // Read back, the stored text is kept as it was.
  const auto read = JsonExtensions::TryParseJson<AppSaveData>(R"({"LastOpenGameInternetTime":{"datetime":"31/31/2025"}})");
  ASSERT_TRUE(read);
  EXPECT_TRUE(IsAboutNow(read->LastOpenGameInternetTime.Value()));
  EXPECT_EQ(read->LastOpenGameInternetTime.Text(), "31/31/2025");
}

TEST(DateTimeByString, ReadBackKeepsTheValue) {
  // 04/01 is a valid date in either order: a day-first reader would give 4 January and fail here.
  const auto read = JsonExtensions::TryParseJson<AppSaveData>(R"({"LastOpenGameInternetTime":{"datetime":"04/01/2025 00:00:01"}})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->LastOpenGameInternetTime.Value(), At(2025, 4, 1, 0, 0, 1));
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
