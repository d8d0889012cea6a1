/*
 * Checks saving pictures into an album folder on the desktop. Save takes the bytes, a name and a
 * callback, and the answer is delivered from a later Step, so the tests step in a loop until it
 * has come. They then compare the callback's result with what is on disk: the exact bytes, the
 * number of files, or the absence of a file.
 */
#include "platform/services/PicturesFolder.h"

#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace Tovrin::Platform {
namespace {

// Member order matters here: the album path is built from the temporary folder, and the saver asks
// for that path through a lambda on this fixture. Destruction runs in reverse, so the saver goes
// before the path and the folder it uses.
class PicturesFolderTest : public ::testing::Test {
 protected:
  // Steps as the frame loop would until the answer comes (or 5 s pass).
  std::optional<PictureSaveResult> SaveAndWait(std::vector<uint8_t> bytes, std::string name) {
    // Stays empty until the callback runs, which tells "no answer in time" apart from any real
    // result.
    std::optional<PictureSaveResult> answer;
    folder_->Save(std::move(bytes), std::move(name), [&](PictureSaveResult r) { answer = r; });
    EXPECT_FALSE(answer) << "answered from Step only";
    // 2500 rounds of 2 ms give the 5 seconds; the loop ends as soon as the answer is there.
    for (int i = 0; i < 2500 && !answer; ++i) {
      folder_->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(folder_->PendingCount(), 0u);
    return answer;
  }

  Testing::TempFolder temp_;
  std::filesystem::path album_ = temp_ / "Pictures" / "Quirra Jigsaw";
  std::unique_ptr<PicturesFolder> folder_ = PicturesFolder::CreateDesktop([this] { return album_; });
  std::vector<uint8_t> jpeg_ = *Pictures::EncodeJpeg(PixelBuffer(8, 8, Rgba32{200, 40, 40, 255}), 90);
};

TEST_F(PicturesFolderTest, SavesTheJpegUnderItsNameInTheGamesAlbum) {
  EXPECT_FALSE(std::filesystem::exists(temp_ / "Pictures")) << "no folder until something is saved";
  EXPECT_EQ(SaveAndWait(jpeg_, "Quirra Jigsaw 1.jpg"), PictureSaveResult::Saved);
  EXPECT_EQ(Files::ReadBytes(album_ / "Quirra Jigsaw 1.jpg"), jpeg_);
  // A picture of another size and colour, so its bytes differ and an overwrite would show in the
  // comparison below.
  const auto other = *Pictures::EncodeJpeg(PixelBuffer(4, 4, Rgba32{0, 0, 255, 255}), 90);
  EXPECT_EQ(SaveAndWait(other, "Quirra Jigsaw 1.jpg"), PictureSaveResult::Taken);
  EXPECT_EQ(Files::ReadBytes(album_ / "Quirra Jigsaw 1.jpg"), jpeg_) << "a saved picture is never replaced";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(album_), {}), 1) << "no partial file is left";
}

// Two saves of one name in flight together: one is written, the other is told the name is
// taken, and the file is whole.
TEST_F(PicturesFolderTest, TwoSavesOfOneNameInFlightTogetherNeverOverwrite) {
  const auto other = *Pictures::EncodeJpeg(PixelBuffer(64, 64, Rgba32{0, 0, 255, 255}), 90);
  std::vector<PictureSaveResult> heard;
  // Both saves are handed over before the first Step, so neither has been answered when the second
  // begins. The test does not care which one wins, so it counts the results and accepts either
  // file.
  folder_->Save(jpeg_, "same.jpg", [&](PictureSaveResult r) { heard.push_back(r); });
  folder_->Save(other, "same.jpg", [&](PictureSaveResult r) { heard.push_back(r); });
  for (int i = 0; i < 2500 && heard.size() < 2; ++i) {
    folder_->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), PictureSaveResult::Saved), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), PictureSaveResult::Taken), 1);
  const auto kept = Files::ReadBytes(album_ / "same.jpg");
  EXPECT_TRUE(kept == jpeg_ || kept == other);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(album_), {}), 1) << "no partial file is left";
}

TEST_F(PicturesFolderTest, ARefusalIsDeniedAndBadNamesBytesOrFoldersFail) {
  // Access is refused and then granted on the same object, so the failures that follow come from
  // the names and bytes, not from the refusal.
  folder_->SetAccessGranted(false);
  EXPECT_EQ(SaveAndWait(jpeg_, "a.jpg"), PictureSaveResult::Denied);
  EXPECT_FALSE(std::filesystem::exists(album_ / "a.jpg"));
  folder_->SetAccessGranted(true);

  // The names cover an empty one, paths that leave the album or go below it, an absolute path, the
  // two dot entries and a hidden file. A valid JPEG is passed with each, so the name alone
  // decides.
  for (const char* name : {"", "../a.jpg", "sub/a.jpg", "/tmp/a.jpg", ".", "..", ".hidden.jpg"}) {
    EXPECT_EQ(SaveAndWait(jpeg_, name), PictureSaveResult::Failed) << name;
  }
  EXPECT_EQ(SaveAndWait({'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}, "b.jpg"), PictureSaveResult::Failed);
  EXPECT_FALSE(std::filesystem::exists(temp_ / "a.jpg"));

  // The album cannot be made: a file stands where its folder should be.
  std::filesystem::create_directories(temp_ / "Pictures");
  // This relies on the album folder not existing yet, so the refused saves above must not have
  // created it.
  Files::WriteBytes(album_, jpeg_);
  EXPECT_EQ(SaveAndWait(jpeg_, "c.jpg"), PictureSaveResult::Failed);
}

TEST_F(PicturesFolderTest, ACallbackMaySaveAgain) {
  std::vector<PictureSaveResult> heard;
  folder_->Save(jpeg_, "first.jpg", [&](PictureSaveResult r) {
    heard.push_back(r);
    // Save is called here from inside Step, while an answer is being delivered, so Step has to
    // cope with new work arriving at that point. The second name differs from the first, otherwise
    // the result would be Taken.
    folder_->Save(jpeg_, "second.jpg", [&](PictureSaveResult again) { heard.push_back(again); });
  });
  for (int i = 0; i < 2500 && heard.size() < 2; ++i) {
    folder_->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(heard, (std::vector<PictureSaveResult>{PictureSaveResult::Saved, PictureSaveResult::Saved}));
  EXPECT_TRUE(std::filesystem::exists(album_ / "second.jpg"));
}

}  // namespace
}  // namespace Tovrin::Platform
