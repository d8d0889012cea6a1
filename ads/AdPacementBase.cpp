/*
 * Stores the test flag before running the placement's own start-up, so an ad unit asked for from
 * there on follows it, and runs delayed actions as engine routines.
 */
#include "ads/AdPacementBase.h"

#include "shell/TryCatch.h"

namespace Tovrin::Admob {

void AdPacementBase::Initialize(bool useTestAd) {
  isTesting = useTestAd;
  OnInitialize();
}

std::string AdPacementBase::GetAdUnitID() const { return isTesting ? TestUnitAndroid() : adUnit_Android; }

void AdPacementBase::DelayCall(float delay, std::function<void()> action) {
  StartRoutine(DoDelayCall(delay, std::move(action)));
}

// action is taken by value, so the suspended routine still owns it after the wait.
Tovrin::Engine::Routine AdPacementBase::DoDelayCall(float delay, std::function<void()> action) {
  co_await Tovrin::Engine::Seconds{delay};
  Tovrin::Utils::TryCatch::TryCatch::Run(action, false);
}

}  // namespace Tovrin::Admob
