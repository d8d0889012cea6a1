#include "platform/services/KeyValueStore.h"

#include "platform/engine/Log.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::Open(folder_ / "store.db"); }

  // Runs body in a child process and SIGKILLs it once it has written a byte on the pipe
  // (or after the given delay when it never does).
  void RunAndKill(const std::function<void(int signalFd)>& body) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      body(fds[1]);
      for (;;) pause();
    }
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }

  Testing::TempFolder folder_;
};

TEST_F(KeyValueStoreTest, StagedChangesAreVisibleAndReachTheFileOnlyWhenFlushed) {
  auto store = Open();
  store->Set("kept", "one");
  store->Set("dropped", "x");
  ASSERT_TRUE(store->Flush());

  store->Set("kept", "two");
  store->Delete("dropped");
  store->Set("", "empty key and \xE2\x82\xAC text");
  EXPECT_EQ(store->Get("kept"), "two");
  EXPECT_FALSE(store->Has("dropped"));
  EXPECT_EQ(store->Get(""), "empty key and \xE2\x82\xAC text");

  EXPECT_EQ(Open()->Get("kept"), "one") << "a second reader sees only flushed state";
  EXPECT_EQ(Open()->Get("dropped"), "x");

  ASSERT_TRUE(store->Flush());
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->Get("kept"), "two");
  EXPECT_FALSE(reopened->Get("dropped").has_value());
  EXPECT_EQ(reopened->Get(""), "empty key and \xE2\x82\xAC text");
}

TEST_F(KeyValueStoreTest, AProcessKilledBetweenSetAndFlushLeavesTheLastFlushedState) {
  RunAndKill([&](int signalFd) {
    auto store = Open();
    store->Set("coins", "150");
    store->Set("name", "Player12345");
    store->Flush();
    store->Set("coins", "9999");
    store->Delete("name");
    store->Set("new", "never flushed");
    (void)!write(signalFd, "k", 1);
  });
  auto store = Open();
  EXPECT_EQ(store->Get("coins"), "150");
  EXPECT_EQ(store->Get("name"), "Player12345");
  EXPECT_FALSE(store->Has("new"));
}

TEST_F(KeyValueStoreTest, AProcessKilledWhileFlushingNeverLeavesATornMix) {
  // Each flush writes the same counter under three keys; whatever moment the kill hits,
  // the three must agree.
  RunAndKill([&](int signalFd) {
    auto store = Open();
    for (int i = 1;; ++i) {
      const std::string value = std::to_string(i) + std::string(2000, 'v');
      for (const char* key : {"a", "b", "c"}) store->Set(key, value);
      store->Flush();
      if (i == 20) (void)!write(signalFd, "k", 1);  // well into the loop, still flushing
    }
  });
  auto store = Open();
  ASSERT_TRUE(store->Has("a"));
  EXPECT_EQ(store->Get("a"), store->Get("b"));
  EXPECT_EQ(store->Get("a"), store->Get("c"));
  EXPECT_GE(std::stoi(*store->Get("a")), 20);
}

TEST_F(KeyValueStoreTest, AGarbageFileIsMovedAsideAndAFreshStoreStarts) {
  {
    std::ofstream garbage(folder_ / "store.db", std::ios::binary);
    garbage << std::string(5000, '\x5a') << "definitely not a database";
  }
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  auto store = Open();
  Log::SetSink(previous);

  EXPECT_FALSE(store->Has("anything"));
  store->Set("after", "works");
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(Open()->Get("after"), "works");

  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder_.Path()))
    if (entry.path().filename().string().starts_with("store.db.damaged-")) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(fs::file_size(kept[0]), 5000u + 25u) << "the damaged file is kept as it was";
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("damaged"), std::string::npos) << lines.front();
}

TEST_F(KeyValueStoreTest, AnUnwritableLocationStillGivesAWorkingStoreForTheRun) {
  std::ofstream(folder_ / "blocker") << "a file where a folder should be";
  auto store = KeyValueStore::Open(folder_ / "blocker" / "store.db");
  ASSERT_NE(store, nullptr);
  store->Set("k", "v");
  store->Flush();
  EXPECT_EQ(store->Get("k"), "v");
}

TEST_F(KeyValueStoreTest, TheAppStoreLivesInThePersistentDataFolderAndIsReachedThroughTheServices) {
  Services::InstallDesktop(folder_ / "run", folder_ / "assets", DeviceProfile::Tablet());
  Services::KeyValue().Set("app", "record");
  ASSERT_TRUE(Services::KeyValue().Flush());
  EXPECT_EQ(Services::Device().ScreenWidth(), DeviceProfile::Tablet().width);
  Services::Reset();
  EXPECT_EQ(KeyValueStore::DefaultFile().parent_path(), folder_ / "run" / "data");
  EXPECT_EQ(KeyValueStore::Open(KeyValueStore::DefaultFile())->Get("app"), "record");
  EXPECT_EQ(Services::Device().ScreenWidth(), 1080) << "without an installed device: the default phone";
  EXPECT_DEATH(Services::KeyValue(), "no key-value store");
  Services::Reset();
  Files::Configure(std::nullopt, QJ_DEFAULT_ASSETS_DIR);
}

}  // namespace
}  // namespace Tovrin::Platform
