/*
 * Owns the process's one notification binding: Install destroys the previous one and Reset leaves
 * none. Installed lends a raw pointer, which callers must not keep past the next Install or Reset.
 */
#include "platform/notifications/LocalNotifications.h"

namespace Tovrin::Platform {
namespace {
std::unique_ptr<LocalNotifications> g_notifications;  // the process-wide binding
}  // namespace

std::string_view PermissionStatusName(PermissionStatus status) {
  switch (status) {
    case PermissionStatus::RequestPending: return "RequestPending";
    case PermissionStatus::Allowed: return "Allowed";
    case PermissionStatus::Denied: return "Denied";
    case PermissionStatus::NotificationsBlocked: return "NotificationsBlocked";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

LocalNotifications* LocalNotifications::Installed() { return g_notifications.get(); }

void LocalNotifications::Install(std::unique_ptr<LocalNotifications> notifications) {
  g_notifications = std::move(notifications);
}

void LocalNotifications::Reset() { g_notifications.reset(); }

}  // namespace Tovrin::Platform
