// The victory screen's share button as the game builds it: the shared picture is the finished
// one with the game's watermark on it, copied into the Shared folder. Also writes what a player
// sees, for a person to look at: the victory screen with its share button, the more-games sheet
// and the reminders note, on the phone and the tablet.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/DownloadScene.h"
#include "app/EconomyScene.h"
#include "app/ServicesScene.h"
#include "game/victory/VictoryView.h"
#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "platform/share/ShareSheet.h"
#include "platform/widgets/Button.h"
#include "save/ProgressSaveData.h"
#include "services/notification/RequestNotificationPopup.h"
#include "services/share/OtherGames.h"
#include "services/share/ShareImageButton.h"
#include "shell/popups/PopupManager.h"
#include "tests/support/ScreensFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Platform::Files;
using Tovrin::Platform::ShareSheet;
namespace fs = std::filesystem;

class ShareScreens : public Testing::ScreensTest {
 protected:
  ShareScreens() : ScreensTest(std::string(QJ_SCREENSHOT_DIR) + "/share-") {}
  void SetUp() override {
    ScreensTest::SetUp();
    ShareSheet::Install(ShareSheet::CreateDesktop([] { return Files::PersistentDataPath() / "Shared"; }, false));
    engine->AddFrameHook([] { ShareSheet::Instance().Step(); });
    Node& root = BuildScreen();
    victory = &BuildVictoryView(root);
    AddVictoryDownloadButtons(*victory);
    AddVictoryShareButton(*victory);
    popups = &root.AddChild("Popups").AddComponent<PopupManager>();
    BuildServicesPopups(root, *popups);
    BuildLoadingVeil(root);
  }
  void TearDown() override {
    ScreensTest::TearDown();
    ShareSheet::Reset();
  }
  std::vector<fs::path> SharedPictures() const {
    return Tovrin::Testing::FilesIn(Files::PersistentDataPath() / "Shared", ".jpg");
  }
};

TEST_P(ShareScreens, TheVictoryShareButtonSharesTheWatermarkedPictureAndTheSheetsArePhotographed) {
  auto picture = Tovrin::Platform::Pictures::LoadFile(QJ_TEST_PICTURE);
  ASSERT_TRUE(picture);
  auto progress = std::make_shared<ProgressSaveData>(std::string("calla_lily"), 6);
  progress->SolvedPieceCount = 36;
  progress->CompletionTime = 425;
  ShowVictory(progress, Texture::FromPixels(*picture));
  Run(2.5f);
  SaveShot("victory");

  auto* share = victory->node().Find("Picture/ShareButton")->GetComponent<ShareImageButton>();
  share->button->onClick.Invoke();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((share->IsSharing() || SharedPictures().empty()) && std::chrono::steady_clock::now() < deadline) {
    engine->Step(0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const auto shared = SharedPictures();
  ASSERT_EQ(shared.size(), 1u);
  auto sent = Tovrin::Platform::Pictures::LoadFile(shared[0]);
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->width, 1024);
  ASSERT_EQ(sent->height, 1024);
  // The watermark lies on the lower right, 30 rows up; the opposite corner is the picture's own.
  auto difference = [&](int x0, int y0) {
    long total = 0;
    for (int y = y0; y < y0 + 64; ++y)
      for (int x = x0; x < x0 + 200; ++x) {
        const auto a = sent->At(x, y), b = picture->At(x, y);
        total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    return total / (64 * 200 * 3.0);
  };
  EXPECT_LT(difference(20, 900), 3.0) << "away from the watermark the picture is as finished";
  EXPECT_GT(difference(800, 40), 6.0) << "the watermark is on the shared picture";
  EXPECT_FALSE(fs::exists(Files::TemporaryCachePath() / "shared image.jpg"));

  Run(1);
  OtherGamesPopup::Instance()->Open();
  Run(0.8f);
  SaveShot("other-games");
  OtherGamesPopup::Instance()->Close();
  Run(0.6f);
  popups->RequestNotificationPopup()->Open();
  Run(0.8f);
  SaveShot("permission");
}

INSTANTIATE_TEST_SUITE_P(Devices, ShareScreens, Testing::ScreensDevices(), Testing::ScreensTestName);

// The more-games sheet keeps its Close above the home indicator. At 270 pixels wide a unit is a
// quarter pixel: the 40 px inset is 160 units, and Close ends 70 units over it.
class OtherGamesSheet : public ShareScreens {};

TEST_P(OtherGamesSheet, ItsCloseKeepsAboveTheHomeIndicator) {
  const bool inset = std::string(GetParam()).find("safe=") != std::string::npos;
  OtherGamesPopup::Instance()->Open();
  Run(1.5f);
  Node* close = OtherGamesPopup::Instance()->node().Find("Popup/Sheet/Close");
  ASSERT_TRUE(close);
  EXPECT_NEAR(close->WorldCorners()[0].y, inset ? (160 + 70) / 4.0f : 70 / 4.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Insets, OtherGamesSheet, ::testing::Values("270x600@100,safe=30,0,40,0", "270x600@100"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Notched" : "Plain"); });

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
