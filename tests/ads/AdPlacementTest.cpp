// The ad placements on the desktop demo network, stepped frame by frame: first loads, units,
// retry delays, and the continue callback of a show request in every outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/RewardedFormatPlacement.h"
#include "platform/ads/DemoAdView.h"
#include "platform/services/DeviceInfo.h"
#include "platform/widgets/Button.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/LogCapture.h"

namespace AdsTesting {
namespace {

// Drives the placements against a simulated network on a manual clock and checks what a caller and
// the network can observe. The usual path is to install the network, build the owner, wait for a
// load, ask for a show with an Outcome's callbacks, tap the ad view, and then compare counters and
// elapsed game time. Time moves only when a test steps the engine, so a delay is the difference
// between two GameTime readings. Tolerances are written in frames of kDt, because an event can be
// noticed only at a step.
constexpr const char* kRewardedTestUnit = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kInterstitialTestUnit = "ca-app-pub-3940256099942544/5354046379";

// Every load request the network receives: when (game time) and for which unit.
struct LoadLog {
  struct Entry {
    double time;
    std::string unit;
  };
  std::vector<Entry> entries;
  // Number of loads already recorded. A test can set it to the network's current count beforehand
  // to keep earlier loads out of the log.
  int seen = 0;
  // Call it after every step: an entry gets the time of the poll, not of the request, and the
  // network offers just its latest unit. Two requests between polls would give two entries with
  // the same time and unit.
  void Poll(const DemoAdNetwork& network) {
    while (seen < network.LoadCount()) {
      ++seen;
      entries.push_back({Time::GameTime(), network.LastRequestedUnit()});
    }
  }
};

// Counts the callbacks of one show request. The returned functions hold a pointer to this object,
// so it must keep its address and outlive the request. Each request gets its own Outcome, so a
// callback delivered to the wrong caller shows up in the counters.
struct Outcome {
  int continues = 0;
  int rewards = 0;
  // The sequence of calls, since the two counters alone cannot tell whether the reward came before
  // the continue.
  std::vector<std::string> order;
  std::function<void()> Earned() {
    return [this] { ++rewards; order.push_back("reward"); };
  }
  std::function<void()> Continue() {
    return [this] { ++continues; order.push_back("continue"); };
  }
};

// Both placements are built here, so the log must hold one load of each and the order of entries
// tells them apart: rewarded at 20 s, interstitial at 30 s.
TEST_F(AdsTest, FirstLoadsComeTwentyAndThirtySecondsAfterInitialisationWithTheTestUnits) {
  DemoAdNetwork& network = InstallDemo(Settings(1, 0));
  AdmobManager& owner = BuildOwner();
  auto* rewarded = owner.GetAdPlacement<RewardedAdPlacement>();
  ASSERT_NE(rewarded, nullptr);
  ASSERT_NE(owner.GetAdPlacement<RewardedInterstitialAdPlacement>(), nullptr);
  EXPECT_EQ(AdmobManager::Instance(), &owner);

  // Until the first rewarded ad has loaded, a show request continues at once, inside the call.
  Outcome early;
  // One step is enough for the network to report itself initialised, and that moment is the zero
  // point for both delays below.
  engine->Step(kDt);
  ASSERT_TRUE(network.IsInitialized());
  const double initialised = Time::GameTime();
  rewarded->ShowAd(early.Earned(), early.Continue(), 1.0f);
  EXPECT_EQ(early.continues, 1);

  LoadLog loads;
  // 35 s is 700 frames: past the second first load at 30 s, and early enough that a third entry
  // would mean an unexpected extra request.
  for (int i = 0; i < static_cast<int>(35 / kDt); ++i) {
    engine->Step(kDt);
    loads.Poll(network);
  }
  ASSERT_EQ(loads.entries.size(), 2u);
  EXPECT_NEAR(loads.entries[0].time - initialised, 20, 2.5 * kDt);
  EXPECT_EQ(loads.entries[0].unit, kRewardedTestUnit);
  EXPECT_NEAR(loads.entries[1].time - initialised, 30, 2.5 * kDt);
  EXPECT_EQ(loads.entries[1].unit, kInterstitialTestUnit);
  EXPECT_TRUE(rewarded->IsAdAvailable());
  EXPECT_TRUE(owner.GetAdPlacement<RewardedInterstitialAdPlacement>()->IsAdAvailable());
  // The early request stays without a reward even though an ad has loaded since; it is not kept
  // waiting for one.
  EXPECT_EQ(early.rewards, 0);
}

// The four cases run on one network, each with a new owner. A unit id of its own on the placement
// makes it visible which of the two ids was chosen.
TEST_F(AdsTest, TheTestUnitIsLoadedOnlyWhenForcedOrForAListedDevice) {
  DemoAdNetwork& network = InstallDemo(Settings(1, 0));
  // Read at run time because the id depends on the machine. The second case puts it behind another
  // id, so matching only the first list entry would fail.
  const std::string thisDevice = Tovrin::Platform::Services::Device().UniqueIdentifier();
  struct Case {
    bool force;
    std::vector<std::string> devices;
    std::string expectedUnit;
  };
  const Case cases[] = {
      {true, {}, kRewardedTestUnit},
      {false, {"someone-else", thisDevice}, kRewardedTestUnit},
      {false, {"someone-else"}, "real-rewarded-unit"},
      {false, {}, "real-rewarded-unit"},
  };
  for (const Case& c : cases) {
    Node& ownerNode = engine->Root().AddChild("AdmobManager");
    // The node stays inactive while the components are added and filled in, so they are activated
    // with the case's values and not with their defaults.
    ownerNode.SetActive(false);
    auto& manager = ownerNode.AddComponent<AdmobManager>();
    manager._forceTestAd = c.force;
    manager.testDevices = c.devices;
    auto& placement = ownerNode.AddComponent<RewardedAdPlacement>();
    placement.adUnit_Android = "real-rewarded-unit";
    placement.delayFirstRequestCall = 0.5f;
    ownerNode.SetActive(true);
    // Loads of earlier cases are still in the network's count, so the wait is for an increase over
    // this value.
    const int before = network.LoadCount();
    ASSERT_TRUE(RunUntil([&] { return network.LoadCount() > before; }, 5));
    EXPECT_EQ(network.LastRequestedUnit(), c.expectedUnit) << "forced " << c.force << ", " << c.devices.size() << " devices";
    ownerNode.Destroy();
    // Gives the destroyed owner a frame to go before the next case builds another one.
    engine->Step(kDt);
  }
}

// The expected delay is 20 s plus 5 s for each failure in a row: 25 s after the first, 70 s after
// the tenth, and no longer after that.
TEST_F(AdsTest, FailedLoadsAreRetriedAfterTwentyFiveSecondsGrowingByFiveUpToSeventy) {
  DemoAdNetwork& network = InstallDemo(Settings(0, 0));  // no fill, answered at once
  AdmobManager& owner = BuildOwner(true, false);
  auto* rewarded = owner.GetAdPlacement<RewardedAdPlacement>();
  LoadLog loads;
  // The twelve gaps add up to 615 s, and the first load comes 20 s after initialisation, so the
  // thirteenth request falls at about 635 s, just inside the 640 s.
  for (int i = 0; i < static_cast<int>(640 / kDt); ++i) {
    engine->Step(kDt);
    loads.Poll(network);
  }
  const double expectedGaps[] = {25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 70, 70};
  ASSERT_GE(loads.entries.size(), std::size(expectedGaps) + 1);
  for (size_t i = 0; i < std::size(expectedGaps); ++i)
    EXPECT_NEAR(loads.entries[i + 1].time - loads.entries[i].time, expectedGaps[i], 2.5 * kDt) << "after failure " << i + 1;
  // At least thirteen loads have failed by now, so a count of 10 shows that the counter itself
  // stops there, not just the delay derived from it.
  EXPECT_EQ(rewarded->RequestFailedContinousCount(), 10);
  EXPECT_FALSE(rewarded->IsAdAvailable());
}

// --- one show request, each way it can end ---

struct ShowCase {
  const char* name;
  DemoAdSettings settings;
  // Applied after the load and just before the show, so the offline case has an ad ready and still
  // must not show it.
  bool online = true;
  bool loadFirst = true;
  bool failShows = false;  // the network is told to fail shows once the ad is loaded
  // What the simulated player does once the ad view is up; Nothing suits the cases in which no
  // view is expected.
  enum class Player { WatchesAndCloses, Skips, Nothing } player = Player::Nothing;
  int rewards = 0;
  bool adShown = false;
};

class ShowOutcome : public AdsTest, public ::testing::WithParamInterface<ShowCase> {};

// One body for all endings: the case says how the request goes, and the checks at the end are the
// same apart from the expected rewards and whether a view was seen.
TEST_P(ShowOutcome, TheContinueCallbackRunsExactlyOnceAndTheOverlayCloses) {
  const ShowCase& c = GetParam();
  DemoAdNetwork& network = InstallDemo(c.settings);
  AdmobManager& owner = BuildOwner(true, false);
  auto* rewarded = owner.GetAdPlacement<RewardedAdPlacement>();
  // Shortens the wait for the first load. It is set before the first frame, which is when the
  // network finishes initialising.
  rewarded->delayFirstRequestCall = 1;
  engine->Step(kDt);
  if (c.loadFirst) ASSERT_TRUE(RunUntil([&] { return rewarded->IsAdAvailable(); }, 10));
  if (c.failShows) {
    // A copy with one field changed, so the load before and the show after differ in nothing but
    // the forced failure.
    DemoAdSettings failing = c.settings;
    failing.forcedFailure = DemoAdSettings::Failure::Show;
    network.SetSettings(failing);
  }
  Tovrin::Platform::Services::Http().SetReachable(c.online);

  Outcome outcome;
  bool sawAd = false;
  rewarded->ShowAd(outcome.Earned(), outcome.Continue(), 1.0f);
  // At most 240 passes, and none if the continue already ran inside ShowAd. A pass with a tap
  // takes three frames, since Tap steps the engine twice itself.
  for (int i = 0; i < static_cast<int>(12 / kDt) && outcome.continues == 0; ++i) {
    engine->Step(kDt);
    Node* view = AdView();
    if (!view) continue;
    sawAd = true;
    EXPECT_TRUE(OverlayShown()) << "the loading overlay stays up under the ad";
    Node* close = view->Find("Close");
    Node* skip = view->Find("Skip");
    // The player is compared first, so after a tap on Close the skip node, which may have gone
    // with the view, is not touched. Skip can be missing from a view and is checked for null;
    // Close is expected in each one.
    if (c.player == ShowCase::Player::WatchesAndCloses && close->ActiveSelf()) Tap(*close);
    if (c.player == ShowCase::Player::Skips && skip && skip->ActiveSelf()) Tap(*skip);
  }
  Run(2);  // late or repeated callbacks would show up here
  EXPECT_EQ(outcome.continues, 1);
  EXPECT_EQ(outcome.rewards, c.rewards);
  if (c.rewards) EXPECT_EQ(outcome.order, (std::vector<std::string>{"reward", "continue"}));
  EXPECT_EQ(sawAd, c.adShown);
  EXPECT_EQ(AdView(), nullptr);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(rewarded->IsShowing());
}

// The numbers in Settings are fill rate, load, show and skip seconds. In the early close, Skip can
// be tapped from 0.5 s of a 5 s ad, well before the reward is due. In NotAvailableYet the request
// comes one frame after the build, while the first load is still about a second away. The names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    EveryOutcome, ShowOutcome,
    ::testing::Values(
        ShowCase{"ShownAndRewarded", Settings(1, 0.5f, 2), true, true, false, ShowCase::Player::WatchesAndCloses, 1, true},
        ShowCase{"ShownAndClosedEarly", Settings(1, 0.5f, 5, 0.5f), true, true, false, ShowCase::Player::Skips, 0, true},
        ShowCase{"FailedToShow", Settings(1, 0.5f, 2), true, true, true, ShowCase::Player::WatchesAndCloses, 0, false},
        ShowCase{"NotAvailableYet", Settings(1, 0.5f, 2), true, false, false, ShowCase::Player::Nothing, 0, false},
        ShowCase{"Offline", Settings(1, 0.5f, 2), false, true, false, ShowCase::Player::Nothing, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The load itself succeeded, so the count of 1 can come only from the show. The next request then
// follows the same rule as after one failed load, 25 s.
TEST_F(AdsTest, AFailedShowCountsTowardsTheRetryDelay) {
  DemoAdNetwork& network = InstallDemo(Settings(1, 0));
  auto* rewarded = BuildOwner(true, false).GetAdPlacement<RewardedAdPlacement>();
  rewarded->delayFirstRequestCall = 1;
  ASSERT_TRUE(RunUntil([&] { return rewarded->IsAdAvailable(); }, 10));
  DemoAdSettings failing = network.Settings();
  failing.forcedFailure = DemoAdSettings::Failure::Show;
  network.SetSettings(failing);
  Outcome outcome;
  rewarded->ShowAd(outcome.Earned(), outcome.Continue(), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return outcome.continues == 1; }, 5));
  EXPECT_EQ(rewarded->RequestFailedContinousCount(), 1);
  const int loads = network.LoadCount();
  const double failedAt = Time::GameTime();
  ASSERT_TRUE(RunUntil([&] { return network.LoadCount() > loads; }, 40));
  EXPECT_NEAR(Time::GameTime() - failedAt, 25, 2.5 * kDt);
}

TEST_F(AdsTest, AShownAdIsReplacedFiveSecondsAfterItClosesAndTheFailureCountStartsAgain) {
  DemoAdNetwork& network = InstallDemo(Settings(0, 0, 1));
  auto* rewarded = BuildOwner(true, false).GetAdPlacement<RewardedAdPlacement>();
  rewarded->delayFirstRequestCall = 1;
  // The first load fails at about 1 s and the second about 25 s later. Two failures are built up
  // so that the return to 0 after the close can be seen.
  ASSERT_TRUE(RunUntil([&] { return rewarded->RequestFailedContinousCount() == 2; }, 80));
  DemoAdSettings filled = network.Settings();
  filled.fillRate = 1;
  // The new fill rate reaches the third request, due 30 s after the second failure; the 40 s limit
  // below leaves room for it.
  network.SetSettings(filled);
  ASSERT_TRUE(RunUntil([&] { return rewarded->IsAdAvailable(); }, 40));

  Outcome outcome;
  rewarded->ShowAd(outcome.Earned(), outcome.Continue(), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return AdView() && AdView()->Find("Close")->ActiveSelf(); }, 10));
  Tap(*AdView()->Find("Close"));
  engine->Step(kDt);  // the close is reported from the network's next step
  const int loads = network.LoadCount();
  const double closedAt = Time::GameTime();
  EXPECT_EQ(rewarded->RequestFailedContinousCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return network.LoadCount() > loads; }, 10));
  // One frame more tolerance than half a frame over two, because closedAt is read a step or so
  // after the close was reported.
  EXPECT_NEAR(Time::GameTime() - closedAt, 5, 3 * kDt);
  ASSERT_TRUE(RunUntil([&] { return rewarded->IsAdAvailable(); }, 1));
  EXPECT_EQ(outcome.continues, 1);
  EXPECT_EQ(outcome.rewards, 1);
}

