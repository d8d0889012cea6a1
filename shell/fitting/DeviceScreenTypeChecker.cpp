/*
 * Sorts a screen into phone or tablet by its physical diagonal and whole-number aspect ratio. The
 * answer is kept in a static, while a failed measurement is logged and not kept.
 */
#include "shell/fitting/DeviceScreenTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

DeviceScreenType DeviceScreenTypeChecker::Classify(int widthPixels, int heightPixels, float dotsPerInch) {
  // The negated comparison rejects NaN as well as zero and negative densities; isfinite adds
  // infinity.
  if (widthPixels <= 0 || heightPixels <= 0 || !(dotsPerInch > 0) || !std::isfinite(dotsPerInch))
    return DeviceScreenType::Unknown;
  const double w = widthPixels / static_cast<double>(dotsPerInch);
  const double h = heightPixels / static_cast<double>(dotsPerInch);
  const double diagonal = std::sqrt(w * w + h * h);
  // Integer division on purpose: 16:9 gives 1, 19.5:9 gives 2.
  const int aspect = std::max(widthPixels, heightPixels) / std::max(std::min(widthPixels, heightPixels), 1);
  // A 1536x2048 screen at 264 dpi measures about 9.7 inches with aspect 1, so it is a tablet;
  // 1080x2400 at 400 dpi gives about 6.6 inches but aspect 2, so it is a phone.
  return diagonal > 6.5 && aspect < 2 ? DeviceScreenType::Tablet : DeviceScreenType::Phone;
}

DeviceScreenType DeviceScreenTypeChecker::GetDeviceScreenType() {
  if (type != DeviceScreenType::Unknown) return type;
  const auto& device = Tovrin::Platform::Services::Device();
  const DeviceScreenType detected = Classify(device.ScreenWidth(), device.ScreenHeight(), device.Dpi());
  if (detected == DeviceScreenType::Unknown) {
    Tovrin::Log::Error("device screen type: cannot measure a {}x{} screen at {} dpi", device.ScreenWidth(),
                       device.ScreenHeight(), device.Dpi());
    return detected;  // tried again on the next call
  }
  type = detected;
  return type;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
