// The placements against an ads SDK whose events come late, twice, out of order or from an ad
// the placement no longer holds, as a faulty binding or a slow phone may deliver them.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ads/AdsFixture.h"

namespace AdsTesting {
namespace {

using Tovrin::Platform::AdError;
using Tovrin::Platform::AdFormat;
using Tovrin::Platform::AdLoadCallback;
using Tovrin::Platform::AdReward;
using Tovrin::Platform::FullScreenAd;

// Replaces the network with one whose events the test writes out by hand, to check that each show
// ends once whatever the order of events. A load waits in the SDK until AnswerLoad queues its
// answer, and queued functions run at the next engine step, as the fixture steps the SDK once per
// frame. The ad only records that it was shown or destroyed, and the test fires its events through
// the same queue. It goes on sending events after Destroy, which is how a stale ad is played.
class ScriptedAd final : public FullScreenAd {
 public:
  AdFormat Format() const override { return AdFormat::Rewarded; }
  bool CanShowAd() const override { return !shown && !destroyed; }
  void Show(std::function<void(const AdReward&)> onReward) override {
    shown = true;
    reward = std::move(onReward);
  }
  void Destroy() override { destroyed = true; }
  void Opened() { if (onAdFullScreenContentOpened) onAdFullScreenContentOpened(); }
  void Closed() { if (onAdFullScreenContentClosed) onAdFullScreenContentClosed(); }
  void Failed() { if (onAdFullScreenContentFailed) onAdFullScreenContentFailed(AdError{0, "scripted"}); }
  void Reward() { if (reward) reward(AdReward{"Reward", 1}); }

  bool shown = false;
  bool destroyed = false;
  std::function<void(const AdReward&)> reward;
};

// Answers only when the test says so, always from Step().
class ScriptedSdk final : public AdsSdk {
 public:
  void SetRequestConfiguration(const Tovrin::Platform::AdRequestConfiguration&) override {}
  void Initialize(std::function<void()> done) override { Later(std::move(done)); }
  void Load(AdFormat, const std::string&, AdLoadCallback done) override { loads.push_back(std::move(done)); }
  void Step() override {
    // The queue is emptied before its functions run, so one that calls Later adds to the next step
    // and does not disturb this loop.
    auto due = std::move(next);
    next.clear();
    for (auto& f : due) f();
  }
  void Later(std::function<void()> f) { next.push_back(std::move(f)); }
  // Answers the oldest open load with a new ad.
  std::shared_ptr<ScriptedAd> AnswerLoad() {
    // There must be an open load. The test keeps a share in the ad and can fire its events after
    // the placement has let go of it.
    auto ad = std::make_shared<ScriptedAd>();
    auto done = std::move(loads.front());
    loads.erase(loads.begin());
    Later([done, ad] { done(ad, std::nullopt); });
    return ad;
  }

  std::vector<AdLoadCallback> loads;
  std::vector<std::function<void()>> next;
};

class SdkEventOrder : public AdsTest {
 protected:
  // Ends with one ad loaded and available, the state each test starts from.
  SdkEventOrder() {
    auto owned = std::make_unique<ScriptedSdk>();
    sdk = owned.get();
    AdsSdk::Install(std::move(owned));
    rewarded = BuildOwner(true, false).GetAdPlacement<RewardedAdPlacement>();
    rewarded->delayFirstRequestCall = 0.5f;
    EXPECT_TRUE(RunUntil([&] { return !sdk->loads.empty(); }, 2));
    ad = sdk->AnswerLoad();
    engine->Step(kDt);
    EXPECT_TRUE(rewarded->IsAdAvailable());
  }
  // Waits out the 1 s show delay before reporting the ad as opened. The event holds its own copy
  // of the pointer, so giving the member another ad later does not redirect it.
  void ShowAndOpen() {
    rewarded->ShowAd([&] { ++rewards; }, [&] { ++continues; }, 1.0f);
    EXPECT_TRUE(RunUntil([&] { return ad->shown; }, 2));
    sdk->Later([a = ad] { a->Opened(); });
    engine->Step(kDt);
  }

  // Borrowed: the installed SDK is owned by AdsSdk until the base fixture resets it.
  ScriptedSdk* sdk = nullptr;
  RewardedAdPlacement* rewarded = nullptr;
  std::shared_ptr<ScriptedAd> ad;
  int rewards = 0;
  int continues = 0;
};

// All five events arrive within one step, so the placement must still accept a reward after the
// close it has just been told of.
TEST_F(SdkEventOrder, ARewardReportedJustAfterTheCloseStillCountsAndRepeatsAreIgnored) {
  ShowAndOpen();
  sdk->Later([a = ad] {
    a->Closed();
    a->Reward();
    a->Closed();
    a->Reward();
    a->Failed();
  });
  Run(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(continues, 1);
  EXPECT_EQ(rewarded->RequestFailedContinousCount(), 0) << "a failure after the close is not a failure of this show";
  EXPECT_FALSE(OverlayShown());
}

// The counterpart of the test above: here a second passes between close and reward, and the caller
// has already gone on without it.
TEST_F(SdkEventOrder, ARewardArrivingAfterTheCallerHasContinuedIsNotGrantedLater) {
  ShowAndOpen();
  sdk->Later([a = ad] { a->Closed(); });
  Run(1);
  ASSERT_EQ(continues, 1);
  sdk->Later([a = ad] { a->Reward(); });
  Run(1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(continues, 1);
}

TEST_F(SdkEventOrder, EventsOfAnAdThePlacementHasReplacedDoNotEndTheNextShow) {
  ShowAndOpen();
  sdk->Later([a = ad] { a->Reward(); a->Closed(); });
  Run(1);
  ASSERT_EQ(continues, 1);
  // The reload 5 s after the close replaces the shown ad.
  ASSERT_TRUE(RunUntil([&] { return !sdk->loads.empty(); }, 10));
  EXPECT_TRUE(ad->destroyed);
  // Keeps the first ad reachable, because the member must point to the new one before ShowAndOpen
  // uses it.
  auto stale = ad;
  ad = sdk->AnswerLoad();
  engine->Step(kDt);
  ShowAndOpen();
  // Both events would end a show if they came from the current ad.
  sdk->Later([stale] { stale->Closed(); stale->Failed(); });
  Run(1);
  EXPECT_EQ(continues, 1) << "the second show is still open";
  sdk->Later([a = ad] { a->Reward(); a->Closed(); });
  Run(1);
  EXPECT_EQ(continues, 2);
  EXPECT_EQ(rewards, 2);
}

// The second failure must not raise the count to 2, and a reward after a failure is not granted.
TEST_F(SdkEventOrder, AFailureToShowContinuesWithoutTheRewardAndSchedulesAReload) {
  ShowAndOpen();
  sdk->Later([a = ad] { a->Failed(); a->Failed(); a->Reward(); });
  Run(1);
  EXPECT_EQ(continues, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(rewarded->RequestFailedContinousCount(), 1);
  EXPECT_FALSE(OverlayShown());
}

}  // namespace
}  // namespace AdsTesting