// A loaded ad is kept until shown, but the network lets it be shown only for a while. Once it
// has expired, another is loaded after the retry delay of one failure (25 s), whether or not
// anybody asked to show it.
TEST_F(AdsTest, ALoadedAdThatExpiresUnshownIsReplacedAfterTheRetryDelay) {
  DemoAdSettings settings = Settings(1, 0);
  // 45 s lies between the placement's looks at 30 s and 60 s, so the expiry itself and its
  // discovery can be told apart.
  settings.expireSeconds = 45;
  DemoAdNetwork& network = InstallDemo(settings);
  auto* rewarded = BuildOwner(true, false).GetAdPlacement<RewardedAdPlacement>();
  rewarded->delayFirstRequestCall = 1;
  ASSERT_TRUE(RunUntil([&] { return rewarded->IsAdAvailable(); }, 10));
  const double loadedAt = Time::GameTime();
  LoadLog loads;
  // Leaves the load that has just been answered out of the log, so the single entry expected below
  // is the replacement.
  loads.seen = network.LoadCount();
  bool availableBeforeExpiry = false, availableAfterExpiry = false;
  while (Time::GameTime() - loadedAt < 100) {
    engine->Step(kDt);
    loads.Poll(network);
    const double age = Time::GameTime() - loadedAt;
    // Samples on either side of the 45 s. Asking IsAdAvailable must not itself start the retry
    // delay: a reload triggered by the question at 47 s would come near 72 s, not at 85 s.
    if (age > 43 && age < 44) availableBeforeExpiry = rewarded->IsAdAvailable();
    if (age > 47 && age < 48) availableAfterExpiry = rewarded->IsAdAvailable();
  }
  EXPECT_TRUE(availableBeforeExpiry);
  EXPECT_FALSE(availableAfterExpiry);
  // Asked every 30 s: still showable at 30, expired at 60, so the next load comes at 60 + 25.
  ASSERT_EQ(loads.entries.size(), 1u) << "the expired ad was never replaced";
  EXPECT_NEAR(loads.entries[0].time - loadedAt, 85, 3 * kDt);
  EXPECT_TRUE(rewarded->IsAdAvailable());
  // The expiry counted as one failure, and the successful reload did not clear it. In the test
  // above the count is back at 0 once an ad has been shown and closed.
  EXPECT_EQ(rewarded->RequestFailedContinousCount(), 1);
}

