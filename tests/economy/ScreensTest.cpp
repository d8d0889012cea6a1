// Writes what a player sees of the economy on a phone and a tablet, for a person to look at: the victory
// screen under its coin reward, the reward flying in, the hint popup, the coin popup, the
// countdown offer and the in-play offer. Each picture must show something besides the veil.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/AdmobManager.h"
#include "ads/RewardedAdPlacement.h"
#include "ads/RewardedInterstitialAdPlacement.h"
#include "app/EconomyScene.h"
#include "economy/CoinsRewardPopup.h"
#include "economy/GetCoinPopup.h"
#include "economy/GetHintPopup.h"
#include "economy/GetHintRewardedInterstitialPopup.h"
#include "economy/RequestEarnHintsWhenPlayingButton.h"
#include "game/board/BoardScene.h"
#include "game/board/GameplaceController.h"
#include "game/victory/VictoryView.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/engine/DeviceProfile.h"
#include "platform/engine/EngineCore.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Pictures.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "save/ProgressSaveData.h"
#include "save/SaveSystem.h"
#include "screens/lists/PuzzleObject.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"
#include "shell/language/LocalizedManager.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;

class EconomyScreens : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    DeviceScreenTypeChecker::Reset();  // each device is classed anew
    EngineOptions options;
    options.device = *Tovrin::DeviceProfile::Parse(GetParam());
    options.drawEveryFrame = false;
    engine = std::make_unique<EngineCore>(options);
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), Tovrin::Platform::Files::AssetsPath(), engine->Device());
    Tovrin::Platform::DemoAdSettings ads;
    ads.loadSeconds = 0.5f;
    ads.seed = 7;
    Tovrin::Platform::AdsSdk::Install(std::make_unique<Tovrin::Platform::DemoAdNetwork>(ads));
    engine->AddFrameHook([] { Tovrin::Platform::AdsSdk::Instance().Step(); });
    engine->AddFrameHook([] { Tovrin::Platform::Services::Http().Step(); });  // the tiles' pictures
    Node& root = engine->Root().AddChild("Screen");
    root.StretchToParent();
    root.AddComponent<Image>().color = Color::FromHex("#394150");
    root.AddComponent<LocalizedManager>().BindGameTexts();
    Node& owner = root.AddChild("AdmobManager");
    owner.SetActive(false);
    owner.AddComponent<Tovrin::Admob::AdmobManager>()._forceTestAd = true;
    owner.AddComponent<Tovrin::Admob::RewardedAdPlacement>();
    owner.AddComponent<Tovrin::Admob::RewardedInterstitialAdPlacement>();
    owner.SetActive(true);
    board = BuildBoardScene(root);
    victory = &BuildVictoryView(root);
    popups = &root.AddChild("Popups").AddComponent<PopupManager>();
    BuildEconomyPopups(root, *popups);
    SaveSystem::App().Coin = 230;
  }
  void TearDown() override {
    DeviceScreenTypeChecker::Reset();
    Tovrin::Platform::AdsSdk::Reset();
    engine.reset();
    SaveSystem::Reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    Tovrin::Platform::Services::Reset();
  }
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
  // Saves the frame and checks that it is not one flat colour.
  void Shot(const std::string& name) {
    auto pixels = engine->Screenshot();
    ASSERT_TRUE(pixels);
    const auto first = pixels->pixels.front();
    const bool varied = std::any_of(pixels->pixels.begin(), pixels->pixels.end(), [&](const auto& p) {
      return p.r != first.r || p.g != first.g || p.b != first.b;
    });
    EXPECT_TRUE(varied) << name;
    const std::string device = GetParam();
    const std::string file = std::string(QJ_SCREENSHOT_DIR) + "/economy-" + name + "-" +
                             (device.find("tablet") != std::string::npos ? "tablet" : "phone") + ".png";
    EXPECT_TRUE(engine->SaveScreenshot(file)) << file;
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

  Tovrin::Testing::TempFolder folder;
  std::unique_ptr<EngineCore> engine;
  BoardScene board;
  VictoryView* victory = nullptr;
  PopupManager* popups = nullptr;
};

TEST_P(EconomyScreens, EachScreenAndPopupIsDrawn) {
  Run(31);  // both ads are loaded by now
  TransferDictionary data;
  data.SetString(TransferKeys::PuzzleId, "calla_lily");
  auto progress = std::make_shared<ProgressSaveData>("calla_lily", 6);
  progress->CompletionTime = 425;
  data.SetRef(TransferKeys::Progress, progress);
  data.SetRef(TransferKeys::Texture, Texture::FromPixels(*Tovrin::Platform::Pictures::LoadFile(QJ_TEST_PICTURE)));
  data.SetInt(TransferKeys::Coin, 30);
  victory->node().SetActive(true);
  victory->OnViewTransferData(nullptr, &data);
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

INSTANTIATE_TEST_SUITE_P(Devices, EconomyScreens, ::testing::Values("540x1200@200", "tablet"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Phone" : "Tablet"); });

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
