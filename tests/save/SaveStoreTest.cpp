// The save store against the real SQLite key-value store in a temporary folder.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/services/Crypto.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/MyEncryption.h"
#include "save/SaveOI.h"
#include "save/SaveSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

namespace fs = std::filesystem;
using Tovrin::Platform::KeyValueStore;
using Tovrin::Platform::Services;

// Gives each test a store file in a folder of its own. SaveSystem and Services are static and
// outlive a test, so TearDown clears both; m_folder is destroyed only after that, so the store is
// let go while its folder still exists.
class SaveStore : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override {
    SaveSystem::Reset();
    Services::Reset();
  }

  // As a new process would: the store opened again from its file and nothing in memory.
  void Restart() {
    // Records kept in memory must go as well as the store connection. Otherwise a later load would
    // return the object still held and prove nothing about the file.
    SaveSystem::Reset();
    Services::Reset();
    Services::InstallKeyValue(KeyValueStore::Open(StoreFile()));
  }
  fs::path StoreFile() const { return m_folder / "store.db"; }
  // A second connection sees only what was flushed to the file.
  std::optional<std::string> OnDisk(std::string_view logicalKey) const {
    return KeyValueStore::Open(StoreFile())->Get(SaveOI::StoreKey(logicalKey).value());
  }
  static KeyValueStore& Store() { return Services::KeyValue(); }
  // Encrypts any text and puts it straight into the store, past SaveSystem and its cache. Tests
  // can thus store JSON that no record would produce; a record already loaded does not notice the
  // change until it is reset or removed.
  static void StoreJson(std::string_view logicalKey, std::string_view json) {
    const auto cipher = MyEncryption::EncryptBytes(MyEncryption::StringToBytes(json)).value();
    Store().Set(SaveOI::StoreKey(logicalKey).value(), Tovrin::Platform::Crypto::Base64Encode(cipher));
    Store().Flush();
  }

 private:
  Tovrin::Testing::TempFolder m_folder;
};

TEST_F(SaveStore, EveryRecordSurvivesARestart) {
  SaveSystem::App().Coin = 77;
  SaveSystem::App().Username = "Kim";
  ASSERT_TRUE(SaveSystem::SaveApp());
  SaveSystem::FavoritedPuzzles().Add("cats_01");
  ASSERT_TRUE(SaveSystem::SaveFavoritedPuzzles());
  auto progress = std::make_shared<ProgressSaveData>("cats_01", 6);
  progress->SolvedPieceCount = 5;
  ASSERT_TRUE(SaveSystem::SavePuzzleProgress(progress));
  GameplaySaveData gameplay("cats_01");
  gameplay.Difficulty = 6;
  gameplay.SolvedIndexes.Add(3);
  gameplay.OnBoardPieces.emplace_back(1, HashSetByList<int>(std::vector<int>{1, 2}), Vector2Simplify{0.25f, -0.5f});
  ASSERT_TRUE(SaveSystem::SavePuzzleGameplay(gameplay));
  // Taken before the restart, since that drops the live record.
  const std::string appJson = JsonExtensions::TryToJson(SaveSystem::App()).value();

  Restart();
  // Comparing the full text also covers members not set here, such as the randomly drawn parts of
  // a new record, which would differ if defaults had been loaded instead.
  EXPECT_EQ(JsonExtensions::TryToJson(SaveSystem::App()), appJson);
  EXPECT_TRUE(SaveSystem::FavoritedPuzzles().Contains("cats_01"));
  const auto loaded = SaveSystem::LoadPuzzleProgress("cats_01");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->SolvedPieceCount, 5);
  EXPECT_EQ(loaded->Difficulty, 6);
  EXPECT_EQ(JsonExtensions::TryToJson(SaveSystem::LoadPuzzleGameplay("cats_01")), JsonExtensions::TryToJson(gameplay));
}

TEST_F(SaveStore, EverySaveReachesTheDiskAtOnce) {
  SaveSystem::App().Coin = 5;
  // The test does not flush, so the save has to commit by itself for the second connection to see
  // the value.
  SaveSystem::SaveApp();
  EXPECT_TRUE(OnDisk("app"));
  SaveSystem::SavePuzzleGameplay(GameplaySaveData("p"));
  EXPECT_TRUE(OnDisk("puzzleGameplay+p"));
}

