#pragma once
// Localised text patterns: {0}, {1}... take positional arguments and {name} takes a named
// one; {0:N0} writes a number with the language's thousands grouping (N2: two decimals),
// {0:D3} pads an integer with zeros. {{ and }} are literal braces. A placeholder without a
// value is left as written (and logged).
#include "platform/widgets/localization/Locale.h"

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Tovrin::Platform {

using FormatValue = std::variant<std::string, long long, double>;

// Any integer, floating-point or text value as a format value.
template <typename T>
FormatValue ToFormatValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) return FormatValue(std::string(value ? "true" : "false"));
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return FormatValue(static_cast<long long>(value));
  else if constexpr (std::is_floating_point_v<T>) return FormatValue(static_cast<double>(value));
  else if constexpr (std::is_same_v<T, FormatValue>) return value;
  else return FormatValue(std::string(value));
}

struct FormatArguments {
  std::vector<FormatValue> positional;
  std::map<std::string, FormatValue, std::less<>> named;
  bool Empty() const { return positional.empty() && named.empty(); }
};

std::string FormatPattern(std::string_view pattern, const FormatArguments& arguments, const Locale& locale);
// Thousands grouping in the language's way: 1234567 -> "1,234,567" (en), "1.234.567" (vi).
std::string FormatNumber(long long value, const Locale& locale);
std::string FormatNumber(double value, int decimals, const Locale& locale);

}  // namespace Tovrin::Platform
