#include "platform/services/Json.h"

#include <charconv>
#include <cmath>

namespace Tovrin::Platform::Json {

Value Float(float value) {
  if (!std::isfinite(value)) return Value(static_cast<double>(value));  // written as null, as JSON has no NaN
  // The shortest decimal that reads back as this float, held as the double nearest to it:
  // the JSON writer prints that double with the same few digits.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double nearest = 0;
  std::from_chars(text, written.ptr, nearest);
  return Value(nearest);
}

std::optional<std::string> Dump(const Value& value) {
  try {
    return value.dump();
  } catch (const std::exception& e) {
    Log::Error("JSON: cannot write the value: {}", e.what());
    return std::nullopt;
  }
}

std::optional<Value> Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  try {
    return ParseBounded<Value>(text);
  } catch (const Value::parse_error& e) {
    // The position only: the text may be a player's saved record.
    Log::Error("JSON: the text does not parse (error {} at byte {} of {})", e.id, e.byte, text.size());
    return std::nullopt;
  } catch (const NestingTooDeep& e) {
    Log::Error("JSON: the text ({} bytes) is refused: {}", text.size(), e.what());
    return std::nullopt;
  }
}

}  // namespace Tovrin::Platform::Json
