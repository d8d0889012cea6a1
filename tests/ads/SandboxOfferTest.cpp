// The mid-game hint offer of the sandbox, end to end on the demo ad network: after three
// minutes of slow play the next solved piece opens the countdown offer, its rewarded
// interstitial is watched and the 4 hints arrive in the saved app record.
#include <gtest/gtest.h>

#include "app/DeviceServices.h"
#include "app/Sandbox.h"
#include "game/board/GameplaceController.h"
#include "platform/engine/Random.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "tests/ads/AdsFixture.h"

namespace AdsTesting {
namespace {

using QuirraStudios::QuirraJigsawPuzzle::GameplaceController;
using QuirraStudios::QuirraJigsawPuzzle::SaveSystem;

class SandboxOffer : public AdsTest {
 protected:
  ~SandboxOffer() override { SaveSystem::Reset(); }
  GameplaceController& Start(DemoAdSettings settings) {
    SaveSystem::Reset();
    InstallDemo(settings);
    QuirraStudios::QuirraJigsawPuzzle::BuildAdsOwner(engine->Root());
    Random::InitState(3);
    EXPECT_TRUE(QuirraStudios::QuirraJigsawPuzzle::BuildSandbox(*engine, QJ_TEST_PICTURE, 6));
    auto* board = engine->FindObjectOfType<GameplaceController>(true);
    EXPECT_TRUE(RunUntil([&] { return board->IsPlaying(); }, 20));
    return *board;
  }
  // A hint places a piece; the completion check follows its landing.
  void SolveAPiece(GameplaceController& board) {
    ASSERT_TRUE(RunUntil([&] { return board.AutoCorrectAPiece(); }, 2));
    Run(1);
  }
  Node* Offer() const { return engine->Root().Find("Sandbox/HintOffer"); }
};

TEST_F(SandboxOffer, ASlowGameIsOfferedHintsForTheAdAndTheWatchedAdGrantsFour) {
  GameplaceController& board = Start(Settings(1, 0.5f, 2));
  Run(120);
  SolveAPiece(board);
  EXPECT_FALSE(Offer()->ActiveSelf()) << "not before three minutes of play";

  ASSERT_TRUE(RunUntil([&] { return board.SecondsFromStarting() > 181; }, 70));
  const int hintsBefore = SaveSystem::App().Hint;
  SolveAPiece(board);
  ASSERT_TRUE(Offer()->ActiveSelf());
  EXPECT_EQ(Offer()->Find("Panel/Reward")->GetComponent<Text>()->text(), "x4");

  // 5, 4 ... 0 a second each, then the ad under the loading overlay a second later.
  ASSERT_TRUE(RunUntil([&] { return AdView() != nullptr; }, 9));
  ASSERT_TRUE(RunUntil([&] { return AdView()->Find("Close")->ActiveSelf(); }, 5));
  Tap(*AdView()->Find("Close"));
  Run(1);
  EXPECT_EQ(SaveSystem::App().Hint, hintsBefore + 4);
  EXPECT_FALSE(Offer()->ActiveSelf()) << "the offer closes when the ad is over";

  // Once per load, even after three more minutes.
  Run(185);
  SolveAPiece(board);
  EXPECT_FALSE(Offer()->ActiveSelf());
}

TEST_F(SandboxOffer, WithAdsSwitchedOffTheOfferNeverOpens) {
  SaveSystem::Reset();
  AdsSdk::Install(AdsSdk::CreateInert());
  QuirraStudios::QuirraJigsawPuzzle::BuildAdsOwner(engine->Root());
  ASSERT_TRUE(QuirraStudios::QuirraJigsawPuzzle::BuildSandbox(*engine, QJ_TEST_PICTURE, 6));
  auto* board = engine->FindObjectOfType<GameplaceController>(true);
  ASSERT_TRUE(RunUntil([&] { return board->IsPlaying(); }, 20));
  ASSERT_TRUE(RunUntil([&] { return board->SecondsFromStarting() > 181; }, 200));
  SolveAPiece(*board);
  EXPECT_FALSE(Offer()->ActiveSelf());
}

}  // namespace
}  // namespace AdsTesting
