#pragma once
// Tells phones from tablets once per run, from the screen's size in pixels and its density.
#include <cstdint>

namespace QuirraStudios::QuirraJigsawPuzzle {

enum class DeviceScreenType : std::int32_t { Tablet = 0, Phone = 1, Unknown = 2 };

class DeviceScreenTypeChecker {
 public:
  // Detected on the first call (and again after a failed detection), then kept.
  static DeviceScreenType GetDeviceScreenType();
  // The rule itself: more than 6.5 inches across and an integer aspect below 2 is a tablet.
  // Unknown for a screen that cannot be measured (no size or no density).
  static DeviceScreenType Classify(int widthPixels, int heightPixels, float dotsPerInch);
  static bool IsTablet() { return GetDeviceScreenType() == DeviceScreenType::Tablet; }
  // Forgets the kept answer (tests, or a changed device profile).
  static void Reset() { type = DeviceScreenType::Unknown; }

 private:
  static inline DeviceScreenType type = DeviceScreenType::Unknown;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
