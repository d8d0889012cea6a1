/*
 * Counts the start, then chains the consent and notification steps through callbacks, so each may
 * take as long as it needs. m_finished turns true only when the notification step has called back
 * or is not set.
 */
#include "shell/startup/AppStarter.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void AppStarter::Awake() {
  AppSaveData& app = SaveSystem::App();
  app.Session += 1;
  // Saved before the steps, so the session counts even if the app is closed during one.
  SaveSystem::SaveApp();
  Tovrin::Log::Info("start: session {}", app.Session);

  WeakRef<AppStarter> self(this);
  // The answer is ignored: the notification step follows either way.
  auto next = [self](bool) { if (auto* starter = self.Get()) starter->RunNotificationStep(); };
  if (trackingConsentStep)
    trackingConsentStep(next);
  else
    next(false);
}

void AppStarter::RunNotificationStep() {
  if (!notificationStep) {
    m_finished = true;
    return;
  }
  const auto* locale = Tovrin::Platform::LocalizationSystem::Instance().SelectedLocale();
  const std::string code = locale ? locale->code : std::string(Tovrin::Platform::LocalizationSystem::kFallbackCode);
  WeakRef<AppStarter> self(this);
  notificationStep(code, [self] { if (auto* starter = self.Get()) starter->m_finished = true; });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
