#pragma once
// The simulated device the game draws for: screen size in device pixels, density and
// safe-area insets. Parsed from --device phone|tablet|WxH@DPI[,safe=T,R,B,L] (safe=T,B: top
// and bottom only).
#include <optional>
#include <string>
#include <string_view>

namespace Tovrin {

struct DeviceProfile {
  // What a profile may ask for: larger screens make SDL (and the software renderer's frame)
  // fail, and densities outside real screens make every physical size meaningless.
  static constexpr int kMinSide = 64;
  static constexpr int kMaxSide = 8192;
  static constexpr float kMinDpi = 50;
  static constexpr float kMaxDpi = 1200;

  std::string name = "phone";
  int width = 1080;     // device pixels
  int height = 2400;
  float dpi = 400.0f;
  int safeTop = 0;      // insets in device pixels (notch, camera, home indicator, rounded corners)
  int safeBottom = 0;
  int safeLeft = 0;
  int safeRight = 0;

  static DeviceProfile Phone();
  static DeviceProfile Tablet();
  // nullopt (and a reason in *error) when the text is not a profile.
  static std::optional<DeviceProfile> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace Tovrin
