// Writes what a player sees of the download, for a person to look at: the victory screen with
// its two download buttons, the download popup waiting for an ad and with one ready, and the
// two pictures it saves, with the watermark (free) and without it (for coins). Each screen
// must show something besides one flat colour.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/DownloadScene.h"
#include "app/EconomyScene.h"
#include "economy/RewardedAds.h"
#include "economy/download/DownloadImagePopup.h"
#include "economy/download/SaveTextureOnDevice.h"
#include "game/victory/VictoryView.h"
#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "platform/services/PicturesFolder.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "save/ProgressSaveData.h"
#include "save/SaveSystem.h"
#include "shell/popups/PopupManager.h"
#include "tests/support/ScreensFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
namespace fs = std::filesystem;

class DownloadScreens : public Testing::ScreensTest {
 protected:
  DownloadScreens() : ScreensTest(std::string(QJ_SCREENSHOT_DIR) + "/download-") {}
  void SetUp() override {
    ScreensTest::SetUp();
    InstallDemoAds();
    engine->AddFrameHook([] { Tovrin::Platform::Services::Pictures().Step(); });
    Node& root = BuildScreen(Color::FromHex("#394150"));
    Tovrin::Testing::BuildAdsOwner(root, true, false);
    victory = &BuildVictoryView(root);
    AddVictoryDownloadButtons(*victory);
    popups = &root.AddChild("Popups").AddComponent<PopupManager>();
    popup = &BuildDownloadImagePopup(root, *popups);
    BuildLoadingVeil(root);
    SaveSystem::App().Coin = 230;
  }
  // Runs until the save behind the overlay is over (its JPEG is made and written in real time),
  // then copies the saved picture beside the screenshots.
  void KeepSaved(const std::string& name) {
    const fs::path album = folder.Path() / "Pictures" / "Quirra Jigsaw";
    // The finished ones, not a write's partial file.
    auto pictures = [&] { return Tovrin::Testing::FilesIn(album, ".jpg"); };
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

  DownloadImagePopup* popup = nullptr;
};

TEST_P(DownloadScreens, TheVictoryButtonsThePopupAndBothSavedPictures) {
  auto progress = std::make_shared<ProgressSaveData>(std::string("calla_lily"), 6);
  progress->SolvedPieceCount = 36;
  progress->CompletionTime = 425;
  ASSERT_TRUE(SaveSystem::SavePuzzleProgress(progress));
  ShowVictory(progress, Texture::FromPixels(*Tovrin::Platform::Pictures::LoadFile(QJ_TEST_PICTURE)));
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

INSTANTIATE_TEST_SUITE_P(Devices, DownloadScreens, Testing::ScreensDevices(), Testing::ScreensTestName);

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
