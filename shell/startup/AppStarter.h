#pragma once
// The main scene's start: counts the session and runs the permission steps, one after the
// other: tracking consent, then notification permission. Each step is a reference set with
// the scene and calls its continuation when done; an empty step is skipped.
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class AppStarter : public Tovrin::Engine::Component {
 public:
  using Continue = std::function<void()>;
  // The tracking-consent step; its continuation hears whether a request was made.
  std::function<void(std::function<void(bool requested)>)> trackingConsentStep;
  // The notification-permission step with the selected language's code (filled by the
  // reminders' service).
  std::function<void(const std::string& languageCode, Continue)> notificationStep;

  bool Finished() const { return m_finished; }

 protected:
  void Awake() override;

 private:
  void RunNotificationStep();

  bool m_finished = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
