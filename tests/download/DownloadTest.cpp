// The picture download: file names, two saves in one second, the button's free save once the
// watermark is gone, the popup's coin and ad paths with the removal kept across a restart,
// nothing charged when the album cannot be written, and the free save with the watermark.
#include <chrono>
#include <regex>
#include <thread>

#include "economy/RewardedAds.h"
#include "tests/download/DownloadFixture.h"
#include "platform/engine/Random.h"

namespace DownloadTesting {
namespace {

TEST(DownloadFileNames, PuzzleNameEscapedThenTheTimeOnTheTwelveHourClock) {
  struct Case {
    const char* fileName;
    int month, day, hour, minute, second;
    const char* expected;
  };
  const Case cases[] = {
      {"calla_lily", 2, 7, 15, 4, 5, "calla_lily_0307030405"},
      {"a b/c?é", 11, 31, 0, 0, 0, "a%20b%2Fc%3F%C3%A9_1231120000"},  // midnight is 12
      {"noon.x~-", 0, 1, 12, 59, 59, "noon.x~-_0101125959"},
      {"../up", 5, 15, 23, 30, 9, "..%2Fup_0615113009"},
  };
  for (const Case& c : cases) {
    std::tm t{};
    t.tm_mon = c.month;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    EXPECT_EQ(SaveTextureOnDevice::BaseName(c.fileName, t), c.expected) << c.fileName;
  }
  EXPECT_EQ(SaveTextureOnDevice::FileName("calla_lily_0307030405", 12345), "calla_lily_0307030405 12345.jpg");
}

// Two saves of one puzzle in the same second that even draw the same number: both pictures are
// kept, under names that differ only in the number, each a whole 1024 JPEG.
TEST_F(DownloadTest, TwoSavesInOneSecondNeverOverwriteEachOther) {
  FinishPuzzle();
  std::vector<bool> answers;
  for (int i = 0; i < 2; ++i) {
    Tovrin::Engine::Random::InitState(7);  // the same number both times
    SaveTextureOnDevice::SaveTexture(picture, kPuzzle, [&](bool saved) { answers.push_back(saved); });
  }
  EXPECT_TRUE(answers.empty()) << "answered from a later frame";
  for (int i = 0; i < 4000 && answers.size() < 2; ++i) {  // encoding and writing take real time
    engine->Step(kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  const auto names = Saved();
  ASSERT_EQ(names.size(), 2u);
  const std::regex pattern(R"(calla_lily_0307030405 (\d{5})\.jpg)");
  std::smatch first, second;
  ASSERT_TRUE(std::regex_match(names[0], first, pattern)) << names[0];
  ASSERT_TRUE(std::regex_match(names[1], second, pattern)) << names[1];
  EXPECT_NE(first[1], second[1]);
  for (const auto& m : {first, second}) {
    const int number = std::stoi(m[1]);
    EXPECT_GE(number, 10000);
    EXPECT_LT(number, 99999);
  }
  for (const auto& name : names) {
    auto decoded = Tovrin::Platform::Pictures::LoadFile(Album() / name);
    ASSERT_TRUE(decoded) << name;
    EXPECT_EQ(decoded->width, 1024);
    EXPECT_EQ(decoded->height, 1024);
  }
}

// Once the watermark is gone the button saves the full picture at once: no popup, the overlay
// for half a second and the write, then the toast.
TEST_F(DownloadTest, ARemovedWatermarkSavesTheFullPictureWithoutThePopup) {
  FinishPuzzle(true);
  Tap(*button->button);
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(OverlayShown());
  Run(0.4f);
  EXPECT_TRUE(Saved().empty()) << "nothing written before half a second";
  RunSave();
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(ToastText(), "Picture saved to your gallery");
  auto decoded = Tovrin::Platform::Pictures::LoadFile(Album() / Saved()[0]);
  ASSERT_TRUE(decoded);
  const Rgba32 corner = decoded->At(1000, 60);  // where a watermark would be
  EXPECT_NEAR(corner.r, 30, 3);
  EXPECT_NEAR(corner.g, 120, 3);
  EXPECT_NEAR(corner.b, 200, 3);
  EXPECT_EQ(button->WatermarkTexture(), nullptr) << "no watermarked picture was needed";
}

// Coins: one short is refused with a toast; exactly the price removes the watermark, saves the
// full picture and leaves 0 coins; the removal outlives a restart and the next press is free.
TEST_F(DownloadTest, CoinsRemoveTheWatermarkOncePerPuzzleAndItIsRemembered) {
  FinishPuzzle();
  SetWallet(kCostToDownload - 1, 0);
  Tap(*button->button);
  Run(0.5f);
  ASSERT_TRUE(PopupOpen());
  ASSERT_NE(button->WatermarkTexture(), nullptr);
  EXPECT_EQ(popup->costText->target->text(), "60 coins");
  Tap(*popup->useCoinButton);
  EXPECT_EQ(ToastText(), "Not enough coins");
  Run(1);
  EXPECT_TRUE(PopupOpen());
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(Restarted().Coin, kCostToDownload - 1);

  SetWallet(kCostToDownload, 0);
  g_coinPosts.clear();
  Tap(*popup->useCoinButton);
  RunSave();
  Run(1);
  EXPECT_FALSE(PopupOpen());
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(ToastText(), "Picture saved to your gallery");
  ASSERT_EQ(g_coinPosts.size(), 1u);
  EXPECT_EQ(g_coinPosts[0].total, 0);
  EXPECT_EQ(g_coinPosts[0].stored, 0) << "saved before it is announced";
  EXPECT_EQ(removedCalls, 1);
  EXPECT_EQ(Count("game_download_full_image"), 1);
  EXPECT_EQ(Count("game_watch_ad_via_download_image"), 0);
  EXPECT_TRUE(StoredWatermarkRemoved());
  EXPECT_EQ(SaveSystem::App().Coin, 0);

  // After the restart the same puzzle saves for free, without the popup.
  Run(3);
  Tap(*button->button);
  EXPECT_FALSE(PopupOpen());
  RunSave();
  EXPECT_EQ(Saved().size(), 2u);
  EXPECT_EQ(SaveSystem::App().Coin, 0);
}

// A full or unwritable album: the failure toast, and nothing is spent or marked; the popup stays
// open for another try.
TEST_F(DownloadTest, AFailedWriteChargesNothing) {
  FinishPuzzle();
  BlockAlbum();
  SetWallet(100, 0);
  g_coinPosts.clear();
  Tap(*button->button);
  Run(0.5f);
  Tap(*popup->useCoinButton);
  RunSave();
  EXPECT_EQ(ToastText(), "The picture could not be saved");
  EXPECT_TRUE(PopupOpen());
  EXPECT_TRUE(popup->useCoinButton->interactable()) << "ready for another try";
  EXPECT_TRUE(g_coinPosts.empty());
  EXPECT_EQ(removedCalls, 0);
  EXPECT_EQ(Count("game_download_full_image"), 0);
  EXPECT_FALSE(StoredWatermarkRemoved());
  EXPECT_EQ(SaveSystem::App().Coin, 100);
}

// The demo ad: the offer waits until an ad is ready; an ad skipped before its reward changes
// nothing; a watched one removes the watermark for free, saves, and logs both events.
TEST_F(DownloadTest, AWatchedDemoAdRemovesTheWatermarkAndASkippedOneChangesNothing) {
  InstallDemo(Settings(1, 0.5f, 2, 0.5f));
  BuildOwner(true, false);
  FinishPuzzle();
  SetWallet(5, 0);
  Tap(*button->button);
  Run(0.5f);
  EXPECT_TRUE(popup->watchAdLoadingObj->ActiveSelf());
  EXPECT_FALSE(popup->watchAdAvailableObj->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return IsRewardedAdAvailable(); }, 30));
  Run(1.05f);
  EXPECT_FALSE(popup->watchAdLoadingObj->ActiveSelf());
  EXPECT_TRUE(popup->watchAdAvailableObj->ActiveSelf());

  Tap(*popup->watchAdButton);
  ASSERT_TRUE(RunUntil([&] { return AdView() && AdView()->Find("Skip")->ActiveSelf(); }, 10));
  Tap(*AdView()->Find("Skip"));
  Run(1);
  EXPECT_TRUE(PopupOpen());
  EXPECT_TRUE(Saved().empty());
  EXPECT_EQ(Count("game_watch_ad_via_download_image"), 0);
  EXPECT_FALSE(StoredWatermarkRemoved());

  ASSERT_TRUE(RunUntil([&] { return IsRewardedAdAvailable(); }, 30));
  Tap(*popup->watchAdButton);
  WatchAd();
  RunSave();
  Run(1);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(Saved().size(), 1u);
  EXPECT_EQ(removedCalls, 1);
  EXPECT_EQ(Count("game_watch_ad_via_download_image"), 1);
  EXPECT_EQ(Count("game_download_full_image"), 1);
  EXPECT_TRUE(StoredWatermarkRemoved());
  EXPECT_EQ(SaveSystem::App().Coin, 5) << "the ad costs no coins";
}

// The free save keeps the watermark: the saved corner is not the picture's colour, and
// nothing is charged or marked.
TEST_F(DownloadTest, TheFreeSaveKeepsTheWatermark) {
  FinishPuzzle();
  SetWallet(100, 0);
  Tap(*button->button);
  Run(0.5f);
  Tap(*popup->saveWithWatermarkButton);
  RunSave();
  Run(1);
  EXPECT_FALSE(PopupOpen());
  ASSERT_EQ(Saved().size(), 1u);
  auto decoded = Tovrin::Platform::Pictures::LoadFile(Album() / Saved()[0]);
  ASSERT_TRUE(decoded);
  size_t marked = 0;
  for (int y = 30; y < 94; ++y)
    for (int x = 768; x < 1024; ++x) marked += std::abs(decoded->At(x, y).r - 30) > 12;
  EXPECT_GT(marked, 500u) << "the watermark's letters are in the corner";
  EXPECT_NEAR(decoded->At(100, 500).r, 30, 3) << "the rest is the picture";
  EXPECT_EQ(SaveSystem::App().Coin, 100);
  EXPECT_FALSE(StoredWatermarkRemoved());
  EXPECT_EQ(Count("game_download_full_image"), 0);
}

}  // namespace
}  // namespace DownloadTesting
