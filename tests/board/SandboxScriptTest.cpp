// End to end through the sandbox and an input script, as a player with a mouse would:
// pull a piece out of the tray, drop it in its place, find it solved in the saved snapshot,
// and find it solved again when the sandbox starts anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/Sandbox.h"
#include "fmt/format.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/board/PlacedPiece.h"
#include "platform/engine/DeviceProfile.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Random.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/SaveOI.h"
#include "save/SaveSystem.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
namespace fs = std::filesystem;

// Plays the sandbox as a whole: engine, services, save system and board, with a temporary folder
// as the store. Start throws away the running engine and builds a new one over the same folder, so
// a second call acts as a restart and a store filled beforehand acts as an earlier session. The
// tests act through the input script or write records by hand, then compare the board, the tray
// and the stored records. Nothing but the folder carries over from one Start to the next.
class SandboxScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix gives each test its own folder, so no earlier or parallel run leaves
    // records in this store.
    m_folder = fs::temp_directory_path() / ("quirra-sandbox-" + std::to_string(std::random_device{}()));
    fs::create_directories(m_folder);
    m_assets = Tovrin::Platform::Files::AssetsPath();
  }
  void TearDown() override {
    // The engine goes first, while the services and the folder its objects may still use exist.
    m_engine.reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    fs::remove_all(m_folder);
  }
  GameplaceController& Start() {
    m_engine.reset();
    EngineOptions options;
    options.drawEveryFrame = false;
    m_engine = std::make_unique<EngineCore>(options);
    // As the app does at start-up, so the sandbox finds its store again after a restart.
    SaveSystem::Reset();
    // Needs the new engine already built, since the services are installed with its device.
    Tovrin::Platform::Services::InstallDesktop(m_folder, m_assets, m_engine->Device());
    // A fixed seed gives the same tray order on each run.
    Random::InitState(3);
    EXPECT_TRUE(BuildSandbox(*m_engine, QJ_TEST_PICTURE, 6));
    auto* board = m_engine->FindObjectOfType<GameplaceController>(true);
    EXPECT_NE(board, nullptr);
    // EXPECT here and above, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(m_engine->StepUntil([&] { return board->IsPlaying(); }, 400));
    m_engine->StepFrames(3);
    return *board;
  }
  // Flips y, as the script measures it down from the top: on a screen 1000 high, world y 200
  // becomes 800.
  Vec2 Screen(Vec2 world) const { return {world.x, m_engine->Device().height - world.y}; }

  fs::path m_folder;
  fs::path m_assets;
  std::unique_ptr<EngineCore> m_engine;
};

TEST_F(SandboxScript, APieceDroppedInItsPlaceIsSolvedInTheSavedSnapshotAndAfterARestart) {
  GameplaceController& board = Start();
  auto* tray = m_engine->FindObjectOfType<InQueueList>();
  ASSERT_NE(tray, nullptr);
  ASSERT_FALSE(tray->DataList().empty());
  // The piece's home place, not its position in the tray, which is 0.
  const int index = tray->DataList()[0].Index();
  const Vec2 slot = Screen(tray->ActivePieces()[0]->Position());
  const int n = board.Size();
  // Centre of the home cell in ratios, -1 to 1, with y up. For place 8 of a 6 by 6 board, column 2
  // and row 1 give x = -1 + 5/6 = -1/6 and y = 1 - 3/6 = 0.5.
  const Vec2 cell = Screen(board.RatioBoardToPosition({-1 + (2.0f * (index % n) + 1) / n, 1 - (2.0f * (index / n) + 1) / n}));
  std::string error;
  // The finger first rises 80 straight up, since a piece leaves the tray only when it is lifted
  // before it goes far sideways.
  auto script = InputScript::Parse(fmt::format("down {0} {1}\nmove {0} {2} 3\nmove {3} {4} 8\nup {3} {4}\nwait 0.5\n",
                                               slot.x, slot.y, slot.y - 80, cell.x, cell.y),
                                   &error);
  ASSERT_TRUE(script) << error;
  // At most 300 frames, 5 seconds of game time, so a stuck script fails the test instead of
  // hanging it.
  for (int frame = 0; frame < 300 && !script->Finished(); ++frame) {
    script->RunFrame(*m_engine);
    m_engine->Step(1.0f / 60);
  }
  ASSERT_TRUE(script->Finished());
  ASSERT_FALSE(script->Failed()) << script->FailureMessage();
  EXPECT_TRUE(board.IsSolved(index));

  // What a new process reads from the store file.
  SaveSystem::Reset();
  Tovrin::Platform::Services::InstallDesktop(m_folder, m_assets, m_engine->Device());
  const GameplaySaveData stored = SaveSystem::LoadPuzzleGameplay("sandbox-calla_lily");
  EXPECT_EQ(stored.Difficulty, 6);
  EXPECT_TRUE(stored.SolvedIndexes.Contains(index));

  // This destroys the engine that board and tray came from, so neither may be used below.
  GameplaceController& again = Start();
  EXPECT_TRUE(again.IsSolved(index));
  auto* trayAgain = m_engine->FindObjectOfType<InQueueList>();
  // 36 pieces less the solved one.
  EXPECT_EQ(trayAgain->DataList().size(), 35u);
}

