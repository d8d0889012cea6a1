#pragma once
// A date-time stored as text: {"datetime":"MM/dd/yyyy HH:mm:ss"} (24-hour clock, no zone).
// Read-only once made: a changed date is stored by replacing the whole value.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "save/SaveJson.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// A date-time without a time zone: the device's local clock, or GMT for internet time.
using LocalDateTime = std::chrono::local_seconds;

class DateTimeByString {
 public:
  explicit DateTimeByString(LocalDateTime value);
  // Text that does not parse gives the current local date-time; the text is then formatted again.
  explicit DateTimeByString(std::string_view text);

  LocalDateTime Value() const { return m_value; }
  // The stored text: as read (even when it did not parse), or as formatted; null when stored as null.
  const std::optional<std::string>& Text() const { return m_text; }

  static LocalDateTime MinValue();  // 01/01/0001 00:00:00
  static LocalDateTime Now();       // the device's local clock, whole seconds
  static std::string Format(LocalDateTime value);
  // The exact stored form; one-digit month, day and time fields are accepted too.
  static std::optional<LocalDateTime> Parse(std::string_view text);

 private:
  friend struct JsonCodec<DateTimeByString>;

  LocalDateTime m_value;
  std::optional<std::string> m_text;
};

template <>
struct JsonCodec<DateTimeByString> {
  static SaveJson Write(const DateTimeByString& value);
  static void Read(const SaveJson& json, DateTimeByString& into);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