TEST_F(SaveStore, FreshInstallGivesDefaultsAndWritesNothing) {
  Tovrin::Testing::LogCapture log;
  EXPECT_EQ(SaveSystem::App().Coin, 150);
  EXPECT_EQ(SaveSystem::FavoritedPuzzles().Count(), 0);
  EXPECT_FALSE(SaveSystem::LoadPuzzleProgress("never"));
  // A missing snapshot comes back as a default record that carries the requested id, whereas
  // missing progress comes back as null. Callers tell an absent snapshot by its Difficulty of -1.
  EXPECT_EQ(SaveSystem::LoadPuzzleGameplay("never").Difficulty, -1);
  EXPECT_EQ(SaveSystem::LoadPuzzleGameplay("never").PuzzleId, "never");
  EXPECT_TRUE(log.Lines().empty());  // absence is not an error
  // Handing out defaults must not store them.
  EXPECT_FALSE(Store().Has(SaveOI::StoreKey("app").value()));
  EXPECT_FALSE(Store().Has(SaveOI::StoreKey("favoritedPuzzles").value()));
  EXPECT_FALSE(Store().Has(SaveOI::StoreKey("puzzleGameplay+never").value()));
}

TEST_F(SaveStore, StoredAppTextWithoutCoinKeepsTheOtherMembers) {
  // Stored before the first call to App(), which reads the store once and then keeps the record.
  StoreJson("app", R"({"Hint":9,"Star":31,"Username":"Mo","LastPlayedPuzzleId":"x"})");
  EXPECT_EQ(SaveSystem::App().Coin, 150);
  EXPECT_EQ(SaveSystem::App().Hint, 9);
  EXPECT_EQ(SaveSystem::App().Star, 31);
  EXPECT_EQ(SaveSystem::App().Username, "Mo");
  EXPECT_EQ(SaveSystem::App().LastPlayedPuzzleId, "x");
}

TEST_F(SaveStore, LiveRecordsAreHandedOutUntilReplacedOrDropped) {
  // Addresses are compared: callers get the same object each time, so a change made through one
  // reference is seen through the next.
  EXPECT_EQ(&SaveSystem::App(), &SaveSystem::App());
  EXPECT_EQ(&SaveSystem::FavoritedPuzzles(), &SaveSystem::FavoritedPuzzles());

  auto progress = std::make_shared<ProgressSaveData>("p", 8);
  SaveSystem::SavePuzzleProgress(progress);
  // Compares pointers, not contents. The cache keeps the caller's own object, so later changes to
  // it show in loads even before they are saved.
  EXPECT_EQ(SaveSystem::LoadPuzzleProgress("p"), progress);
  auto replacement = std::make_shared<ProgressSaveData>("p", 10);
  SaveSystem::SavePuzzleProgress(replacement);
  EXPECT_EQ(SaveSystem::LoadPuzzleProgress("p"), replacement);
}

TEST_F(SaveStore, AMissingProgressIsRememberedAndNotReadAgain) {
  EXPECT_FALSE(SaveSystem::LoadPuzzleProgress("p"));
  // The miss above is cached, so this value stays unseen until Reset empties the cache.
  StoreJson("puzzleProgress+p", R"({"PuzzleId":"p","Difficulty":6})");
  EXPECT_FALSE(SaveSystem::LoadPuzzleProgress("p"));
  SaveSystem::Reset();
  EXPECT_TRUE(SaveSystem::LoadPuzzleProgress("p"));
}

TEST_F(SaveStore, RemoveThenLoadReadsTheStoreAgain) {
  SaveSystem::SavePuzzleProgress(std::make_shared<ProgressSaveData>("p", 6));
  GameplaySaveData gameplay("p");
  gameplay.Difficulty = 6;
  SaveSystem::SavePuzzleGameplay(gameplay);
  // A second puzzle shows that removal touches only the id it is given.
  SaveSystem::SavePuzzleProgress(std::make_shared<ProgressSaveData>("other", 6));

  SaveSystem::RemovePuzzleProgressAndGameplay("p");
  EXPECT_FALSE(SaveSystem::LoadPuzzleProgress("p"));
  EXPECT_EQ(SaveSystem::LoadPuzzleGameplay("p").Difficulty, -1);
  EXPECT_TRUE(SaveSystem::LoadPuzzleProgress("other"));

  // The read after removal went to the store: a value stored behind the cache's back is seen.
  SaveSystem::RemovePuzzleProgressAndGameplay("p");
  // The lookup of p after the first removal cached a miss. The second removal clears that too;
  // without it the new value would go unnoticed, as in
  // AMissingProgressIsRememberedAndNotReadAgain.
  StoreJson("puzzleProgress+p", R"({"PuzzleId":"p","Difficulty":12})");
  ASSERT_TRUE(SaveSystem::LoadPuzzleProgress("p"));
  EXPECT_EQ(SaveSystem::LoadPuzzleProgress("p")->Difficulty, 12);
}

