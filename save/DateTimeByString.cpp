/*
 * Converts between zoneless date-times and a fixed text form with the month first. A value made in
 * code gets its text by formatting, while a value loaded from JSON keeps the text it was stored
 * with and derives the date-time from it. Parse reports bad text as nullopt, and both the text
 * constructor and the JSON reader then fall back to the current time.
 */
#include "save/DateTimeByString.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace std::chrono;

// Reads 1 to `maxDigits` digits at `pos`; exactly `maxDigits` when `exact`.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, size_t maxDigits, bool exact) {
  // Moves pos only on success, past the digits read. With a limit of 2, "123/" yields 12 and
  // leaves pos at the 3, where the separator check then fails.
  size_t end = pos;
  while (end < text.size() && end - pos < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
  const size_t digits = end - pos;
  if (digits == 0 || (exact && digits != maxDigits)) return std::nullopt;
  int value = 0;
  // The result needs no check: the range holds digits only, and the callers ask for at most four,
  // which fit an int.
  std::from_chars(text.data() + pos, text.data() + end, value);
  pos = end;
  return value;
}

bool Expect(std::string_view text, size_t& pos, char separator) {
  if (pos >= text.size() || text[pos] != separator) return false;
  ++pos;
  return true;
}

}  // namespace

DateTimeByString::DateTimeByString(LocalDateTime value) : m_value(value), m_text(Format(value)) {}

DateTimeByString::DateTimeByString(std::string_view text)
    : m_value(Parse(text).value_or(Now())), m_text(Format(m_value)) {}

LocalDateTime DateTimeByString::MinValue() { return local_days{year{1} / January / 1}; }

LocalDateTime DateTimeByString::Now() {
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
  const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string DateTimeByString::Format(LocalDateTime value) {
  // floor goes to the earlier midnight even for dates before 1970, whose counts are negative.
  // Truncating towards zero would pick the following midnight and make the time of day negative.
  const local_days day = floor<days>(value);
  const year_month_day date{day};
  const hh_mm_ss time{value - day};
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()), static_cast<int>(date.year()), time.hours().count(),
                     time.minutes().count(), time.seconds().count());
}

std::optional<LocalDateTime> DateTimeByString::Parse(std::string_view text) {
  size_t pos = 0;
  const auto monthNumber = ReadNumber(text, pos, 2, false);
  if (!monthNumber || !Expect(text, pos, '/')) return std::nullopt;
  const auto dayNumber = ReadNumber(text, pos, 2, false);
  if (!dayNumber || !Expect(text, pos, '/')) return std::nullopt;
  // Exactly four digits are required, so "24" is refused and not taken for the year 24.
  const auto yearNumber = ReadNumber(text, pos, 4, true);
  if (!yearNumber || !Expect(text, pos, ' ')) return std::nullopt;
  const auto hour = ReadNumber(text, pos, 2, false);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  const auto minute = ReadNumber(text, pos, 2, false);
  if (!minute || !Expect(text, pos, ':')) return std::nullopt;
  const auto second = ReadNumber(text, pos, 2, false);
  // Anything left after the seconds, even a space, makes the whole text invalid.
  if (!second || pos != text.size()) return std::nullopt;

  const year_month_day date{year{*yearNumber}, month{static_cast<unsigned>(*monthNumber)},
                            day{static_cast<unsigned>(*dayNumber)}};
  // date.ok() refuses days that do not exist, such as 02/30 or 02/29 outside a leap year. The
  // digits-only reading already rules out negative fields, so upper limits are enough for the
  // time.
  if (*yearNumber < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return local_days{date} + hours{*hour} + minutes{*minute} + seconds{*second};
}

SaveJson JsonCodec<DateTimeByString>::Write(const DateTimeByString& value) {
  SaveJson json = SaveJson::object();
  // Writes the stored text and not the value, so text that did not parse, or null, goes back out
  // unchanged.
  WriteMember(json, "datetime", value.m_text);
  return json;
}

void JsonCodec<DateTimeByString>::Read(const SaveJson& json, DateTimeByString& into) {
  RequireObject(json);
  ReadMember(json, "datetime", into.m_text);
  // Only the value falls back to the current time; m_text stays as read. After bad or null text
  // the two therefore disagree, and each load gives a different value.
  into.m_value = into.m_text ? DateTimeByString::Parse(*into.m_text).value_or(DateTimeByString::Now())
                             : DateTimeByString::Now();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
