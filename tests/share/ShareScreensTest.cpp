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
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "platform/services/Services.h"
#include "platform/share/ShareSheet.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/ProgressSaveData.h"
#include "save/SaveSystem.h"
#include "services/notification/RequestNotificationPopup.h"
#include "services/share/OtherGames.h"
#include "services/share/ShareImageButton.h"
#include "shell/language/LocalizedManager.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/PopupManager.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Platform::Files;
using Tovrin::Platform::ShareSheet;
namespace fs = std::filesystem;

class ShareScreens : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    EngineOptions options;
    options.device = *Tovrin::DeviceProfile::Parse(GetParam());
    options.drawEveryFrame = false;
    engine = std::make_unique<EngineCore>(options);
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), Files::AssetsPath(), engine->Device());
    ShareSheet::Install(ShareSheet::CreateDesktop([] { return Files::PersistentDataPath() / "Shared"; }, false));
    engine->AddFrameHook([] { ShareSheet::Instance().Step(); });
    Node& root = engine->Root().AddChild("Screen");
    root.StretchToParent();
    root.AddComponent<LocalizedManager>().BindGameTexts();
    victory = &BuildVictoryView(root);
    AddVictoryDownloadButtons(*victory);
    AddVictoryShareButton(*victory);
    popups = &root.AddChild("Popups").AddComponent<PopupManager>();
    BuildServicesPopups(root, *popups);
    Node& veil = root.AddChild("Loading");
    veil.StretchToParent();
    veil.AddComponent<Image>().color = Color{0.05f, 0.06f, 0.1f, 0.75f};
    popups->_loadingPopup = &veil.AddComponent<LoadingPopup>();
    veil.SetActive(false);
  }
  void TearDown() override {
    engine.reset();
    ShareSheet::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    Tovrin::Platform::Services::Reset();
  }
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
  std::string Device() const { return std::string(GetParam()).find("tablet") != std::string::npos ? "tablet" : "phone"; }
  void Shot(const std::string& name) {
    const std::string file = std::string(QJ_SCREENSHOT_DIR) + "/share-" + name + "-" + Device() + ".png";
    EXPECT_TRUE(engine->SaveScreenshot(file)) << file;
  }
  std::vector<fs::path> SharedPictures() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Files::PersistentDataPath() / "Shared", ec))
      if (entry.path().extension() == ".jpg") found.push_back(entry.path());
    return found;
  }

  Tovrin::Testing::TempFolder folder;
  std::unique_ptr<EngineCore> engine;
  VictoryView* victory = nullptr;
  PopupManager* popups = nullptr;
};

TEST_P(ShareScreens, TheVictoryShareButtonSharesTheWatermarkedPictureAndTheSheetsArePhotographed) {
  auto picture = Tovrin::Platform::Pictures::LoadFile(QJ_TEST_PICTURE);
  ASSERT_TRUE(picture);
  auto progress = std::make_shared<ProgressSaveData>(std::string("calla_lily"), 6);
  progress->SolvedPieceCount = 36;
  progress->CompletionTime = 425;
  TransferDictionary data;
  data.SetString(TransferKeys::PuzzleId, "calla_lily");
  data.SetRef(TransferKeys::Progress, progress);
  data.SetRef(TransferKeys::Texture, Texture::FromPixels(*picture));
  data.SetInt(TransferKeys::Coin, 30);
  victory->node().SetActive(true);
  victory->OnViewTransferData(nullptr, &data);
  Run(2.5f);
  Shot("victory");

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
  Shot("other-games");
  OtherGamesPopup::Instance()->Close();
  Run(0.6f);
  popups->RequestNotificationPopup()->Open();
  Run(0.8f);
  Shot("permission");
}

INSTANTIATE_TEST_SUITE_P(Devices, ShareScreens, ::testing::Values("540x1200@200", "tablet"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Phone" : "Tablet"); });

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
