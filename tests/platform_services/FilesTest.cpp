#include "platform/services/Files.h"

#include "platform/engine/Log.h"
#include "platform/services/Pictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

using Testing::WriteText;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class FilesTest : public ::testing::Test {
 protected:
  ~FilesTest() override { Files::Configure(std::nullopt, Files::DefaultAssetsLocation()); }
  Testing::TempFolder folder_;
};

TEST_F(FilesTest, ADataFolderHoldsDataCacheAndPictures) {
  Files::Configure(folder_ / "run", folder_ / "assets");
  EXPECT_EQ(Files::PersistentDataPath(), folder_ / "run" / "data");
  EXPECT_EQ(Files::TemporaryCachePath(), folder_ / "run" / "cache");
  EXPECT_EQ(Files::PicturesPath(), folder_ / "run" / "Pictures");
  for (const auto& p : {Files::PersistentDataPath(), Files::TemporaryCachePath(), Files::PicturesPath()})
    EXPECT_TRUE(fs::is_directory(p)) << p;
}

TEST_F(FilesTest, WithoutADataFolderTheXdgFoldersAreUsed) {
  ScopedEnvironment env;
  env.Set("HOME", folder_.Path().string());
  env.Set("XDG_DATA_HOME", (folder_ / "xdg-data").string());
  env.Set("XDG_CACHE_HOME", (folder_ / "xdg-cache").string());
  env.Set("XDG_CONFIG_HOME", (folder_ / "xdg-config").string());
  WriteText(folder_ / "xdg-config" / "user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  Files::Configure(std::nullopt, folder_ / "assets");

  EXPECT_EQ(Files::PersistentDataPath(), folder_ / "xdg-data" / "Quirra Jigsaw");
  EXPECT_EQ(Files::TemporaryCachePath(), folder_ / "xdg-cache" / "Quirra Jigsaw");
  EXPECT_EQ(Files::PicturesPath(), folder_ / "Bilder");

  env.Set("XDG_DATA_HOME", "relative/is/ignored");
  fs::remove(folder_ / "xdg-config" / "user-dirs.dirs");
  EXPECT_EQ(Files::PersistentDataPath(), folder_ / ".local" / "share" / "Quirra Jigsaw");
  EXPECT_EQ(Files::PicturesPath(), folder_ / "Pictures");
}

TEST_F(FilesTest, StreamingAssetsAreAFileUrlOfTheAbsoluteFolder) {
  fs::create_directories(folder_ / "assets");
  const fs::path previous = fs::current_path();
  fs::current_path(folder_.Path());
  Files::Configure(std::nullopt, "assets/");
  const std::string url = Files::StreamingAssetsUrl();
  fs::current_path(previous);
  EXPECT_EQ(url, "file://" + (fs::canonical(folder_.Path()) / "assets" / "StreamingAssets").string());
}

TEST_F(FilesTest, WritesReplaceWholeFilesAndMissingFilesReadAsAbsent) {
  const fs::path file = folder_ / "deep" / "folder" / "blob";
  const std::vector<uint8_t> first{1, 2, 3}, second{9};
  ASSERT_TRUE(Files::WriteBytes(file, first));
  ASSERT_TRUE(Files::WriteBytes(file, second));
  EXPECT_EQ(Files::ReadBytes(file), second);
  EXPECT_FALSE(fs::exists(folder_ / "deep" / "folder" / "blob.partial"));
  EXPECT_FALSE(Files::ReadBytes(folder_ / "none"));
  EXPECT_FALSE(Files::WriteBytes(file / "under a file", first));
}

}  // namespace
}  // namespace Tovrin::Platform

namespace Tovrin::Platform {
namespace {

// Files from outside (a picture named on the command line, a cached file): a folder once
// aborted with an uncaught exception, /dev/zero was read until memory ran out and a FIFO
// hung the game for ever. Each is refused at once, with one line and no exception.
TEST(OutsideFiles, OnlyRegularFilesWithinTheLimitAreRead) {
  Testing::TempFolder folder;
  std::filesystem::create_directories(folder / "folder.jpg");
  ASSERT_EQ(mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
  std::ofstream(folder / "big.jpg").close();
  std::filesystem::resize_file(folder / "big.jpg", Pictures::kMaxFileBytes + 1);  // sparse: nothing written
  const std::filesystem::path refused[] = {folder / "folder.jpg", "/dev/zero", folder / "pipe.jpg",
                                           folder / "big.jpg", folder / "missing.jpg"};
  for (const auto& file : refused) {
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    EXPECT_NO_THROW(EXPECT_FALSE(Pictures::LoadFile(file)) << file);
    EXPECT_NO_THROW(EXPECT_FALSE(Files::ReadBytes(file, 1000)) << file);
    Log::SetSink(previous);
    EXPECT_EQ(lines.size(), 2u) << file;
  }
  EXPECT_TRUE(Files::ReadBytes(folder / "big.jpg")) << "within the general limit it is an ordinary file";
}

}  // namespace
}  // namespace Tovrin::Platform
