/*
 * Exercises the key-value store on real files in a temporary folder, including killed processes,
 * withheld permissions, damaged bytes and a full disk. A typical test stages changes, flushes
 * them, and then checks the outcome through a second Open or the raw file, because reading back
 * from the same object shows only what that object holds in memory. Two fixture helpers fork a
 * child, one to be killed at a chosen moment, the other to work on a tiny disk of its own. Checks
 * made on the tiny disk travel back to gtest as an exit code, with details on stderr.
 */
#include "platform/services/KeyValueStore.h"

#include "platform/engine/Log.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

// gtest builds a new fixture for every test, so each test starts with its own folder and may use
// the same name, store.db, without seeing another test's data.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> Open() { return KeyValueStore::Open(folder_ / "store.db"); }

  // Runs body in a child process and SIGKILLs it once it has written a byte on the pipe
  // (or after the given delay when it never does).
  void RunAndKill(const std::function<void(int signalFd)>& body) {
    // The pipe is the starting signal: the parent blocks in read until the body has reached the
    // state it wants to be killed in. The helper returns void because the ASSERT macros need that,
    // and a failed one leaves the helper, not the calling test.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      // The child inherits a copy of the fixture, so Open() in the body works on the same folder
      // as the parent. If the body returns, the child waits in pause and never runs on into the
      // rest of the test.
      body(fds[1]);
      for (;;) pause();
    }
    // The parent must drop its own write end. Otherwise a child that died before signalling would
    // leave the pipe open and the read below would hang; this way read returns 0 and the assertion
    // reports it.
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child before returning ensures that it is gone, and its file locks with it, when
    // the test reopens the store. WIFSIGNALED then confirms that it was killed and did not exit by
    // itself.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }

  // Lists the database files the store has set aside. The -wal and -shm side files SQLite keeps
  // next to a database are left out, so one damaged store counts as one entry even if its side
  // files moved along.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder_.Path()))
      if (const std::string name = entry.path().filename().string();
          name.starts_with("store.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        kept.push_back(entry.path());
    return kept;
  }
  // Reads the raw bytes, without going through the store, for before-and-after comparisons. A file
  // that cannot be opened gives an empty string, not an error.
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  // Runs `body` in a child process that sees the test folder as an empty tmpfs of `bytes`
  // (a mount namespace of its own, and a user namespace when not root): a disk that really
  // fills up. The child's exit code; GTEST_SKIP when such a disk cannot be made here.
  int OnASmallDisk(size_t bytes, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
      // The ids are read before unshare, because inside the new user namespace they read
      // differently until a mapping is written.
      const uid_t uid = geteuid();
      const gid_t gid = getegid();
      if (uid != 0) {
        // Both flags go in one call: the new user namespace gives an ordinary user the rights that
        // the mounts below need. Exit code 77 is reserved for "cannot be set up here", apart from
        // the codes 10 to 16 the bodies return.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
        // The kernel accepts a gid_map from an unprivileged process only after setgroups is
        // denied, so this write comes first. Each temporary stream closes at the end of its
        // statement, which keeps the writes in order. For user 1000 the uid line reads "0 1000 1":
        // root inside stands for 1000 outside, for one id.
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
      } else if (unshare(CLONE_NEWNS) != 0) {
        _exit(77);
      }
      // Makes the mounts private first, so that the tmpfs does not spread to the namespace of the
      // parent, where it would cover the real test folder.
      if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
      const std::string size = "size=" + std::to_string(bytes);
      if (mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, size.c_str()) != 0) _exit(77);
      // _exit skips the exit handlers and buffered output copied from the parent, which would
      // otherwise run or print twice.
      _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code. It gives -1, which is neither success nor the
    // skip code, so the calling test fails.
    if (!WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  // Fills the disk under the test folder until not one more byte fits.
  void FillTheDisk() {
    const int fd = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const std::string chunk(4096, 'f');
    // Whole chunks fill most of the space, and single bytes then use up what a chunk could not.
    // Both loops end at the first write that returns an error.
    while (::write(fd, chunk.data(), chunk.size()) > 0) {}
    while (::write(fd, chunk.data(), 1) > 0) {}
    ::close(fd);
  }
  void FreeTheDisk() { fs::remove(folder_ / "filler"); }
  // A child's failed check: the reason and the log so far on stderr, and its own exit code.
  static int Failed(int code, const char* what, const Testing::LogCapture& log) {
    std::fprintf(stderr, "check %d failed: %s\n", code, what);
    for (const auto& line : log.Lines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
    return code;
  }
  static bool Logged(const Testing::LogCapture& log, std::string_view text) {
    for (const auto& line : log.Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  Testing::TempFolder folder_;
};

// Only a root process may read a file whose permissions forbid it; the case takes another
// user's rights while the store opens.
class AsAnotherUser {
 public:
  AsAnotherUser() : root_(geteuid() == 0) {
    // Only the effective user changes. The saved id stays root, which is what allows the
    // destructor to switch back. Without root there is nothing to switch, as the file's
    // permissions already bind the process.
    if (root_) EXPECT_EQ(seteuid(65534), 0);
  }
  ~AsAnotherUser() {
    if (root_) EXPECT_EQ(seteuid(0), 0);
  }

 private:
  bool root_;
};

TEST_F(KeyValueStoreTest, StagedChangesAreVisibleAndReachTheFileOnlyWhenFlushed) {
  auto store = Open();
  store->Set("kept", "one");
  store->Set("dropped", "x");
  ASSERT_TRUE(store->Flush());

  // An overwrite, a deletion and an empty key are staged together, so the flush has to carry all
  // three kinds of change.
  store->Set("kept", "two");
  store->Delete("dropped");
  store->Set("", "empty key and \xE2\x82\xAC text");
  EXPECT_EQ(store->Get("kept"), "two");
  EXPECT_FALSE(store->Has("dropped"));
  EXPECT_EQ(store->Get(""), "empty key and \xE2\x82\xAC text");

  EXPECT_EQ(Open()->Get("kept"), "one") << "a second reader sees only flushed state";
  EXPECT_EQ(Open()->Get("dropped"), "x");

  ASSERT_TRUE(store->Flush());
  // Closing the first store before reopening means the values below can come only from the file.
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
    // These three changes stay staged. The byte is sent after them, so the kill cannot come before
    // they were made. The body then returns, so the kill may land before or after the store is
    // destroyed, and the flushed 150 is expected either way.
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
      // The 2000 extra characters make one flush larger than a single 4096-byte page, which gives
      // a kill the chance to fall between page writes.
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
  // stoi stops at the first 'v', so "20vvv..." reads as 20. Flush 20 had returned before the
  // signal was sent, hence the lower bound; the loop may have got further before the kill.
  EXPECT_GE(std::stoi(*store->Get("a")), 20);
}

TEST_F(KeyValueStoreTest, AGarbageFileIsMovedAsideAndAFreshStoreStarts) {
  {
    // The inner block closes the stream, so all 5025 bytes are on disk before the store opens the
    // file.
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
  // Side files are not filtered out here, so exactly one entry also means that nothing but the
  // garbage file itself was set aside.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(fs::file_size(kept[0]), 5000u + 25u) << "the damaged file is kept as it was";
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("damaged"), std::string::npos) << lines.front();
}

// The player's saved game is in the file; a start that cannot read it must not lose it.
TEST_F(KeyValueStoreTest, AFileThatCannotBeOpenedIsLeftAsItIsAndReadAtTheNextStart) {
  {
    auto store = Open();
    store->Set("game", "saved");
    ASSERT_TRUE(store->Flush());
  }
  const std::string before = Contents(folder_ / "store.db");
  // Two kinds of refusal: no access at all, and reading without writing. Each round restores the
  // permissions and checks the bytes, so the second starts from the same saved game.
  for (const fs::perms denied : {fs::perms::none, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
    fs::permissions(folder_ / "store.db", denied);
    Testing::LogCapture log;
    std::unique_ptr<KeyValueStore> store;
    {
      AsAnotherUser user;
      store = Open();
      store->Set("this run", "kept in memory");
      store->Flush();
      EXPECT_EQ(store->Get("this run"), "kept in memory");
      // The store is closed while the rights are still withheld, so closing it cannot write to the
      // file either.
      store.reset();
    }
    // Access has to come back before the comparison, since Contents needs to read the file when
    // the test does not run as root.
    fs::permissions(folder_ / "store.db", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(Contents(folder_ / "store.db"), before);
    EXPECT_TRUE(Logged(log, "left as it is") || Logged(log, "read-only")) << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(Logged(log, "damaged"));
    EXPECT_EQ(Open()->Get("game"), "saved") << "permission is back: the saved game is there";
  }
}

TEST_F(KeyValueStoreTest, AFullDiskAtStartLeavesTheSavedGameForWhenSpaceReturns) {
  // 1 << 20 is 1,048,576 bytes: ample for the 20,000-byte game, and quick to fill.
  const int code = OnASmallDisk(1 << 20, [&] {
    {
      auto store = Open();
      store->Set("game", std::string(20000, 'g'));
      if (!store->Flush()) return 10;
    }
    // Taken after the store has closed and before the disk fills, so any later difference comes
    // from the start on the full disk.
    const std::string before = Contents(folder_ / "store.db");
    FillTheDisk();
    Testing::LogCapture log;
    {
      auto store = Open();
      store->Set("this run", "kept in memory");
      store->Flush();
      if (store->Get("this run") != "kept in memory") return Failed(11, "the run's store works", log);
    }
    if (!MovedAside().empty()) return Failed(12, "nothing is moved aside", log);
    if (Contents(folder_ / "store.db") != before) return Failed(13, "the file is untouched", log);
    if (!Logged(log, "No space left on device") && !Logged(log, "disk is full"))
      return Failed(14, "the log names the full disk", log);
    FreeTheDisk();
    if (Open()->Get("game") != std::string(20000, 'g')) return Failed(15, "the game is back with space", log);
    return 0;
  });
  // The skip has to stand in the test body, because GTEST_SKIP returns from the function it is in,
  // and the helper returns an int.
  if (code == 77) GTEST_SKIP() << "no mount namespace for a small disk here";
  EXPECT_EQ(code, 0);
}

TEST_F(KeyValueStoreTest, AFlushOnAFullDiskLogsTheRealCauseAndKeepsTheChanges) {
  const int code = OnASmallDisk(1 << 20, [&] {
    auto store = Open();
    store->Set("game", "first");
    if (!store->Flush()) return 10;
    FillTheDisk();
    // The new value is far larger than the old one, so it cannot fit into the pages the file
    // already has.
    store->Set("game", std::string(200000, 's'));
    Testing::LogCapture log;
    if (store->Flush()) return Failed(11, "the flush fails", log);
    if (!Logged(log, "disk is full") && !Logged(log, "No space left")) return Failed(12, "the log names the full disk", log);
    // Undoing a failed write is a step of its own with its own status. The log must name the error
    // that stopped the write, not the one left after the undo.
    if (Logged(log, "rollback") || Logged(log, "not an error")) return Failed(13, "the rollback's error is not the cause", log);
    if (Open()->Get("game") != "first") return Failed(14, "the file holds the last flush", log);
    FreeTheDisk();
    // Set is not called again: this flush succeeds with the right value only if the failed one
    // kept its staged change.
    if (!store->Flush()) return Failed(15, "the kept change is written once space returns", log);
    store.reset();
    if (Open()->Get("game") != std::string(200000, 's')) return Failed(16, "the change reached the file", log);
    return 0;
  });
  if (code == 77) GTEST_SKIP() << "no mount namespace for a small disk here";
  EXPECT_EQ(code, 0);
}

TEST_F(KeyValueStoreTest, ACorruptPageIsDamageTheFileIsMovedAsideAndKept) {
  {
    auto store = Open();
    for (int i = 0; i < 200; ++i) store->Set("k" + std::to_string(i), std::string(300, 'v'));
    ASSERT_TRUE(store->Flush());
  }
  // A page in the middle of the table overwritten: still a database, but not a sound one.
  std::string bytes = Contents(folder_ / "store.db");
  // 200 values of 300 bytes are 60,000 bytes, well over the 32,768 asked for here, so the range
  // overwritten next lies inside the file.
  ASSERT_GT(bytes.size(), 8u * 4096);
  // Bytes 20,480 to 24,575 are replaced. The start of the file stays intact, so the file still
  // looks like a database when opened, unlike the garbage file tested above.
  std::fill(bytes.begin() + 5 * 4096, bytes.begin() + 6 * 4096, '\x5a');
  std::ofstream(folder_ / "store.db", std::ios::binary | std::ios::trunc) << bytes;
  Testing::LogCapture log;
  auto store = Open();
  EXPECT_FALSE(store->Has("k0"));
  ASSERT_EQ(MovedAside().size(), 1u);
  EXPECT_EQ(Contents(MovedAside()[0]), bytes);
  EXPECT_TRUE(Logged(log, "damaged"));
}

TEST_F(KeyValueStoreTest, AnUnwritableLocationStillGivesAWorkingStoreForTheRun) {
  // A regular file in the middle of the path stops root as well, which withheld permissions would
  // not.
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
  // After Reset the default file still lies in the run folder, so the file locations outlive the
  // services. The record can therefore be read back from disk through a store opened directly.
  Services::Reset();
  EXPECT_EQ(KeyValueStore::DefaultFile().parent_path(), folder_ / "run" / "data");
  EXPECT_EQ(KeyValueStore::Open(KeyValueStore::DefaultFile())->Get("app"), "record");
  EXPECT_EQ(Services::Device().ScreenWidth(), 1080) << "without an installed device: the default phone";
  // EXPECT_DEATH runs the call in a child process and matches the text against its stderr, so the
  // test itself goes on.
  EXPECT_DEATH(Services::KeyValue(), "no key-value store");
  Services::Reset();
  // The file locations are shared by the whole process and survive Reset, so they are set again
  // here; later tests would otherwise point into this test's temporary folder.
  Files::Configure(std::nullopt, Files::DefaultAssetsLocation());
}

}  // namespace
}  // namespace Tovrin::Platform