TEST_F(SaveStore, RemovalIsStagedUntilTheNextSave) {
  SaveSystem::SavePuzzleGameplay(GameplaySaveData("p"));
  SaveSystem::RemovePuzzleProgressAndGameplay("p");
  // The open connection already sees the removal while the file still holds the value, so a
  // process that ends before the next save finds the snapshot again.
  EXPECT_FALSE(Store().Has(SaveOI::StoreKey("puzzleGameplay+p").value()));
  EXPECT_TRUE(OnDisk("puzzleGameplay+p"));
  // Saving an unrelated record is enough, as its flush commits the staged removal along with it.
  SaveSystem::SaveApp();
  EXPECT_FALSE(OnDisk("puzzleGameplay+p"));
}

TEST_F(SaveStore, DamagedValuesReadAsAbsentAndStayUntilOverwritten) {
  // 999 marks the good record: if it turns up again below, a damaged value was accepted.
  const std::string goodValue = [] {
    SaveSystem::App().Coin = 999;
    SaveSystem::SaveApp();
    return Store().Get(SaveOI::StoreKey("app").value()).value();
  }();
  std::string flipped = goodValue;
  // Swaps one Base64 character in the middle for a different one. The test for 'A' makes sure that
  // the character really changes, and the text remains valid Base64.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  // The values fail at different stages. "AAAA" decodes to three bytes, less than one cipher
  // block; 48 bytes are three whole blocks but no encrypted record; cutting 24 characters keeps
  // the length a multiple of four, so the text still decodes.
  const std::string damaged[] = {
      "not base64 at all!",
      "",
      "AAAA",
      Tovrin::Platform::Crypto::Base64Encode(std::vector<uint8_t>(48, 9)),
      flipped,
      goodValue.substr(0, goodValue.size() - 24),
  };
  for (const auto& value : damaged) {
    Store().Set(SaveOI::StoreKey("app").value(), value);
    Store().Flush();
    // Drops the cached record so that App() has to read the damaged value.
    SaveSystem::Reset();
    Tovrin::Testing::LogCapture log;
    EXPECT_NE(SaveSystem::App().Coin, 999) << value;
    EXPECT_EQ(log.Lines().size(), 1u) << value << ": one fault, one line";
    // Reading must neither delete nor replace the value; only a save may.
    EXPECT_EQ(Store().Get(SaveOI::StoreKey("app").value()), value);
  }

  struct WrongType {
    const char* key;
    const char* json;
  };
  // These are properly encrypted, so decryption succeeds and the failure comes from parsing the
  // text.
  const WrongType wrongTypes[] = {
      {"app", R"({"Coin":"999"})"},
      {"app", "not json"},
      {"puzzleProgress+p", R"({"PuzzleId":"p","Difficulty":6,"SolvedPieceCount":null})"},
      {"puzzleGameplay+p", R"({"PuzzleId":"p","Difficulty":6,"SolvedIndexes":[1]})"},
      {"favoritedPuzzles", R"({"items":"cats_01"})"},
  };
  for (const auto& [key, json] : wrongTypes) {
    StoreJson(key, json);
    SaveSystem::Reset();
    Tovrin::Testing::LogCapture log;
    // All four kinds of record are loaded each time, though only one is bad. The single log line
    // therefore also shows that the absent ones stay silent.
    EXPECT_EQ(SaveSystem::App().Coin, 150) << json;
    EXPECT_FALSE(SaveSystem::LoadPuzzleProgress("p")) << json;
    EXPECT_EQ(SaveSystem::LoadPuzzleGameplay("p").Difficulty, -1) << json;
    EXPECT_EQ(SaveSystem::FavoritedPuzzles().Count(), 0) << json;
    ASSERT_EQ(log.Lines().size(), 1u) << json;
    // The line has to name the logical key, because the hash used in the store would not tell a
    // reader which record failed.
    EXPECT_NE(log.Lines()[0].find(key), std::string::npos) << log.Lines()[0];
    // Leaves no bad record behind for the next round. The last damaged app value from the loop
    // above needs no such step, as the first entry here overwrites it.
    Store().Delete(SaveOI::StoreKey(key).value());
  }

  SaveSystem::App().Coin = 3;
  ASSERT_TRUE(SaveSystem::SaveApp());
  SaveSystem::Reset();
  EXPECT_EQ(SaveSystem::App().Coin, 3);
}

