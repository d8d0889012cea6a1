#pragma once
// The tracking-consent step of start-up. Where the system has a consent prompt and the player
// has not answered it, the note popup is shown and then the prompt; elsewhere (Android, the
// desktop) the status "not determined" is reported a frame later and the step continues
// without asking. The continuation hears whether a request was made.
#include <functional>

namespace QuirraStudios::QuirraJigsawPuzzle {

class TrackingConsentStep {
 public:
  static void CheckRequestATT(std::function<void(bool requested)> onDone);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
