#pragma once
// The local-notification layer of the maker's reusable code: scheduling, clearing and the
// permission to post. AppNotificationCrossPlatform::Instance() picks the variant.
#include <chrono>
#include <functional>
#include <string>

#include "platform/engine/Routine.h"

namespace Tovrin::Notification {

using DateTime = std::chrono::system_clock::time_point;

class IAppNotification {
 public:
  virtual ~IAppNotification() = default;

  // Schedules one notification at local time `time`.
  virtual void AddNotification(DateTime time, const std::string& title, const std::string& content,
                               const std::string& data) = 0;
  // Removes every shown and every scheduled notification of the app.
  virtual void ClearNotificationEvents() = 0;
  // Whether asking the player now makes sense.
  virtual bool ShouldRequestPermission() = 0;
  // A routine (run it on a runner): asks the system, then reports whether posting is allowed.
  virtual Tovrin::Engine::Routine RequestPermission(std::function<void(bool)> onCompleted) = 0;
  // Whether posting is allowed now.
  virtual bool IsPermissionGranted() = 0;
};

}  // namespace Tovrin::Notification