TEST_F(SaveStore, AFailedSaveLeavesTheStoredValueUntouched) {
  SaveSystem::App().Username = "Good";
  ASSERT_TRUE(SaveSystem::SaveApp());
  const auto before = OnDisk("app");
  // These are the first two bytes of a three-byte UTF-8 sequence, so the record has no JSON form
  // and the save fails.
  SaveSystem::App().Username = "cut \xe2\x82";
  Tovrin::Testing::LogCapture log;
  EXPECT_FALSE(SaveSystem::SaveApp());
  EXPECT_FALSE(log.Lines().empty());
  EXPECT_EQ(OnDisk("app"), before);
  // The bad name is still in the live record; only a restart shows what the store holds.
  Restart();
  EXPECT_EQ(SaveSystem::App().Username, "Good");
}

// A value nested far deeper than any record once overflowed the stack while it was read, at
// every start, for as long as it stayed in the store.
TEST_F(SaveStore, ADeeplyNestedRecordReadsAsAbsent) {
  // The brackets are balanced, so the text is well-formed and depth is the only ground for
  // refusing it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  StoreJson("app", R"({"Unknown":)" + deep + R"(,"Coin":7})");
  Tovrin::Testing::LogCapture log;
  EXPECT_EQ(SaveSystem::App().Coin, 150);
  ASSERT_EQ(log.Lines().size(), 1u);
  // Checking the wording keeps a refusal for some other reason from passing this test.
  EXPECT_NE(log.Lines()[0].find("nested deeper"), std::string::npos) << log.Lines()[0];

  // Unknown members of a sane depth are still ignored.
  StoreJson("app", R"({"Unknown":[[[[{"a":[[1]]}]]]],"Coin":7})");
  SaveSystem::Reset();
  // That text is eight levels deep counting the outer object, and the Coin after the unknown
  // member is still read.
  EXPECT_EQ(SaveSystem::App().Coin, 7);
}

TEST_F(SaveStore, AValueFarLargerThanAnyRecordIsNeitherReadNorWritten) {
  SaveSystem::App().Coin = 42;
  ASSERT_TRUE(SaveSystem::SaveApp());
  // Kept so that the readable record can be put back after the oversized one.
  const std::string good = Store().Get(SaveOI::StoreKey("app").value()).value();

  // Valid Base64 that would otherwise be decoded and decrypted in full.
  Store().Set(SaveOI::StoreKey("app").value(), std::string(SaveOI::kMaxStoredValue + 4, 'A'));
  Store().Flush();
  SaveSystem::Reset();
  {
    Tovrin::Testing::LogCapture log;
    EXPECT_EQ(SaveSystem::App().Coin, 150);
    ASSERT_EQ(log.Lines().size(), 1u) << "refused before decrypting";
    EXPECT_NE(log.Lines()[0].find("bytes"), std::string::npos) << log.Lines()[0];
  }

  // A record that would be refused when read back is not written over the stored one.
  Store().Set(SaveOI::StoreKey("app").value(), good);
  // With the good value back on disk, the final check can show that the refused favourites save
  // left the app record alone.
  ASSERT_TRUE(Store().Flush());
  SaveSystem::FavoritedPuzzles().Add("small");
  ASSERT_TRUE(SaveSystem::SaveFavoritedPuzzles());
  // The name alone is as long as the limit, and JSON quoting, encryption and Base64 only add to
  // it.
  SaveSystem::FavoritedPuzzles().Add(std::string(SaveOI::kMaxStoredValue, 'x'));
  Tovrin::Testing::LogCapture log;
  EXPECT_FALSE(SaveSystem::SaveFavoritedPuzzles());
  EXPECT_EQ(log.Lines().size(), 1u);
  Restart();
  EXPECT_TRUE(SaveSystem::FavoritedPuzzles().Contains("small"));
  // The long name was added in memory only, so after the restart one entry is left.
  EXPECT_EQ(SaveSystem::FavoritedPuzzles().Count(), 1);
  EXPECT_EQ(SaveSystem::App().Coin, 42);
}

