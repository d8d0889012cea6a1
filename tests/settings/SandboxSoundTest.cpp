// The sandbox's board is heard: a piece dropped in its place clicks in, one dropped elsewhere taps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/Sandbox.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/board/PlacedPiece.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Random.h"
#include "shell/audio/AudioManager.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Testing::LogCapture;

class SandboxSound : public SettingsTest {
 protected:
  GameplaceController& Start() {
    Restart(1080, 2400);
    Random::InitState(3);
    EXPECT_TRUE(BuildSandbox(*engine, QJ_TEST_PICTURE, 6));
    auto* board = engine->FindObjectOfType<GameplaceController>(true);
    EXPECT_TRUE(engine->StepUntil([&] { return board->IsPlaying(); }, 400));
    Frames(3);
    return *board;
  }
  Vec2 Screen(Vec2 world) const { return {world.x, engine->Device().height - world.y}; }
  Vec2 CellOnScreen(GameplaceController& board, int index) const {
    const int n = board.Size();
    return Screen(board.RatioBoardToPosition({-1 + (2.0f * (index % n) + 1) / n, 1 - (2.0f * (index / n) + 1) / n}));
  }
  // Pulls the first piece of the tray up and drops it at a point of the screen.
  int DropFirstTrayPieceAt(std::function<Vec2(int index)> where) {
    auto* tray = engine->FindObjectOfType<InQueueList>();
    const int index = tray->DataList()[0].Index();
    const Vec2 slot = Screen(tray->ActivePieces()[0]->Position());
    const Vec2 to = where(index);
    std::string error;
    auto script = InputScript::Parse(fmt::format("down {0} {1}\nmove {0} {2} 3\nmove {3} {4} 8\nup {3} {4}\nwait 0.4\n",
                                                 slot.x, slot.y, slot.y - 80, to.x, to.y), &error);
    EXPECT_TRUE(script) << error;
    for (int frame = 0; frame < 300 && !script->Finished(); ++frame) {
      script->RunFrame(*engine);
      engine->Step(1.0f / 60);
    }
    return index;
  }
};

TEST_F(SandboxSound, ASnappedPieceClicksInAndAPieceLaidElsewhereTaps) {
  GameplaceController& board = Start();
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  // Without clips every kind played names itself in the log.
  audio->audioTypeClips.clear();
  LogCapture log;
  const int first = DropFirstTrayPieceAt([&](int index) { return CellOnScreen(board, index); });
  EXPECT_TRUE(board.IsSolved(first));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"PutPieceCorrect sound not found!"});

  log.lines.clear();
  // The board's far corner from the piece's own cell: not its place, no neighbour there.
  const int second = DropFirstTrayPieceAt([&](int index) {
    const int n = board.Size();
    return CellOnScreen(board, (index % n < n / 2 ? n - 1 : 0) + (index / n < n / 2 ? n - 1 : 0) * n);
  });
  EXPECT_FALSE(board.IsSolved(second));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"PutPiece sound not found!"});
}

TEST_F(SandboxSound, TheSnapIsHeardThroughTheGamesClips) {
  if (!AudioClip::LoadResource("Sounds/PutPieceCorrect")) GTEST_SKIP() << "no audio device on this machine";
  GameplaceController& board = Start();
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  const int index = DropFirstTrayPieceAt([&](int i) { return CellOnScreen(board, i); });
  EXPECT_TRUE(board.IsSolved(index));
  EXPECT_EQ(audio->oneshotAudioSource->PlayingCount(), 1);  // the click-in rings for 0.87 s
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
