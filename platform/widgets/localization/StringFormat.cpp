/*
 * Expands the placeholders of a text pattern and writes numbers with a locale's separators.
 * FormatPattern scans once from left to right, finds the argument for a placeholder and hands it
 * to FormatValueAs, which calls the FormatNumber overloads for grouped output. An empty optional
 * means the value and format do not fit, and the placeholder is then copied through. Inserted text
 * is not scanned again, so braces inside an argument stay as they are.
 */
#include "platform/widgets/localization/StringFormat.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <charconv>
#include <cmath>

namespace Tovrin::Platform {
namespace {

// Groups of three, unless the number has fewer digits than the language starts grouping at
// (Spanish writes 1234 but 12.345).
std::string GroupDigits(std::string_view digits, const Locale& locale) {
  std::string out;
  size_t n = digits.size();
  // With a minimum of 1, grouping starts at four digits, so 1234 becomes 1,234. With 2 it starts
  // at five: 1234 stays whole and 12345 becomes 12,345.
  const bool group = n >= 3 + static_cast<size_t>(std::max(locale.minimumGroupingDigits, 1));
  for (size_t i = 0; i < n; ++i) {
    // A separator goes in where the digits left are a multiple of three: 1234567 has seven, so
    // before index 1 (six left) and index 4 (three left).
    if (group && i > 0 && (n - i) % 3 == 0) out += locale.groupSeparator;
    out += digits[i];
  }
  return out;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Value with an optional format: "" (as is), "N<d>" (grouped, d decimals), "D<w>" (zero padded).
std::optional<std::string> FormatValueAs(const FormatValue& value, std::string_view formatSpec, const Locale& locale) {
  if (formatSpec.empty()) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<long long>(&value)) return std::to_string(*i);
    double d = std::get<double>(value);
    // Without a format a double gets its shortest exact text and no grouping: 1234.5 reads 1234,5
    // where the decimal separator is a comma.
    std::string text = fmt::format("{}", d);
    if (auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, locale.decimalSeparator);
    return text;
  }
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(formatSpec[0])));
  int width = 0;
  if (formatSpec.size() > 1) {
    auto [p, ec] = std::from_chars(formatSpec.data() + 1, formatSpec.data() + formatSpec.size(), width);
    // The rest of the format must be a whole number from 0 to 30, so "N2x" is refused.
    if (ec != std::errc() || p != formatSpec.data() + formatSpec.size() || width < 0 || width > 30) return std::nullopt;
  } else if (kind == 'N') {
    // A bare "N" means two decimals, while a bare "D" keeps width 0 and pads nothing.
    width = 2;
  }
  double number;
  if (auto* i = std::get_if<long long>(&value)) number = static_cast<double>(*i);
  else if (auto* d = std::get_if<double>(&value)) number = *d;
  else return std::nullopt;
  if (kind == 'N') {
    // Integers without decimals skip the double, which cannot hold every integer above 2^53
    // exactly.
    if (auto* i = std::get_if<long long>(&value); i && width == 0) return FormatNumber(*i, locale);
    return FormatNumber(number, width, locale);
  }
  if (kind == 'D') {
    auto* i = std::get_if<long long>(&value);
    if (!i) return std::nullopt;
    std::string digits = std::to_string(*i < 0 ? -*i : *i);
    // The width counts digits only and the sign is added afterwards, so -7 with "D3" gives -007.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    if (*i < 0) digits.insert(0, 1, '-');
    return digits;
  }
  return std::nullopt;
}

}  // namespace

std::string FormatNumber(long long value, const Locale& locale) {
  std::string digits = std::to_string(value);
  bool negative = value < 0;
  if (negative) digits.erase(0, 1);
  std::string out = negative ? "-" : "";
  out += GroupDigits(digits, locale);
  return out;
}

std::string FormatNumber(double value, int decimals, const Locale& locale) {
  // Infinity and NaN have no digits to group.
  if (!std::isfinite(value)) return fmt::format("{}", value);
  decimals = std::clamp(decimals, 0, 15);
  std::string text = fmt::format("{:.{}f}", std::fabs(value), decimals);
  std::string whole = text, fraction;
  if (auto dot = text.find('.'); dot != std::string::npos) {
    whole = text.substr(0, dot);
    fraction = text.substr(dot + 1);
  }
  // The sign is decided on the rounded text: -0.004 with two decimals becomes 0.00, which has no
  // other digit, and so loses its minus.
  bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
  std::string out = negative ? "-" : "";
  out += GroupDigits(whole, locale);
  if (!fraction.empty()) out += locale.decimalSeparator + fraction;
  return out;
}

std::string FormatPattern(std::string_view pattern, const FormatArguments& arguments, const Locale& locale) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) {
      // An opening brace that is never closed ends the scan, and the rest is copied as it stands.
      out.append(pattern.substr(i));
      break;
    }
    std::string_view inside = pattern.substr(i + 1, close - i - 1);
    std::string_view name = inside, formatSpec;
    if (auto colon = inside.find(':'); colon != std::string_view::npos) {
      name = inside.substr(0, colon);
      formatSpec = inside.substr(colon + 1);
    }
    const FormatValue* value = nullptr;
    if (AllDigits(name)) {
      size_t index = 0;
      std::from_chars(name.data(), name.data() + name.size(), index);
      // The length limit matters because from_chars leaves index at 0 on overflow, and a huge
      // number would then pick the first argument.
      if (name.size() < 6 && index < arguments.positional.size()) value = &arguments.positional[index];
    } else if (auto it = arguments.named.find(name); it != arguments.named.end()) {
      value = &it->second;
    }
    std::optional<std::string> text;
    if (value) text = FormatValueAs(*value, formatSpec, locale);
    if (text) {
      out += *text;
    } else {
      Log::Warning("localization: no value for {{{}}} in \"{}\"", inside, pattern);
      out.append(pattern.substr(i, close - i + 1));
    }
    // The loop's own increment then steps past the closing brace.
    i = close;
  }
  return out;
}

}  // namespace Tovrin::Platform
