#pragma once
// The app marketplace's in-app review prompt, in its two asynchronous phases: request a review
// flow, then launch it with what the request gave. Each phase ends later, on the main thread,
// never inside the call, in "ok" or an error code with its name. "Ok" does not mean a prompt was
// shown; the marketplace decides. The desktop has no marketplace: its inert binding ends both
// phases in "ok" at the next frame without showing anything.
#include <functional>
#include <memory>
#include <string>

namespace Tovrin::Platform {

struct ReviewResult {
  bool ok = true;
  int code = 0;
  std::string codeName;  // "NO_ERROR" when ok
};

// What a successful request hands to the launch (opaque to the game).
struct ReviewInfo {
  std::shared_ptr<void> handle;
};

class InAppReview {
 public:
  // The process-wide binding; without an installed one, the inert binding.
  static InAppReview& Instance();
  static void Install(std::unique_ptr<InAppReview> review);
  static void Reset();
  static std::unique_ptr<InAppReview> CreateInert();

  virtual ~InAppReview() = default;
  virtual void RequestReviewFlow(std::function<void(ReviewResult, ReviewInfo)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewResult)> done) = 0;
};

}  // namespace Tovrin::Platform