// A show request that finds the loaded ad expired continues at once without the reward, as
// with no ad at all, and the placement loads another: the next request shows it.
TEST_F(AdsTest, AShowRequestForAnExpiredAdContinuesAtOnceAndAnotherIsLoadedForTheNext) {
  DemoAdSettings settings = Settings(1, 0, 1);
  settings.expireSeconds = 10;
  DemoAdNetwork& network = InstallDemo(settings);
  auto* rewarded = BuildOwner(true, false).GetAdPlacement<RewardedAdPlacement>();
  rewarded->delayFirstRequestCall = 1;
  ASSERT_TRUE(RunUntil([&] { return rewarded->IsAdAvailable(); }, 10));
  Run(12);  // expired, and not yet seen by the 30 s look
  ASSERT_FALSE(rewarded->IsAdAvailable());

  Outcome expired;
  const int loadsBefore = network.LoadCount();
  rewarded->ShowAd(expired.Earned(), expired.Continue(), 1.0f);
  EXPECT_EQ(expired.continues, 1);
  EXPECT_FALSE(OverlayShown());
  const double askedAt = Time::GameTime();
  ASSERT_TRUE(RunUntil([&] { return network.LoadCount() > loadsBefore; }, 40)) << "no ad was loaded after the expiry";
  // The request itself has to start the delay. The 30 s look is still about 18 s away, so a reload
  // scheduled by it would come some 43 s after the request, beyond the 40 s limit.
  EXPECT_NEAR(Time::GameTime() - askedAt, 25, 3 * kDt);
  ASSERT_TRUE(RunUntil([&] { return rewarded->IsAdAvailable(); }, 1));

  Outcome next;
  rewarded->ShowAd(next.Earned(), next.Continue(), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return AdView() && AdView()->Find("Close")->ActiveSelf(); }, 5));
  Tap(*AdView()->Find("Close"));
  Run(1);
  EXPECT_EQ(next.continues, 1);
  EXPECT_EQ(next.rewards, 1);
  // Showing the next ad must not call the expired request's callbacks again or grant its reward.
  EXPECT_EQ(expired.continues + expired.rewards, 1);
}

