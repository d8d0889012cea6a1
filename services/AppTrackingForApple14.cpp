/*
 * Runs the consent request as a coroutine that asks the system where a prompt exists, checks once
 * a frame for the answer, then calls the completion callback.
 */
#include "services/AppTrackingForApple14.h"

#include <memory>

#include "platform/ads/TrackingConsent.h"
#include "platform/engine/Log.h"
#include "shell/SimpleTaskExecutor.h"
#include "shell/TryCatch.h"

namespace Tovrin::iOS14Tracking {

using Tovrin::Platform::TrackingConsent;
using Tovrin::Platform::TrackingStatus;

namespace {

Tovrin::Engine::Routine RequestRoutine(std::function<void()> onCompleted) {
  if (AppTrackingForApple14::ShouldRequestTracking()) {
    // Shared with the callback, so the flag exists as long as either side still needs it.
    auto answered = std::make_shared<bool>(false);
    TrackingConsent::Instance().RequestAuthorization([answered](TrackingStatus status) {
      Tovrin::Log::Info("tracking consent: the player answered \"{}\"", Tovrin::Platform::TrackingStatusName(status));
      *answered = true;
    });
    while (!*answered) co_await Tovrin::Engine::NextFrame();
  }
  // The player's answer is only logged, not passed on; onCompleted learns just that the step is
  // over.
  Tovrin::Utils::TryCatch::TryCatch::Run(onCompleted, false);
}

}  // namespace

bool AppTrackingForApple14::ShouldRequestTracking() { return TrackingConsent::Instance().HasPrompt(); }

void AppTrackingForApple14::RequestTracking(std::function<void()> onCompleted) {
  Tovrin::Utils::Tasks::SimpleTaskExecutor::RunCoroutine(RequestRoutine(std::move(onCompleted)));
}

}  // namespace Tovrin::iOS14Tracking
