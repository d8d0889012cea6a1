// The victory coin reward: the coins of the completion are already in the wallet; the popup
// shows them, offers to triple them for a rewarded ad, and flies them into the wallet.
#include "economy/CoinText.h"
#include "economy/CoinsRewardPopup.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Button.h"
#include "tests/economy/EconomyFixture.h"

namespace EconomyTesting {
namespace {

struct Case {
  const char* name;
  bool adLoaded;  // an ad is ready when the popup opens
  bool pressTriple;
  float skip;  // the demo ad offers a skip (closed early, no reward) after this long; -1: none
  bool adGoneAtPress;
  int32_t wallet;  // after the flight
  int32_t named;   // the toast's amount
  int watchedEvents;
};

class CoinReward : public EconomyTest, public ::testing::WithParamInterface<Case> {
 protected:
  CoinsRewardPopup& Popup() { return *popups->CoinsRewardPopup(); }
  Button& Claim() { return *Popup().claimButton; }
  Button& Triple() { return *Popup().claimx3Button; }
  static bool Usable(Button& b) { return b.interactable() && CanvasGroup::AllowsInteraction(b.node()); }
  static float Alpha(Button& b) { return b.node().GetComponent<CanvasGroup>()->alpha; }
};

// A 30-coin completion with the wallet at 200 before the puzzle (the completion made it 230).
TEST_P(CoinReward, ClaimPaysOnceAndTriplingAddsTwiceTheRewardOnlyForAWatchedAd) {
  const Case& c = GetParam();
  InstallDemo(Settings(c.adLoaded ? 1.0 : 0.0, 0.5f, 2, c.skip));
  BuildOwner(true, false);
  SetWallet(230, 2);
  Run(21);  // the first rewarded ad is asked for 20 s after start-up
  g_coinPosts.clear();

  Popup().OpenCoinReward(30);
  EXPECT_EQ(Popup().coinText->text(), "200") << "the total before this reward";
  EXPECT_EQ(Popup().addText->text(), "+30");
  Run(1.3f);
  EXPECT_FALSE(Usable(Triple()));
  EXPECT_FALSE(Usable(Claim()));
  Run(0.2f);
  EXPECT_EQ(Usable(Triple()), c.adLoaded) << "the tripling is usable 1.4 s after opening, with an ad";
  if (!c.adLoaded) EXPECT_EQ(Alpha(Triple()), 0) << "and stays invisible without one";
  Run(c.adLoaded ? 1.5f : 0.1f);
  EXPECT_TRUE(Usable(Claim())) << (c.adLoaded ? "2.9 s" : "1.4 s") << " after opening";
  if (!c.adLoaded) {
    Run(5);
    EXPECT_FALSE(Usable(Triple()));
    EXPECT_EQ(Alpha(Triple()), 0);
  }

  if (c.pressTriple) {
    if (c.adGoneAtPress) Tovrin::Platform::Services::Http().SetReachable(false);
    Tap(Triple());
    if (c.skip >= 0) {
      ASSERT_TRUE(RunUntil([&] { return AdView() && AdView()->Find("Skip")->ActiveSelf(); }, 10));
      Tap(*AdView()->Find("Skip"));
    } else if (!c.adGoneAtPress) {
      WatchAd();
    }
  } else {
    Tap(Claim());
  }
  Tap(Claim());  // a second press while closing changes nothing
  EXPECT_EQ(SaveSystem::App().Coin, 230) << "the bonus is written 1 s after the continue, not at the reward";
  ASSERT_TRUE(RunUntil([&] { return !g_coinPosts.empty(); }, 3));
  ASSERT_EQ(g_coinPosts.size(), 1u);
  EXPECT_EQ(g_coinPosts[0].total, c.wallet);
  EXPECT_EQ(g_coinPosts[0].stored, c.wallet) << "saved before it is announced";
  ASSERT_TRUE(RunUntil([&] { return !Popup().node().ActiveSelf(); }, 8));
  EXPECT_EQ(Popup().coinText->text(), std::to_string(c.wallet)) << "counted up to the new total";
  EXPECT_EQ(ToastText(), "Coins received: " + std::to_string(c.named));
  EXPECT_EQ(Count("game_watch_ad_via_finish_game"), c.watchedEvents);
  Run(3);
  EXPECT_EQ(g_coinPosts.size(), 1u);
  EXPECT_EQ(Restarted().Coin, c.wallet);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CoinReward,
    ::testing::Values(Case{"PlainClaimWithAnAdReady", true, false, -1, false, 230, 30, 0},
                      Case{"TripledByAWatchedAd", true, true, -1, false, 290, 90, 1},
                      Case{"AdClosedBeforeItsReward", true, true, 0.5f, false, 230, 30, 0},
                      Case{"NoAdOnlyThePlainClaim", false, false, -1, false, 230, 30, 0},
                      Case{"AdGoneByThePress", true, true, -1, true, 230, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Without an ad at the opening the panel closes up over the tripling's band: on the 270-pixel-wide
// device (a quarter pixel a unit) the 900 x 1040 panel sits about the centre, 1200 units up, its
// claim button's centre 104 units over its bottom edge; without the tripling the panel loses the
// button's 140 units and the 26 under it, and the claim button takes the tripling's top, 48 units
// under the amount.
TEST_F(EconomyTest, TheCoinPopupClosesUpWhereTheTriplingWouldBeWhenNoAdIsReady) {
  InstallDemo(Settings(1.0, 0.5f));
  BuildOwner(true, false);
  SetWallet(230, 2);
  CoinsRewardPopup& popup = *popups->CoinsRewardPopup();
  Node& panel = *popup.node().Find("Panel");
  Button& claim = *popup.claimButton;
  const auto box = [](const Node& n) {
    const auto c = n.WorldCorners();
    return std::array<float, 2>{c[0].y, c[1].y};  // bottom, top in pixels
  };
  struct Expect {
    bool adReady;
    float panelBottom, panelTop, claimBottom, claimTop, amountBottom;
  };
  for (const Expect& e : {Expect{false, 190.75f, 409.25f, 201.75f, 231.75f, 243.75f},
                          Expect{true, 170, 430, 181, 211, 264.5f}}) {
    if (e.adReady) Run(21);  // the first rewarded ad is asked for 20 s after start-up
    popup.OpenCoinReward(30);
    Run(3);
    EXPECT_NEAR(box(panel)[0], e.panelBottom, 0.01f) << e.adReady;
    EXPECT_NEAR(box(panel)[1], e.panelTop, 0.01f) << e.adReady;
    EXPECT_NEAR(box(claim.node())[0], e.claimBottom, 0.01f) << e.adReady;
    EXPECT_NEAR(box(claim.node())[1], e.claimTop, 0.01f) << e.adReady;
    EXPECT_NEAR(box(popup.addText->node())[0], e.amountBottom, 0.01f) << e.adReady;
    EXPECT_EQ(popup.claimx3Button->node().ActiveInHierarchy(), e.adReady);
    Tap(claim);
    ASSERT_TRUE(RunUntil([&] { return !popup.node().ActiveSelf(); }, 8));
  }
}

// The wallet counters follow every change: a count over a second, a second change during a count
// starting from the first one's target, and a hidden counter taking the total at once.
TEST_F(EconomyTest, CoinCountersCountToEachNewTotalAndAHiddenOneJumps) {
  SetWallet(200, 2);
  Node& shown = BuildCoinCounter(engine->Root(), "Shown", 100);
  Node& hidden = BuildCoinCounter(engine->Root(), "Hidden", 100);
  Run(0.1f);
  auto label = [](Node& n) { return n.Find("Total")->GetComponent<Text>()->text(); };
  EXPECT_EQ(label(shown), "200");
  hidden.SetActive(false);

  EventDispatcher::PostEvent(EventID::OnCoinUpdated, int32_t{300});
  Run(0.5f);
  const int mid = std::stoi(label(shown));
  EXPECT_GT(mid, 200);
  EXPECT_LT(mid, 300);
  EventDispatcher::PostEvent(EventID::OnCoinUpdated, int32_t{250});
  Run(0.05f);
  EXPECT_GE(std::stoi(label(shown)), 295) << "counts down from the previous target, 300";
  Run(1.0f);
  EXPECT_EQ(label(shown), "250");
  EXPECT_EQ(shown.Find("Total")->GetComponent<CoinText>()->Current(), 250);

  hidden.SetActive(true);
  EXPECT_EQ(label(hidden), "250") << "no count for a change it could not show";
}

}  // namespace
}  // namespace EconomyTesting