// Two later requests hit the first at different stages, one while its 1 s delay runs and one while
// the ad is open. Neither may replace the stored callbacks.
TEST_F(AdsTest, ASecondShowWhileOneIsUnderWayContinuesAtOnceAndTheFirstKeepsItsCallbacks) {
  InstallDemo(Settings(1, 0, 2));
  auto* rewarded = BuildOwner(true, false).GetAdPlacement<RewardedAdPlacement>();
  rewarded->delayFirstRequestCall = 1;
  ASSERT_TRUE(RunUntil([&] { return rewarded->IsAdAvailable(); }, 10));

  Outcome first, duringDelay, whileOpen;
  rewarded->ShowAd(first.Earned(), first.Continue(), 1.0f);
  engine->Step(kDt);
  rewarded->ShowAd(duringDelay.Earned(), duringDelay.Continue(), 1.0f);
  EXPECT_EQ(duringDelay.continues, 1);
  ASSERT_TRUE(RunUntil([&] { return AdView() != nullptr; }, 3));
  rewarded->ShowAd(whileOpen.Earned(), whileOpen.Continue(), 1.0f);
  EXPECT_EQ(whileOpen.continues, 1);
  EXPECT_EQ(first.continues, 0);

  ASSERT_TRUE(RunUntil([&] { return AdView()->Find("Close")->ActiveSelf(); }, 5));
  Tap(*AdView()->Find("Close"));
  Run(2);
  EXPECT_EQ(first.continues, 1);
  EXPECT_EQ(first.rewards, 1);
  EXPECT_EQ(duringDelay.continues + whileOpen.continues, 2);
  EXPECT_EQ(duringDelay.rewards + whileOpen.rewards, 0);
  EXPECT_FALSE(OverlayShown());
}

