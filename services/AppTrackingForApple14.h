#pragma once
// The tracking-consent request of the maker's reusable code. Only a platform with a consent
// prompt (iOS 14 and later) ever asks; elsewhere the request completes at once.
#include <functional>

namespace Tovrin::iOS14Tracking {

class AppTrackingForApple14 {
 public:
  static bool ShouldRequestTracking();
  // A routine on the main-thread runner: shows the system prompt where there is one, then
  // calls onCompleted (at its first step where there is none).
  static void RequestTracking(std::function<void()> onCompleted);
};

}  // namespace Tovrin::iOS14Tracking
