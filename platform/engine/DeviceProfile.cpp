/*
 * Turns a device description into a screen profile, from a built-in name or a size and density,
 * with optional safe-area insets. Parse splits the text at its first comma, reads the head into a
 * profile, then applies the insets, which are checked against the size already read. Failures go
 * through one helper that fills the caller's error text, if there is one, and returns nullopt, so
 * no half-read profile gets out.
 */
#include "platform/engine/DeviceProfile.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <vector>

namespace Tovrin {
namespace {
// The whole text must be a number: from_chars stops at the first character that does not fit, so
// "12px" reads 12 but ends short and fails. Empty text, a leading space or plus sign, and overflow
// fail too.
bool ParseInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}
bool ParseFloat(std::string_view s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}
std::optional<DeviceProfile> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}
}  // namespace

// The member defaults are the phone; Tablet starts from them as well, so it shares their zero
// insets.
DeviceProfile DeviceProfile::Phone() { return DeviceProfile{}; }

DeviceProfile DeviceProfile::Tablet() {
  DeviceProfile p;
  p.name = "tablet";
  p.width = 1536;
  p.height = 2048;
  p.dpi = 264.0f;
  return p;
}

std::optional<DeviceProfile> DeviceProfile::Parse(std::string_view text, std::string* error) {
  std::string_view head = text;
  std::string_view options;
  if (auto comma = text.find(','); comma != std::string_view::npos) {
    head = text.substr(0, comma);
    options = text.substr(comma + 1);
  }
  DeviceProfile p;
  if (head == "phone") {
    p = Phone();
  } else if (head == "tablet") {
    p = Tablet();
  } else {
    // In "1080x2400@400" x is 4 and at is 9, so the height is the 4 characters between them. The
    // at < x test turns away "400@10x20", where that length would wrap round to a huge value.
    auto x = head.find('x');
    auto at = head.find('@');
    if (x == std::string_view::npos || at == std::string_view::npos || at < x)
      return Fail(error, "expected phone, tablet or WxH@DPI");
    if (!ParseInt(head.substr(0, x), p.width) || !ParseInt(head.substr(x + 1, at - x - 1), p.height) ||
        !ParseFloat(head.substr(at + 1), p.dpi))
      return Fail(error, "bad size or density in WxH@DPI");
    if (p.width < kMinSide || p.height < kMinSide || p.width > kMaxSide || p.height > kMaxSide)
      return Fail(error, fmt::format("the screen must be {} to {} pixels a side", kMinSide, kMaxSide));
    // from_chars reads "nan" and "inf" as numbers: neither passes this test.
    if (!(std::isfinite(p.dpi) && p.dpi >= kMinDpi && p.dpi <= kMaxDpi))
      return Fail(error, fmt::format("the density must be {} to {} dpi", kMinDpi, kMaxDpi));
    p.name = std::string(head);
  }
  if (!options.empty()) {
    constexpr std::string_view kSafe = "safe=";
    if (options.substr(0, kSafe.size()) != kSafe) return Fail(error, "unknown option (expected safe=T,R,B,L or safe=T,B)");
    std::vector<int> insets;
    // For "safe=10,20" the first turn reads 10 and cuts off "10,"; the second finds no comma,
    // takes all the rest and ends the loop. An empty piece, as in "safe=10,,20", fails in
    // ParseInt.
    for (std::string_view rest = options.substr(kSafe.size());;) {
      const size_t comma = rest.find(',');
      int value = 0;
      if (!ParseInt(rest.substr(0, comma), value) || value < 0)
        return Fail(error, "safe-area insets are whole pixels, 0 or more");
      insets.push_back(value);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (insets.size() == 2) {
      p.safeTop = insets[0];
      p.safeBottom = insets[1];
    } else if (insets.size() == 4) {  // clockwise from the top, as CSS lists them
      p.safeTop = insets[0];
      p.safeRight = insets[1];
      p.safeBottom = insets[2];
      p.safeLeft = insets[3];
    } else {
      return Fail(error, "expected safe=T,R,B,L or safe=T,B");
    }
    if (p.safeTop + p.safeBottom >= p.height || p.safeLeft + p.safeRight >= p.width)
      return Fail(error, "the safe-area insets leave no screen");
  }
  return p;
}

}  // namespace Tovrin
