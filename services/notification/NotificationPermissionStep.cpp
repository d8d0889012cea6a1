/*
 * Decides whether to schedule reminders, ask for permission or do neither, and reports through one
 * shared finish step. Where asking is due, the request is packed into a closure that runs after
 * the note popup, or at once without one.
 */
#include "services/notification/NotificationPermissionStep.h"

#include "services/notification/AppNotificationVariants.h"
#include "services/notification/NotificationManager.h"
#include "services/notification/RequestNotificationPopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/SimpleTaskExecutor.h"
#include "shell/TryCatch.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Notification::AppNotificationCrossPlatform;
using Tovrin::Notification::IAppNotification;

void NotificationPermissionStep::CheckRequestNotification(const std::string& languageCode,
                                                          std::function<void(bool)> completed) {
  auto finish = [completed](bool allowed) {
    Tovrin::Utils::TryCatch::TryCatch::Run([&] { if (completed) completed(allowed); }, false);
  };
  IAppNotification& notifications = AppNotificationCrossPlatform::Instance();
  if (notifications.IsPermissionGranted()) {
    NotificationManager::SetNotificationEvents(languageCode);
    // False although posting is allowed, because no request was made in this call.
    finish(false);
    return;
  }
  if (!notifications.ShouldRequestPermission()) {
    finish(false);
    return;
  }
  // Copies the language code, since the caller's string may be gone when the popup closes. The
  // variant is fetched again inside for the same reason.
  auto request = [languageCode, finish] {
    Tovrin::Utils::Tasks::SimpleTaskExecutor::RunCoroutine(
        AppNotificationCrossPlatform::Instance().RequestPermission([languageCode, finish](bool allowed) {
          // Scheduled before finish, so the continuation runs with the reminders already set up.
          if (allowed) NotificationManager::SetNotificationEvents(languageCode);
          finish(allowed);
        }));
  };
  PopupManager* popups = PopupManager::Instance();
  if (RequestNotificationPopup* note = popups ? popups->RequestNotificationPopup() : nullptr) {
    note->OpenWithClosingCallback(request);
  } else {
    request();
  }
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
