#include "platform/engine/DeviceProfile.h"

#include <charconv>

namespace Tovrin {
namespace {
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
    auto x = head.find('x');
    auto at = head.find('@');
    if (x == std::string_view::npos || at == std::string_view::npos || at < x)
      return Fail(error, "expected phone, tablet or WxH@DPI");
    if (!ParseInt(head.substr(0, x), p.width) || !ParseInt(head.substr(x + 1, at - x - 1), p.height) ||
        !ParseFloat(head.substr(at + 1), p.dpi) || p.width < 64 || p.height < 64 || p.dpi <= 0)
      return Fail(error, "bad size or density in WxH@DPI");
    p.name = std::string(head);
  }
  if (!options.empty()) {
    constexpr std::string_view kSafe = "safe=";
    if (options.substr(0, kSafe.size()) != kSafe) return Fail(error, "unknown option (expected safe=T,B)");
    auto values = options.substr(kSafe.size());
    auto comma = values.find(',');
    if (comma == std::string_view::npos || !ParseInt(values.substr(0, comma), p.safeTop) ||
        !ParseInt(values.substr(comma + 1), p.safeBottom) || p.safeTop < 0 || p.safeBottom < 0 ||
        p.safeTop + p.safeBottom >= p.height)
      return Fail(error, "bad safe=T,B insets");
  }
  return p;
}

}  // namespace Tovrin
