// Writes what a player sees of the download, for a person to look at: the victory screen with
// its two download buttons, the download popup waiting for an ad and with one ready, and the
// two pictures it saves, with the watermark (free) and without it (for coins). Each screen
// must show something besides one flat colour.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ads/AdmobManager.h"
#include "ads/RewardedAdPlacement.h"
#include "app/DownloadScene.h"
#include "app/EconomyScene.h"
#include "economy/RewardedAds.h"
#include "economy/download/DownloadImagePopup.h"
#include "economy/download/SaveTextureOnDevice.h"
#include "game/victory/VictoryView.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/engine/DeviceProfile.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "platform/services/PicturesFolder.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/ProgressSaveData.h"
#include "save/SaveSystem.h"
#include "shell/language/LocalizedManager.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/PopupManager.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
namespace fs = std::filesystem;

class DownloadScreens : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    EngineOptions options;
    options.device = *Tovrin::DeviceProfile::Parse(GetParam());
    options.drawEveryFrame = false;
    engine = std::make_unique<EngineCore>(options);
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), Tovrin::Platform::Files::AssetsPath(), engine->Device());
    Tovrin::Platform::DemoAdSettings ads;
    ads.loadSeconds = 0.5f;
    ads.seed = 7;
    Tovrin::Platform::AdsSdk::Install(std::make_unique<Tovrin::Platform::DemoAdNetwork>(ads));
    engine->AddFrameHook([] {
      Tovrin::Platform::AdsSdk::Instance().Step();
      Tovrin::Platform::Services::Pictures().Step();
    });
    Node& root = engine->Root().AddChild("Screen");
    root.StretchToParent();
    root.AddComponent<Image>().color = Color::FromHex("#394150");
    root.AddComponent<LocalizedManager>().BindGameTexts();
    Node& owner = root.AddChild("AdmobManager");
    owner.SetActive(false);
    owner.AddComponent<Tovrin::Admob::AdmobManager>()._forceTestAd = true;
    owner.AddComponent<Tovrin::Admob::RewardedAdPlacement>();
    owner.SetActive(true);
    victory = &BuildVictoryView(root);
    AddVictoryDownloadButtons(*victory);
    popups = &root.AddChild("Popups").AddComponent<PopupManager>();
    popup = &BuildDownloadImagePopup(root, *popups);
    Node& veil = root.AddChild("Loading");
    veil.StretchToParent();
    veil.AddComponent<Image>().color = Color{0.05f, 0.06f, 0.1f, 0.75f};
    popups->_loadingPopup = &veil.AddComponent<LoadingPopup>();
    veil.SetActive(false);
    SaveSystem::App().Coin = 230;
  }
  void TearDown() override {
    Tovrin::Platform::AdsSdk::Reset();
    engine.reset();
    SaveSystem::Reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    Tovrin::Platform::Services::Reset();
  }
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
  std::string Device() const { return std::string(GetParam()).find("tablet") != std::string::npos ? "tablet" : "phone"; }
  void Shot(const std::string& name) {
    auto pixels = engine->Screenshot();
    ASSERT_TRUE(pixels);
    const auto first = pixels->pixels.front();
    EXPECT_TRUE(std::any_of(pixels->pixels.begin(), pixels->pixels.end(), [&](const auto& p) {
      return p.r != first.r || p.g != first.g || p.b != first.b;
    })) << name;
    const std::string file = std::string(QJ_SCREENSHOT_DIR) + "/download-" + name + "-" + Device() + ".png";
    EXPECT_TRUE(engine->SaveScreenshot(file)) << file;
  }
  // Runs until the save behind the overlay is over (its JPEG is made and written in real time),
  // then copies the saved picture beside the screenshots.
  void KeepSaved(const std::string& name) {
    const fs::path album = folder.Path() / "Pictures" / "Quirra Jigsaw";
    auto pictures = [&] {  // the finished ones, not a write's partial file
      std::vector<fs::path> found;
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(album, ec))
        if (entry.path().extension() == ".jpg") found.push_back(entry.path());
      return found;
    };
    const auto before = pictures();
    for (int i = 0; i < 4000 && (popups->LoadingPopup()->node().ActiveSelf() || pictures().size() == before.size()); ++i) {
      engine->Step(0.05f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Run(1);
    fs::path newest;
    for (const auto& file : pictures())
      if (std::find(before.begin(), before.end(), file) == before.end()) newest = file;
    ASSERT_FALSE(newest.empty());
    fs::copy_file(newest, fs::path(QJ_SCREENSHOT_DIR) / ("download-saved-" + name + ".jpg"),
                  fs::copy_options::overwrite_existing);
    // The bottom-right corner at full size, where the watermark sits.
    auto saved = Tovrin::Platform::Pictures::LoadFile(newest);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width, 1024);
    Tovrin::PixelBuffer corner(384, 192);
    for (int y = 0; y < corner.height; ++y)
      for (int x = 0; x < corner.width; ++x) corner.At(x, y) = saved->At(1024 - corner.width + x, y);
    auto png = Tovrin::Platform::Pictures::EncodePng(corner);
    ASSERT_TRUE(png);
    EXPECT_TRUE(Tovrin::Platform::Files::WriteBytes(fs::path(QJ_SCREENSHOT_DIR) / ("download-saved-" + name + "-corner.png"), *png));
  }

  Tovrin::Testing::TempFolder folder;
  std::unique_ptr<EngineCore> engine;
  VictoryView* victory = nullptr;
  PopupManager* popups = nullptr;
  DownloadImagePopup* popup = nullptr;
};

TEST_P(DownloadScreens, TheVictoryButtonsThePopupAndBothSavedPictures) {
  auto progress = std::make_shared<ProgressSaveData>(std::string("calla_lily"), 6);
  progress->SolvedPieceCount = 36;
  progress->CompletionTime = 425;
  ASSERT_TRUE(SaveSystem::SavePuzzleProgress(progress));
  TransferDictionary data;
  data.SetString(TransferKeys::PuzzleId, "calla_lily");
  data.SetRef(TransferKeys::Progress, progress);
  data.SetRef(TransferKeys::Texture, Texture::FromPixels(*Tovrin::Platform::Pictures::LoadFile(QJ_TEST_PICTURE)));
  data.SetInt(TransferKeys::Coin, 30);
  victory->node().SetActive(true);
  victory->OnViewTransferData(nullptr, &data);
  Run(2.5f);
  Shot("victory");

  victory->download2Button->onClick.Invoke();
  Run(0.6f);
  ASSERT_TRUE(popup->node().ActiveSelf());
  Shot("popup-waiting");
  ASSERT_TRUE(engine->StepUntil([] { return IsRewardedAdAvailable(); }, 800, 0.05f));
  Run(1.1f);
  Shot("popup");

  popup->saveWithWatermarkButton->onClick.Invoke();
  KeepSaved("watermarked-" + Device());
  ASSERT_FALSE(popup->node().ActiveSelf()) << popup->IsBusy() << " " << popups->LoadingPopup()->node().ActiveSelf();

  victory->downloadButton->onClick.Invoke();
  Run(0.6f);
  popup->useCoinButton->onClick.Invoke();
  KeepSaved("full-" + Device());
  EXPECT_FALSE(victory->download2Button->node().ActiveSelf()) << "hidden once the watermark is removed";
  Run(3);
  Shot("victory-after-removal");
}

INSTANTIATE_TEST_SUITE_P(Devices, DownloadScreens, ::testing::Values("540x1200@200", "tablet"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Phone" : "Tablet"); });

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