TEST_F(AdsTest, TheDemoAdTakesEveryTouchMeantForTheGameBeneath) {
  Node& gameButton = engine->Root().AddChild("GameButton");
  // Puts the button behind its siblings, and stretching it over the whole parent means that a
  // touch passing through the ad anywhere would reach it.
  gameButton.SetSiblingIndex(0);
  gameButton.StretchToParent();
  gameButton.AddComponent<Image>();
  int clicks = 0;
  gameButton.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  InstallDemo(Settings(1, 0, 2));
  auto* rewarded = BuildOwner(true, false).GetAdPlacement<RewardedAdPlacement>();
  rewarded->delayFirstRequestCall = 1;
  ASSERT_TRUE(RunUntil([&] { return rewarded->IsAdAvailable(); }, 10));
  Outcome outcome;
  rewarded->ShowAd(outcome.Earned(), outcome.Continue(), 0.0f);
  ASSERT_TRUE(RunUntil([&] { return AdView() != nullptr; }, 3));
  // The card is tapped, not a control of the ad, so the view must still be there afterwards.
  Tap(*AdView()->Find("Card"));
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(AdView(), nullptr);
}

TEST_F(AdsTest, WithAdsSwitchedOffNothingIsEverAvailableAndEveryShowContinuesAtOnce) {
  AdsSdk::Install(AdsSdk::CreateInert());
  AdmobManager& owner = BuildOwner();
  // Longer than both first load delays, 20 s and 30 s, so a placement that was going to load would
  // have done so.
  Run(40);
  auto* rewarded = owner.GetAdPlacement<RewardedAdPlacement>();
  auto* interstitial = owner.GetAdPlacement<RewardedInterstitialAdPlacement>();
  EXPECT_FALSE(rewarded->IsAdAvailable());
  EXPECT_FALSE(interstitial->IsAdAvailable());
  Outcome a, b;
  rewarded->ShowAd(a.Earned(), a.Continue(), 1.0f);
  interstitial->ShowAd(b.Earned(), b.Continue());
  EXPECT_EQ(a.continues, 1);
  EXPECT_EQ(b.continues, 1);
  Run(3);
  EXPECT_EQ(a.continues + b.continues, 2);
  EXPECT_EQ(a.rewards + b.rewards, 0);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(AdView(), nullptr);
}

TEST_F(AdsTest, AContinueCallbackThatThrowsIsLoggedAndThePlacementCarriesOn) {
  AdsSdk::Install(AdsSdk::CreateInert());
  auto* rewarded = BuildOwner(true, false).GetAdPlacement<RewardedAdPlacement>();
  Tovrin::Testing::LogCapture log;
  // The inert SDK has no ad, so the callback runs, and throws, inside this call. An exception
  // leaving ShowAd would fail the test. The reward callback may be null.
  rewarded->ShowAd(nullptr, [] { throw std::runtime_error("caller broke"); }, 1.0f);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Error, "Catch Exception:"));
  Outcome next;
  // A second request that continues shows that the exception did not leave the placement stuck in
  // an unfinished show.
  rewarded->ShowAd(next.Earned(), next.Continue(), 1.0f);
  EXPECT_EQ(next.continues, 1);
}

}  // namespace
}  // namespace AdsTesting
