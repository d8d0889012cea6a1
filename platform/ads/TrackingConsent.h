#pragma once
// The operating system's tracking-consent prompt (App Tracking Transparency on iOS 14+).
// Android and the desktop have no prompt: their binding reports "not determined" without
// asking. Answers come later, on the main thread, never inside the call.
#include <functional>
#include <memory>
#include <string_view>

namespace Tovrin::Platform {

enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

std::string_view TrackingStatusName(TrackingStatus status);  // "not determined", "restricted", ...

class TrackingConsent {
 public:
  // The process-wide binding; without an installed one, the inert binding.
  static TrackingConsent& Instance();
  static void Install(std::unique_ptr<TrackingConsent> consent);
  static void Reset();

  // Android and desktop: no prompt exists; Status answers "not determined" at the next frame.
  static std::unique_ptr<TrackingConsent> CreateInert();

  virtual ~TrackingConsent() = default;
  // Whether this platform has a consent prompt at all.
  virtual bool HasPrompt() const = 0;
  // The current status, answered at the next frame.
  virtual void QueryStatus(std::function<void(TrackingStatus)> done) = 0;
  // Shows the system prompt (where there is one) and answers with the player's choice.
  virtual void RequestAuthorization(std::function<void(TrackingStatus)> done) = 0;
};

}  // namespace Tovrin::Platform
