#pragma once
// The system's local notifications: channels, one-off notifications at a local time,
// cancelling, and the permission to post. A scheduled notification is complete once the call
// returns: the game need not be running when it fires.
//
// The desktop's binding has no notification centre: it keeps the schedule in a text file a
// person can read (one notification a line: local time, title and text, tab-separated),
// rewritten at each change, and its "permission" is asked once and then remembered.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Tovrin::Platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  int importance = 3;  // 0 (none) to 4 (high); 3 is the platform's default
  std::string description;
};

struct LocalNotification {
  std::chrono::system_clock::time_point fireTime;
  std::string title;
  std::string text;
  std::string data;
  std::string channelId;
};

// A permission request's state, polled each frame until it is no longer pending.
enum class PermissionStatus { RequestPending, Allowed, Denied, NotificationsBlocked };
std::string_view PermissionStatusName(PermissionStatus status);  // "RequestPending", "Allowed", ...

class LocalNotifications {
 public:
  // The installed binding, or null on a platform without local notifications.
  static LocalNotifications* Installed();
  static void Install(std::unique_ptr<LocalNotifications> notifications);
  static void Reset();

  // scheduleFile: the readable schedule. The remembered permission lives in the key-value
  // store (Services::KeyValue) under kDesktopPermissionKey. askAllows: what the desktop's
  // "system dialog" answers when asked (true unless a test or setting says otherwise).
  static constexpr std::string_view kDesktopPermissionKey = "desktop.notifications.permission";
  static std::unique_ptr<LocalNotifications> CreateDesktop(std::filesystem::path scheduleFile, bool askAllows = true);

  virtual ~LocalNotifications() = default;

  // False (logged by the binding) when the system refuses.
  virtual bool RegisterChannel(const NotificationChannel& channel) = 0;
  virtual bool Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAllDisplayed() = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAll() = 0;

  virtual bool IsPermissionGranted() const = 0;
  virtual bool ShouldShowPermissionRationale() const = 0;
  // Starts the system's permission request; the status it returns leaves RequestPending at a
  // later Step() (on the main thread), never inside the call.
  virtual std::shared_ptr<const PermissionStatus> RequestPermission() = 0;
  virtual void Step() = 0;
};

}  // namespace Tovrin::Platform
