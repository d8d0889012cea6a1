#pragma once
// The simulated device the game draws for: screen size in device pixels, density and
// safe-area insets. Parsed from --device phone|tablet|WxH@DPI[,safe=T,B].
#include <optional>
#include <string>
#include <string_view>

namespace Tovrin {

struct DeviceProfile {
  std::string name = "phone";
  int width = 1080;     // device pixels
  int height = 2400;
  float dpi = 400.0f;
  int safeTop = 0;      // insets in device pixels (notch, home indicator)
  int safeBottom = 0;

  static DeviceProfile Phone();
  static DeviceProfile Tablet();
  // nullopt (and a reason in *error) when the text is not a profile.
  static std::optional<DeviceProfile> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace Tovrin
