// Writes what a player sees of the economy on a phone and a tablet, for a person to look at: the victory
// screen under its coin reward, the reward flying in, the hint popup, the coin popup, the
// countdown offer and the in-play offer. Each picture must show something besides the veil.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/EconomyScene.h"
#include "economy/CoinsRewardPopup.h"
#include "economy/GetCoinPopup.h"
#include "economy/GetHintPopup.h"
#include "economy/GetHintRewardedInterstitialPopup.h"
#include "economy/RequestEarnHintsWhenPlayingButton.h"
#include "game/board/BoardScene.h"
#include "game/board/GameplaceController.h"
#include "game/victory/VictoryView.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Pictures.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "save/ProgressSaveData.h"
#include "save/SaveSystem.h"
#include "screens/lists/PuzzleObject.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"
#include "tests/support/ScreensFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;

class EconomyScreens : public Testing::ScreensTest {
 protected:
  EconomyScreens() : ScreensTest(std::string(QJ_SCREENSHOT_DIR) + "/economy-") {}
  void SetUp() override {
    ScreensTest::SetUp();
    InstallDemoAds();
    engine->AddFrameHook([] { Tovrin::Platform::Services::Http().Step(); });  // the tiles' pictures
    Node& root = BuildScreen(Color::FromHex("#394150"));
    Tovrin::Testing::BuildAdsOwner(root, true, true);
    board = BuildBoardScene(root);
    victory = &BuildVictoryView(root);
    popups = &root.AddChild("Popups").AddComponent<PopupManager>();
    BuildEconomyPopups(root, *popups);
    SaveSystem::App().Coin = 230;
  }
  bool TilesShown() {
    Node* row = engine->Root().Find("Screen/VictoryView/OtherPuzzles/Content");
    if (!row || row->ChildCount() == 0) return false;
    for (size_t i = 0; i < row->ChildCount(); ++i)
      if (!row->Child(i).GetComponent<PuzzleObject>()->Picture()) return false;
    return true;
  }
  // The controls laid over the screen, not those that belong on the picture, must keep off it, off
  // the title and off each other: a button the picture covers cannot be seen nor tapped.
  void ExpectVictoryControlsClearOfThePicture() {
    Node& screen = victory->node();
    Node* picture = screen.Find("Picture");
    Node* title = screen.Find("Title");
    ASSERT_TRUE(picture && title);
    std::vector<Node*> controls = {victory->coinObj};
    Collect(screen, *picture, controls);
    ASSERT_GE(controls.size(), 3u) << "the back button, the wallet and the free coin pack";
    for (size_t i = 0; i < controls.size(); ++i) {
      EXPECT_FALSE(Overlap(*controls[i], *picture)) << controls[i]->Name() << " over the picture";
      EXPECT_FALSE(Overlap(*controls[i], *title)) << controls[i]->Name() << " over the title";
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(*controls[i], *controls[j])) << controls[i]->Name() << " over " << controls[j]->Name();
    }
  }
  static void Collect(Node& node, const Node& skip, std::vector<Node*>& out) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
      Node& child = node.Child(i);
      if (&child == &skip || !child.ActiveInHierarchy()) continue;
      if (child.GetComponent<Button>()) out.push_back(&child);
      else Collect(child, skip, out);
    }
  }
  static bool Overlap(const Node& a, const Node& b) {
    const auto box = [](const Node& n) {
      const auto c = n.WorldCorners();
      Vec2 lo = c[0], hi = c[0];
      for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      return std::pair{lo, hi};
    };
    const auto [alo, ahi] = box(a);
    const auto [blo, bhi] = box(b);
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
  }
  void CloseAll() {
    for (const char* name : {"GetHintPopup", "GetCoinPopup", "HintOffer", "CoinsRewardPopup"})
      engine->Root().Find(std::string("Screen/") + name)->SetActive(false);
  }

  BoardScene board;
};

TEST_P(EconomyScreens, EachScreenAndPopupIsDrawn) {
  Run(31);  // both ads are loaded by now
  auto progress = std::make_shared<ProgressSaveData>("calla_lily", 6);
  progress->CompletionTime = 425;
  ShowVictory(progress, Texture::FromPixels(*Tovrin::Platform::Pictures::LoadFile(QJ_TEST_PICTURE)));
  Run(4.5f);
  Shot("coin-reward");
  popups->CoinsRewardPopup()->claimButton->onClick.Invoke();
  Run(2.3f);
  Shot("coin-reward-flying");
  Run(4);
  // The other puzzles' pictures are decoded on workers, in real time.
  for (int i = 0; i < 400 && !TilesShown(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Run(0.05f);
  }
  Run(1);
  Shot("victory");
  ExpectVictoryControlsClearOfThePicture();

  popups->GetCoinPopup()->SetCoin(70);
  popups->GetCoinPopup()->Open();
  Run(1);
  Shot("get-coin");
  CloseAll();
  victory->node().SetActive(false);

  popups->GetHintPopup()->Open();
  Run(2.5f);
  Shot("get-hint");
  CloseAll();

  popups->GetHintRewardedInterstitialPopup()->SetPercent(42);
  popups->GetHintRewardedInterstitialPopup()->Open();
  Run(2);
  Shot("hint-offer");
  CloseAll();

  board.controller->SetIsPlaying(true);
  Node& play = engine->Root().Find("Screen")->AddChild("Play");
  play.StretchToParent();
  RequestEarnHintsWhenPlayingButton& offer = BuildEarnHintsButton(play);
  Run(0.1f);
  offer.counterToOpenButtonSeconds = 0.5f;
  offer.StartCounting();
  Run(4);
  ASSERT_TRUE(offer.IsOffered());
  Shot("in-play-offer");
}

INSTANTIATE_TEST_SUITE_P(Devices, EconomyScreens, Testing::ScreensDevices(), Testing::ScreensTestName);

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
