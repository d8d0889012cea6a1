/*
 * Provides the process-wide review binding and an inert one that reports success in both phases.
 * Its answers pass through Later, which defers them to the next frame by a routine when an engine
 * exists.
 */
#include "platform/review/InAppReview.h"

#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace Tovrin::Platform {
namespace {

// Takes the callback by value so that it lives in the coroutine's own frame; a reference could
// dangle by the time the routine resumes.
Engine::Routine NextFrameThen(std::function<void()> answer) {
  co_await Engine::NextFrame();
  answer();
}

// Answers at the next frame through the engine's process-wide routines (at once without an engine).
void Later(std::function<void()> answer) {
  if (auto* engine = Engine::EngineCore::CurrentOrNull()) {
    engine->GlobalRoutines().Start(NextFrameThen(std::move(answer)));
  } else {
    answer();
  }
}

class InertInAppReview final : public InAppReview {
 public:
  void RequestReviewFlow(std::function<void(ReviewResult, ReviewInfo)> done) override {
    Later([done = std::move(done)] {
      if (done) done(ReviewResult{true, 0, "NO_ERROR"}, ReviewInfo{});
    });
  }
  void LaunchReviewFlow(const ReviewInfo&, std::function<void(ReviewResult)> done) override {
    Log::Info("in-app review: no marketplace on this platform; no prompt shown");
    Later([done = std::move(done)] {
      if (done) done(ReviewResult{true, 0, "NO_ERROR"});
    });
  }
};

std::unique_ptr<InAppReview> g_review;  // the process-wide binding

}  // namespace

std::unique_ptr<InAppReview> InAppReview::CreateInert() { return std::make_unique<InertInAppReview>(); }

InAppReview& InAppReview::Instance() {
  // Created on first use, and again after Reset or an Install of null. Install and Reset destroy
  // the old binding, so a reference obtained earlier must not be kept across them.
  if (!g_review) g_review = CreateInert();
  return *g_review;
}

void InAppReview::Install(std::unique_ptr<InAppReview> review) { g_review = std::move(review); }

void InAppReview::Reset() { g_review.reset(); }

}  // namespace Tovrin::Platform
