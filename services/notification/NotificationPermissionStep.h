#pragma once
// The notification-permission step of start-up. Granted already: the reminders are scheduled
// again and the step ends. Else, where asking makes sense, the note popup is shown; when it has
// closed the system's dialog follows, and an allowed answer schedules the reminders. The
// continuation hears whether posting was allowed by this request, and is always called.
#include <functional>
#include <string>

namespace QuirraStudios::QuirraJigsawPuzzle {

class NotificationPermissionStep {
 public:
  static void CheckRequestNotification(const std::string& languageCode, std::function<void(bool)> completed);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
