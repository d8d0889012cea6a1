/*
 * Keeps one process-wide consent binding and supplies a fallback that shows no prompt and answers
 * NotDetermined. Instance creates the fallback when nothing is installed, so callers get a working
 * object without any set-up. Both requests of the fallback go through one helper, which hands the
 * answer to a routine in the engine and so puts it off to the next frame.
 */
#include "platform/ads/TrackingConsent.h"

#include "platform/engine/EngineCore.h"
#include "platform/engine/Routine.h"

namespace Tovrin::Platform {
namespace {

// Both parameters are taken by value, so they live in the coroutine frame across the suspension; a
// reference could dangle by the next frame.
Engine::Routine AnswerNextFrame(std::function<void(TrackingStatus)> done, TrackingStatus status) {
  co_await Engine::NextFrame();
  if (done) done(status);
}

// Answers at the next frame through the engine's process-wide routines (at once without an engine).
void Answer(std::function<void(TrackingStatus)> done, TrackingStatus status) {
  if (auto* engine = Engine::EngineCore::CurrentOrNull()) {
    engine->GlobalRoutines().Start(AnswerNextFrame(std::move(done), status));
  } else if (done) {
    done(status);
  }
}

class InertTrackingConsent final : public TrackingConsent {
 public:
  bool HasPrompt() const override { return false; }
  void QueryStatus(std::function<void(TrackingStatus)> done) override { Answer(std::move(done), TrackingStatus::NotDetermined); }
  void RequestAuthorization(std::function<void(TrackingStatus)> done) override {
    Answer(std::move(done), TrackingStatus::NotDetermined);
  }
};

std::unique_ptr<TrackingConsent> g_consent;  // the process-wide binding

}  // namespace

std::string_view TrackingStatusName(TrackingStatus status) {
  switch (status) {
    case TrackingStatus::NotDetermined: return "not determined";
    case TrackingStatus::Restricted: return "restricted";
    case TrackingStatus::Denied: return "denied";
    case TrackingStatus::Authorized: return "authorized";
  }
  return "unknown";
}

std::unique_ptr<TrackingConsent> TrackingConsent::CreateInert() { return std::make_unique<InertTrackingConsent>(); }

TrackingConsent& TrackingConsent::Instance() {
  // Also reached after Reset or after installing null, so the dereference below has an object to
  // return.
  if (!g_consent) g_consent = CreateInert();
  return *g_consent;
}

// The previous binding is destroyed here, so a reference kept from Instance dangles afterwards.
void TrackingConsent::Install(std::unique_ptr<TrackingConsent> consent) { g_consent = std::move(consent); }

void TrackingConsent::Reset() { g_consent.reset(); }

}  // namespace Tovrin::Platform