// Without MD5 (a crypto library configured without its default provider) every record would
// land under the same empty key. The save fails instead. Run in a fresh process, as the
// library reads its configuration once.
TEST_F(SaveStore, WithoutTheKeyHashNothingIsSavedOrRead) {
  // This style starts the test binary again for the child instead of only forking. A forked child
  // could inherit a crypto library that earlier tests had already initialised, and the variable
  // set below would then come too late.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path config = StoreFile().parent_path() / "openssl-without-md5.cnf";
  // Activates only OpenSSL's base provider, which has no digests. Naming a provider explicitly
  // also keeps the default one from being loaded by itself.
  std::ofstream(config) << "openssl_conf = init\n[init]\nproviders = providers\n[providers]\nbase = base\n"
                           "[base]\nactivate = 1\n";
  EXPECT_EXIT(
      {
        setenv("OPENSSL_CONF", config.c_str(), 1);
        Restart();
        Tovrin::Testing::LogCapture log;
        SaveSystem::App().Coin = 5;
        const bool saved = SaveSystem::SaveApp() || SaveSystem::SavePuzzleGameplay(GameplaySaveData("p"));
        const auto lines = log.Lines();
        const bool logged = !lines.empty() && std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
          // Each line must blame the key hash; a failure logged for another reason ends with exit
          // code 2. Code 1 means that a save claimed success, and 3 that something was stored
          // under the empty key.
          return line.find("key hash") != std::string::npos;
        });
        const bool emptyKeyUsed = Store().Has("") || KeyValueStore::Open(StoreFile())->Has("");
        std::exit(saved ? 1 : !logged ? 2 : emptyKeyUsed ? 3 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A player's drops on a real store file: each release writes the snapshot, then the progress
// record, each in a commit of its own. Kills land at random instants (mostly inside a commit,
// where the time goes) and, in some rounds, exactly between the two commits of one release.
// After each kill the store opens as the next start would; every drop completed before the kill
// is there, and the progress lags the snapshot by at most the one drop that was cut short.
TEST_F(SaveStore, EveryCompletedDropSurvivesAKillAtAnyInstant) {
  constexpr int kSide = 40;
  // The fixed seed repeats the same delays, though where a kill lands still depends on scheduling.
  std::mt19937 random(20261224);
  // Kept across rounds because the store is too: each round carries on from what the last one
  // left.
  int everCompleted = 0;
  for (int round = 0; round < 16; ++round) {
    // True in rounds 3, 7, 11 and 15.
    const bool betweenCommits = round % 4 == 3;
    Services::Reset();  // the child is the only process with the store open
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Restart();
      GameplaySaveData gameplay = SaveSystem::LoadPuzzleGameplay("p");
      gameplay.Difficulty = kSide;
      auto progress = SaveSystem::LoadPuzzleProgress("p");
      if (!progress) progress = std::make_shared<ProgressSaveData>("p", kSide);
      progress->SolvedPieceCount = gameplay.SolvedIndexes.Count();  // as the board re-derives it
      // Solved indexes run from 0 without gaps, so the count gives the next drop: with 5 solved,
      // drop 6 adds index 5.
      const int first = gameplay.SolvedIndexes.Count() + 1;
      for (int drop = first; drop <= kSide * kSide; ++drop) {
        gameplay.SolvedIndexes.Add(drop - 1);
        // A board of loose groups besides, so a commit writes a record of some size.
        gameplay.OnBoardPieces.assign(60, {drop % 7, HashSetByList<int32_t>(std::vector<int32_t>{drop % 7}),
                                           {0.001f * drop, -0.5f}});
        // The snapshot has to be committed before the progress. The checks below rely on this
        // order, as progress may lag the board but never lead it.
        SaveSystem::SavePuzzleGameplay(gameplay);
        if (betweenCommits && drop == first + 2) {
          // A negative number reports a drop whose snapshot is committed and whose progress is
          // not. The child then waits, so the kill falls exactly between the two.
          const int32_t cut = -drop;
          (void)!write(fds[1], &cut, sizeof cut);
          for (;;) pause();
        }
        progress->SolvedPieceCount = drop;
        SaveSystem::SavePuzzleProgress(progress);
        // Sent only after both saves have returned, so a number the parent reads stands for a
        // completed drop.
        const int32_t done = drop;
        (void)!write(fds[1], &done, sizeof done);
      }
      // Keeps the child here until it is killed; returning would let a second copy of the test run
      // carry on.
      for (;;) pause();
    }
    // With the parent's write end closed, read reports the end of the pipe once the child is dead.
    // Left open, the draining loop below would block for ever.
    close(fds[1]);
    int lastCompleted = 0, cutShort = 0;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::microseconds(std::uniform_int_distribution(2000, 40000)(random));
    for (;;) {
      pollfd ready{fds[0], POLLIN, 0};
      // Rounds that stop between commits ignore the deadline and wait for the negative report
      // instead.
      if (!betweenCommits && std::chrono::steady_clock::now() >= deadline) break;
      // The wait of one millisecond keeps the deadline checked even when no report comes.
      if (poll(&ready, 1, 1) <= 0) continue;
      int32_t report = 0;
      if (read(fds[0], &report, sizeof report) != sizeof report) break;
      if (report < 0) {
        cutShort = -report;
        break;
      }
      lastCompleted = report;
    }
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that its hold on the store file and the pipe has
    // ended before either is used again.
    waitpid(child, nullptr, 0);
    // Reports already on their way were completed before the kill too.
    for (int32_t report = 0; read(fds[0], &report, sizeof report) == sizeof report;)
      if (report > 0) lastCompleted = report;
    close(fds[0]);

    Restart();
    const GameplaySaveData stored = SaveSystem::LoadPuzzleGameplay("p");
    const auto progress = SaveSystem::LoadPuzzleProgress("p");
    const int onBoard = stored.SolvedIndexes.Count();
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_GE(onBoard, lastCompleted) << "a completed drop was lost";
    for (int i = 0; i < onBoard; ++i) ASSERT_TRUE(stored.SolvedIndexes.Contains(i)) << i;
    // Without a report in this round there is nothing to compare with: if 300 drops were stored
    // earlier and the child dies before its first report, onBoard is 300 and lastCompleted is 0.
    if (lastCompleted > 0) EXPECT_LE(onBoard, lastCompleted + 1) << "only the drop cut short may be ahead";
    everCompleted = std::max(everCompleted, lastCompleted);
    if (progress) {
      EXPECT_GE(progress->SolvedPieceCount, lastCompleted);
      EXPECT_LE(progress->SolvedPieceCount, onBoard);
    } else {
      // Missing progress is acceptable only as long as no round has reported a completed drop.
      ASSERT_EQ(everCompleted, 0) << "the progress of a completed drop is gone";
    }
    if (betweenCommits) {
      EXPECT_EQ(onBoard, cutShort);
      // If the round began with 10 drops, the child stops at drop 13: the snapshot holds 13 and
      // the progress 12.
      EXPECT_EQ(progress ? progress->SolvedPieceCount : 0, cutShort - 1);
    }
  }
}

TEST_F(SaveStore, StoreKeysAreKeyHashesOfTheLogicalKeys) {
  SaveSystem::SavePuzzleProgress(std::make_shared<ProgressSaveData>("a1", 6));
  SaveSystem::SavePuzzleProgress(std::make_shared<ProgressSaveData>("a2", 6));
  const std::string a1 = SaveOI::StoreKey("puzzleProgress+a1").value();
  const std::string a2 = SaveOI::StoreKey("puzzleProgress+a2").value();
  EXPECT_NE(a1, a2);
  EXPECT_EQ(a1, Tovrin::Platform::Crypto::KeyHash("puzzleProgress+a1"));
  // An MD5 hash has 16 bytes, which makes 32 hexadecimal digits.
  EXPECT_EQ(a1.size(), 32u);
  EXPECT_EQ(a1.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_TRUE(Store().Has(a1));
  EXPECT_TRUE(Store().Has(a2));
  EXPECT_FALSE(Store().Has("puzzleProgress+a1"));

  // The value decodes by the documented pipeline: Base64, AES-128-CBC, UTF-8 JSON.
  const auto cipher = Tovrin::Platform::Crypto::Base64Decode(Store().Get(a1).value()).value();
  // CBC output comes in whole blocks of 16 bytes.
  EXPECT_EQ(cipher.size() % 16, 0u);
  EXPECT_EQ(MyEncryption::BytesToString(MyEncryption::DecryptBytes(cipher).value()),
            R"({"PuzzleId":"a1","Difficulty":6,"SolvedPieceCount":0,"CompletionTime":0,"HasRemoveWatermark":false})");
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
