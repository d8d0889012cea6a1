// The ways to earn hints and coins: the hint popup (an ad or 45 coins), the coin popup behind
// the free coin pack, the countdown offer and the in-play offer; each grant saved before it is
// announced.
#include "economy/FreeCoinPack.h"
#include "economy/GetCoinPopup.h"
#include "economy/GetHintPopup.h"
#include "economy/GetHintRewardedInterstitialPopup.h"
#include "economy/RequestEarnHintsWhenPlayingButton.h"
#include "game/board/BoardScene.h"
#include "game/board/GameplaceController.h"
#include "platform/widgets/Button.h"
#include "tests/economy/EconomyFixture.h"
#include "economy/RewardedAds.h"
#include "economy/Wallet.h"
#include "tests/support/LogCapture.h"

namespace EconomyTesting {
namespace {

bool Usable(Button& b) { return b.interactable() && CanvasGroup::AllowsInteraction(b.node()); }

// Paying: 44 coins is not enough and changes nothing; 45 leaves 0 coins and 3 more hints.
TEST_F(EconomyTest, HintsForCoinsNeverChargeWithoutGivingNorGoBelowZero) {
  InstallDemo(Settings(0, 0.5f));
  BuildOwner(true, false);
  GetHintPopup& popup = *popups->GetHintPopup();
  struct Case {
    int32_t coins;
    int32_t coinsAfter, hintsAfter;
    const char* toast;
  };
  for (const Case& c : {Case{44, 44, 0, "Not enough coins"}, Case{45, 0, 3, "Hints received: 3"}}) {
    SCOPED_TRACE(c.coins);
    SetWallet(c.coins, 0);
    g_coinPosts.clear();
    g_hintPosts.clear();
    popup.Open();
    Run(0.5f);
    EXPECT_EQ(popup.coinConsumeText->text(), "45");
    Tap(*popup.coinButton);
    EXPECT_EQ(ToastText(), c.toast);
    Run(0.5f);
    EXPECT_FALSE(popup.node().ActiveSelf()) << "closes either way";
    EXPECT_EQ(Restarted().Coin, c.coinsAfter);
    EXPECT_EQ(SaveSystem::App().Hint, c.hintsAfter);
    if (c.coinsAfter == c.coins) {
      EXPECT_TRUE(g_coinPosts.empty());
      EXPECT_TRUE(g_hintPosts.empty());
    } else {
      ASSERT_EQ(g_coinPosts.size(), 1u);
      ASSERT_EQ(g_hintPosts.size(), 1u);
      EXPECT_EQ(g_coinPosts[0].stored, 0);
      EXPECT_EQ(g_hintPosts[0].stored, 3);
    }
    Run(3);
  }
  EXPECT_TRUE(events.empty()) << "paying with coins logs no event";
}

// The ad button waits for an ad ("Please wait", no shine), is usable within 2 s of one being
// ready, and the watched ad gives 3 hints, once, and closes the popup.
TEST_F(EconomyTest, HintPopupAdButtonWaitsForAnAdAndTheWatchedAdGivesThreeHints) {
  InstallDemo(Settings(1, 0.5f));
  BuildOwner(true, false);
  SetWallet(10, 0);
  GetHintPopup& popup = *popups->GetHintPopup();
  popup.Open();
  Run(1);
  EXPECT_FALSE(Usable(*popup.watchadButton));
  EXPECT_FALSE(popup.uiShiny->ActiveSelf());
  EXPECT_EQ(popup.watchadText->target->text(), "Please wait");
  ASSERT_TRUE(RunUntil([&] { return IsRewardedAdAvailable(); }, 30));
  Run(2.05f);
  EXPECT_TRUE(Usable(*popup.watchadButton));
  EXPECT_TRUE(popup.uiShiny->ActiveSelf());
  EXPECT_EQ(popup.watchadText->target->text(), "Watch ad");

  Tap(*popup.watchadButton);
  Tap(*popup.watchadButton);  // a second press asks for nothing more
  WatchAd();
  ASSERT_TRUE(RunUntil([&] { return !popup.node().ActiveSelf(); }, 3));
  EXPECT_EQ(Restarted().Hint, 3);
  ASSERT_EQ(g_hintPosts.size(), 1u);
  EXPECT_EQ(g_hintPosts[0].total, 3);
  EXPECT_EQ(g_hintPosts[0].stored, 3);
  EXPECT_EQ(Count("game_watch_ad_via_request_hint_popup"), 1);
  EXPECT_EQ(SaveSystem::App().Coin, 10);
}

// With ads off the hint popup's ad button never becomes usable; coins still buy hints.
TEST_F(EconomyTest, WithAdsOffOnlyCoinsBuyHints) {
  AdsSdk::Install(AdsSdk::CreateInert());
  BuildOwner(true, true);
  SetWallet(100, 0);
  GetHintPopup& popup = *popups->GetHintPopup();
  popup.Open();
  Run(40);
  EXPECT_FALSE(Usable(*popup.watchadButton));
  Tap(*popup.coinButton);
  EXPECT_EQ(Restarted().Coin, 55);
  EXPECT_EQ(SaveSystem::App().Hint, 3);
}

// The free coin pack waits for an ad, opens the coin popup with 70, and the watched ad pays 70.
// The coin popup with an amount of 0 does nothing, even with an ad ready.
TEST_F(EconomyTest, FreeCoinPackPaysSeventyForAWatchedAdAndZeroAsksForNothing) {
  InstallDemo(Settings(1, 0.5f));
  BuildOwner(true, false);
  SetWallet(5, 2);
  FreeCoinPack& pack = BuildFreeCoinPack(engine->Root());
  Run(1);
  EXPECT_FALSE(Usable(*pack.getButton));
  EXPECT_EQ(pack.buttonText->target->text(), "Please wait");
  ASSERT_TRUE(RunUntil([&] { return Usable(*pack.getButton); }, 30));
  EXPECT_EQ(pack.buttonText->target->text(), "Free");

  GetCoinPopup& popup = *popups->GetCoinPopup();
  popup.Open();
  popup.SetCoin(0);
  Run(0.5f);
  popup.WatchAd();
  Run(2);
  EXPECT_EQ(AdView(), nullptr) << "no ad for nothing";
  popup.Close();
  Run(0.5f);

  Tap(*pack.getButton);
  Run(0.5f);
  ASSERT_TRUE(popup.node().ActiveSelf());
  EXPECT_EQ(popup.localizedString->target->text(), "Watch a short video and get 70 coins.");
  Tap(*popup.watchAdButton);
  WatchAd();
  ASSERT_TRUE(RunUntil([&] { return !popup.node().ActiveSelf(); }, 3));
  EXPECT_EQ(Restarted().Coin, 75);
  ASSERT_EQ(g_coinPosts.size(), 1u);
  EXPECT_EQ(g_coinPosts[0].stored, 75);
  EXPECT_EQ(ToastText(), "Coins received: 70");
  EXPECT_EQ(Count("game_watch_ad_via_request_coin_popup"), 1);
}

// The countdown offer shows 5 … 0 a second each and asks for its ad 6 s after opening; the
// watched ad gives 4 hints and closes it. "No, thanks" closes it without an ad.
TEST_F(EconomyTest, CountdownOfferAsksForItsAdAfterSixSecondsAndGivesFourHints) {
  InstallDemo(Settings(1, 0.5f));
  BuildOwner(false, true);
  SetWallet(0, 1);
  ASSERT_TRUE(RunUntil([&] { return RewardedInterstitialAd()->IsAdAvailable(); }, 40));
  GetHintRewardedInterstitialPopup& popup = *popups->GetHintRewardedInterstitialPopup();
  popup.SetPercent(42);
  popup.Open();
  Run(0.1f);
  EXPECT_EQ(popup.titleText->target->text(), "You have solved 42%!");
  EXPECT_EQ(popup.addText->text(), "x4");
  EXPECT_EQ(popup.videoStartInText->target->text(), "The video starts in 5");
  Run(5.2f);
  EXPECT_EQ(popup.videoStartInText->target->text(), "The video starts in 0");
  EXPECT_FALSE(OverlayShown()) << "not yet asked for";
  Run(0.8f);
  EXPECT_TRUE(OverlayShown()) << "asked for 6 s after opening";
  WatchAd();
  ASSERT_TRUE(RunUntil([&] { return !popup.node().ActiveSelf(); }, 3));
  EXPECT_EQ(Restarted().Hint, 5);
  ASSERT_EQ(g_hintPosts.size(), 1u);
  EXPECT_EQ(g_hintPosts[0].stored, 5);
  EXPECT_EQ(ToastText(), "Hints received: 4");
  EXPECT_TRUE(events.empty()) << "the countdown's reward logs no event";

  popup.Open();
  Run(2);
  Tap(*popup.noThanksButton);
  Run(8);
  EXPECT_FALSE(popup.node().ActiveSelf());
  EXPECT_EQ(AdView(), nullptr);
  EXPECT_EQ(SaveSystem::App().Hint, 5);
}

// The in-play offer: 60 s after set-up with no ad, nothing; once an ad is ready it shows within
// 3 s, stays 15 s, and does not come back for that board. A new set-up offers again, and the
// watched ad gives 4 hints once.
TEST_F(EconomyTest, InPlayOfferWaitsForAnAdStaysFifteenSecondsAndComesOncePerBoard) {
  DemoAdNetwork& network = InstallDemo(Settings(0, 0.5f));
  BuildOwner(true, false);
  SetWallet(0, 0);
  BoardScene board = BuildBoardScene(engine->Root());
  board.controller->SetIsPlaying(true);
  RequestEarnHintsWhenPlayingButton& offer = BuildEarnHintsButton(engine->Root());
  Run(0.1f);
  offer.StartCounting();
  Run(75);
  EXPECT_FALSE(offer.IsOffered()) << "no ad, no offer";
  DemoAdSettings filling = Settings(1, 0.5f);
  filling.seed = 7;
  network.SetSettings(filling);
  ASSERT_TRUE(RunUntil([&] { return IsRewardedAdAvailable(); }, 90));
  ASSERT_TRUE(RunUntil([&] { return offer.IsOffered(); }, 3.05f)) << "within 3 s of the ad";
  EXPECT_EQ(offer.addText->text(), "+4");
  Run(7.5f);
  EXPECT_NEAR(offer.fillCounter->fillAmount, 0.5f, 0.02f);
  Run(7.6f);
  EXPECT_FALSE(offer.IsOffered()) << "gone after 15 s";
  Run(60);
  EXPECT_FALSE(offer.IsOffered()) << "once per board set-up";

  offer.StartCounting();
  Run(59);
  EXPECT_FALSE(offer.IsOffered());
  ASSERT_TRUE(RunUntil([&] { return offer.IsOffered(); }, 4));
  Tap(*offer.button);
  WatchAd();
  ASSERT_TRUE(RunUntil([&] { return !offer.IsOffered(); }, 3));
  EXPECT_EQ(Restarted().Hint, 4);
  EXPECT_EQ(Count("game_watch_ad_via_bonus_ingameplay"), 1);
  offer.StopCounting();
  Run(70);
  EXPECT_FALSE(offer.IsOffered());
}

// A press with no ad leaves the offer running and logs why.
TEST_F(EconomyTest, InPlayOfferPressWithoutAnAdKeepsTheOffer) {
  InstallDemo(Settings(1, 0.5f));
  BuildOwner(true, false);
  BoardScene board = BuildBoardScene(engine->Root());
  board.controller->SetIsPlaying(true);
  RequestEarnHintsWhenPlayingButton& offer = BuildEarnHintsButton(engine->Root());
  Run(0.1f);
  offer.StartCounting();
  ASSERT_TRUE(RunUntil([&] { return offer.IsOffered(); }, 70));
  Tovrin::Platform::Services::Http().SetReachable(false);
  Tovrin::Testing::LogCapture log;
  Tap(*offer.button);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Info, "khong co quang cao sao van bam dc"));
  Run(1);
  EXPECT_TRUE(offer.IsOffered());
  EXPECT_LT(offer.fillCounter->fillAmount, 0.95f) << "the ring goes on draining";
}

// Two rewards in one frame each count once, and each is on disk before its event.
TEST_F(EconomyTest, TwoRewardsInOneFrameEachCountOnce) {
  SetWallet(10, 1);
  Wallet::GrantHints(3, nullptr);
  Wallet::GrantCoins(70, nullptr);
  Wallet::GrantHints(4, nullptr);
  ASSERT_EQ(g_hintPosts.size(), 2u);
  EXPECT_EQ(g_hintPosts[0].total, 4);
  EXPECT_EQ(g_hintPosts[0].stored, 4);
  EXPECT_EQ(g_hintPosts[1].total, 8);
  EXPECT_EQ(g_hintPosts[1].stored, 8);
  ASSERT_EQ(g_coinPosts.size(), 1u);
  EXPECT_EQ(g_coinPosts[0].stored, 80);
  const AppSaveData app = Restarted();
  EXPECT_EQ(app.Hint, 8);
  EXPECT_EQ(app.Coin, 80);
}

}  // namespace
}  // namespace EconomyTesting