TEST_F(SandboxScript, ABoardWhoseProgressRecordIsLostIsKeptAndItsProgressRebuilt) {
  // The snapshot survived, the progress record did not (never written, or unreadable).
  Tovrin::Platform::Services::InstallDesktop(m_folder, m_assets, Tovrin::DeviceProfile::Phone());
  GameplaySaveData stored("sandbox-calla_lily");
  stored.Difficulty = 6;
  stored.SolvedIndexes.Add(0);
  stored.SolvedIndexes.Add(1);
  // A group of one: its set must hold the master itself.
  stored.OnBoardPieces.push_back({20, HashSetByList<int32_t>(std::vector<int32_t>{20}), Vector2Simplify{0.1f, -0.2f}});
  ASSERT_TRUE(SaveSystem::SavePuzzleGameplay(stored));

  GameplaceController& board = Start();
  EXPECT_TRUE(board.IsSolved(0));
  EXPECT_TRUE(board.IsSolved(1));
  ASSERT_EQ(board.GameplayData().OnBoardPieces.size(), 1u);
  EXPECT_EQ(board.GameplayData().OnBoardPieces[0].MasterPieceIndex, 20);
  ASSERT_NE(board.ProgressData(), nullptr);
  // Counted from the solved places 0 and 1; the loose piece 20 adds nothing.
  EXPECT_EQ(board.ProgressData()->SolvedPieceCount, 2);
  EXPECT_EQ(board.ProgressData()->Difficulty, 6);
}

TEST_F(SandboxScript, AnUnreadableBoardIsReportedAsSuchNotAsAnotherDifficulty) {
  Tovrin::Platform::Services::InstallDesktop(m_folder, m_assets, Tovrin::DeviceProfile::Phone());
  auto progress = std::make_shared<ProgressSaveData>("sandbox-calla_lily", 6);
  progress->SolvedPieceCount = 4;
  ASSERT_TRUE(SaveSystem::SavePuzzleProgress(progress));
  auto& store = Tovrin::Platform::Services::KeyValue();
  store.Set(SaveOI::StoreKey("puzzleGameplay+sandbox-calla_lily").value(), "not a saved record");
  // Start installs the services anew, so the bad text has to be in the file by then.
  ASSERT_TRUE(store.Flush());

  // Capturing starts before Start, because the message comes while the board loads.
  Tovrin::Testing::LogCapture log;
  GameplaceController& board = Start();
  const auto lines = log.Lines();
  const auto mentions = [&](std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("no readable board")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(mentions("pieces a side"));
  // The stored 4 gives way to 0: without a readable board no place is solved.
  EXPECT_EQ(board.ProgressData()->SolvedPieceCount, 0);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
