/*
 * Asks for the consent status, then either finishes with false or requests tracking, after the
 * note popup if there is one, and finishes with true.
 */
#include "services/TrackingConsentStep.h"

#include "platform/ads/TrackingConsent.h"
#include "platform/engine/Log.h"
#include "services/AppTrackingForApple14.h"
#include "services/RequestATTPopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/TryCatch.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::iOS14Tracking::AppTrackingForApple14;
using Tovrin::Platform::TrackingConsent;
using Tovrin::Platform::TrackingStatus;

void TrackingConsentStep::CheckRequestATT(std::function<void(bool requested)> onDone) {
  TrackingConsent::Instance().QueryStatus([onDone = std::move(onDone)](TrackingStatus status) {
    // Holds its own copy of onDone, because the popup and the prompt can outlast this status
    // callback.
    auto finish = [onDone](bool requested) {
      Tovrin::Utils::TryCatch::TryCatch::Run([&] { if (onDone) onDone(requested); }, false);
    };
    if (status != TrackingStatus::NotDetermined || !AppTrackingForApple14::ShouldRequestTracking()) {
      Tovrin::Log::Info("tracking consent: {}; no request made", Tovrin::Platform::TrackingStatusName(status));
      finish(false);
      return;
    }
    // True means only that a request was made; the player may still have refused.
    auto request = [finish] { AppTrackingForApple14::RequestTracking([finish] { finish(true); }); };
    PopupManager* popups = PopupManager::Instance();
    if (RequestATTPopup* note = popups ? popups->RequestATTPopup() : nullptr) {
      note->OpenWithClosingCallback(request);
    } else {
      // Without a popup manager or a note the prompt is requested directly, so onDone is still
      // reached.
      request();
    }
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
