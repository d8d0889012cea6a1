// The hint tools on a board with the play screen's controls: a hint places a whole group for
// one hint and is charged only when it placed something; the counter counts; overlay and
// preview switch and are off again after the board is cleaned.
#include <any>

#include "app/SandboxTools.h"
#include "game/hints/HintButton.h"
#include "game/hints/HintText.h"
#include "game/hints/OverlayButton.h"
#include "game/hints/PreviewButton.h"
#include "game/board/RoundedImage.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "shell/EventDispatcher.h"
#include "shell/audio/AudioManager.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

class Hints : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    m_tools = BuildSandboxTools(m_engine->Root(), m_scene, Picture(), 6, 7, 2);
  }
  // A tap on a control, as a finger makes it.
  void Tap(Tovrin::Engine::Component& control) {
    const auto c = control.node().WorldCorners();
    const Vec2 centre = (c[0] + c[2]) * 0.5f;
    Touch().InjectDown(1, centre);
    Step();
    Touch().InjectUp(1, centre);
    Step();
  }
  int Hint() { return SaveSystem::App().Hint; }
  // The piece flying into place above the board, if any.
  Tovrin::Engine::Node* Flying(int index) {
    std::vector<PlacedPiece*> pieces;
    m_scene.controller->selectingPieceTrans->GetComponentsInChildren(pieces);
    for (PlacedPiece* p : pieces)
      if (p->Index() == index) return &p->node();
    return nullptr;
  }
  bool Shown(Tovrin::Engine::Node* node) { return node && node->ActiveInHierarchy(); }

  SandboxTools m_tools;
};

TEST_F(Hints, TheLastHintPlacesAPieceThenTheEmptyWalletOffersMoreAndChargesNothing) {
  SaveSystem::App().Hint = 1;
  int offers = 0;
  m_tools.hint->openGetHintPopup = [&] { ++offers; };
  Load(Snapshot(6));
  EXPECT_TRUE(Shown(m_tools.hint->amountObj));
  const int first = Tray().DataList().front().Index();
  Tap(*m_tools.hint);
  Settle();
  EXPECT_TRUE(Board().IsSolved(first));
  EXPECT_EQ(Hint(), 0);
  EXPECT_TRUE(Shown(m_tools.hint->addObj));
  EXPECT_FALSE(Shown(m_tools.hint->amountObj));
  EXPECT_EQ(offers, 0);

  Tap(*m_tools.hint);
  Settle();
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(Hint(), 0);
  EXPECT_EQ(Board().GameplayData().SolvedIndexes.Count(), 1);
  OpenStore();  // the spent hint is on disk
  EXPECT_EQ(Hint(), 0);
}

TEST_F(Hints, OneHintSolvesTheWholeGroupThatArrivedLast) {
  GameplaySaveData data = Snapshot(6);
  data.OnBoardPieces.push_back(Group(20, {20}, {0.1f, -0.3f}));
  data.OnBoardPieces.push_back(Group(8, {7, 8, 9, 14, 15}, {0.2f, 0.1f}));
  Load(std::move(data));
  const int hints = Hint();
  ASSERT_TRUE(m_tools.hint->button);
  m_tools.hint->Use();
  Settle();
  EXPECT_EQ(Hint(), hints - 1);
  for (int i : {7, 8, 9, 14, 15}) EXPECT_TRUE(Board().IsSolved(i)) << i;
  EXPECT_FALSE(Board().IsSolved(20));
  ASSERT_EQ(Board().OnBoardPieces().size(), 1u);
  EXPECT_EQ(Board().OnBoardPieces()[0]->Index(), 20);
  // Written at once: the stored snapshot has the five solved and only 20's group left.
  const GameplaySaveData stored = SaveSystem::LoadPuzzleGameplay(kPuzzle);
  EXPECT_EQ(stored.SolvedIndexes.Count(), 5);
  ASSERT_EQ(stored.OnBoardPieces.size(), 1u);
  EXPECT_EQ(stored.OnBoardPieces[0].MasterPieceIndex, 20);
  EXPECT_EQ(SaveSystem::LoadPuzzleProgress(kPuzzle)->SolvedPieceCount, 5);
}

// The victory screen shows the live record's time and the detail screen later the stored one:
// a puzzle finished by a hint must store the time it was finished in, not that of the touch before.
TEST_F(Hints, APuzzleFinishedByAHintStoresTheTimeItWasFinishedIn) {
  GameplaySaveData data = Snapshot(6);
  for (int i = 0; i < 35; ++i) data.SolvedIndexes.Add(i);
  auto progress = std::make_shared<ProgressSaveData>(kPuzzle, 6);
  progress->SolvedPieceCount = 35;
  progress->CompletionTime = 40;
  Load(std::move(data), progress);
  m_engine->StepFrames(25, 1.0f);  // 25 s of play: 65 s in all
  Tap(*m_tools.hint);
  Settle();
  ASSERT_TRUE(Board().IsFinished());
  EXPECT_EQ(progress->CompletionTime, 65);
  OpenStore();
  const auto stored = SaveSystem::LoadPuzzleProgress(kPuzzle);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->SolvedPieceCount, 36);
  EXPECT_EQ(stored->CompletionTime, 65);
}

TEST_F(Hints, WithNothingOnTheBoardTheFirstTrayPieceGrowsAndFliesHalfASecond) {
  Load(Snapshot(6));
  const int first = Tray().DataList().front().Index();
  const float trayScale = Tray().TrayScale();
  ASSERT_LT(trayScale, 0.9f);
  ASSERT_TRUE(Board().AutoCorrectAPiece());
  EXPECT_EQ(Tray().DataList().front().Index() == first, false);
  Step(6);  // 0.1 s: growing, on its way
  auto* piece = Flying(first);
  ASSERT_NE(piece, nullptr);
  EXPECT_GT(piece->localScale().x, trayScale);
  EXPECT_LT(piece->localScale().x, 1.0f);
  Step(21);  // 0.45 s: grown, still flying
  piece = Flying(first);
  ASSERT_NE(piece, nullptr);
  EXPECT_FLOAT_EQ(piece->localScale().x, 1.0f);
  EXPECT_GT(Vec2::Distance(piece->Position(), Cell(first)), 1.0f);
  Step(6);  // 0.55 s: landed, the cell shows its outline
  EXPECT_EQ(Flying(first), nullptr);
  EXPECT_TRUE(Board().Overlays()[first]->ShadowShown());
}

TEST_F(Hints, NothingIsPlacedOrChargedWhilePausedFinishedOrAPieceIsFlying) {
  Load(Snapshot(6));
  const int hints = Hint();
  // A drop's flight: board input is off for 0.2 s.
  DropIndex(0, Cell(14));
  m_tools.hint->Use();
  EXPECT_EQ(Hint(), hints);
  Settle();
  // A hint's own flight: a second tap in it places nothing more.
  m_tools.hint->Use();
  Step(3);
  m_tools.hint->Use();
  Settle();
  EXPECT_EQ(Hint(), hints - 1);
  EXPECT_EQ(Board().GameplayData().SolvedIndexes.Count(), 1);
  // Paused.
  Board().PauseGame();
  m_tools.hint->Use();
  EXPECT_EQ(Hint(), hints - 1);
  Board().OnResume();

  // Finished.
  GameplaySaveData done = Snapshot(2);
  for (int i = 0; i < 4; ++i) done.SolvedIndexes.Add(i);
  Load(std::move(done));
  EXPECT_FALSE(Board().AutoCorrectAPiece());
  m_tools.hint->Use();
  EXPECT_EQ(Hint(), hints - 1);
}

TEST_F(Hints, APieceTakenFromUnderTheFingerIsNoLongerDropped) {
  Load(Snapshot(6));
  const Vec2 slot = TraySlot(0);
  const int index = Tray().DataList().front().Index();
  Touch().InjectDown(0, slot);
  Step();
  Touch().InjectMove(0, slot + Vec2{0, 60});
  Step();
  Touch().InjectMove(0, Cell(20));
  Step();
  ASSERT_NE(OnBoard(index), nullptr);
  ASSERT_TRUE(Board().AutoCorrectAPiece());
  Step(40);  // landed and destroyed while the finger is still down
  Touch().InjectMove(0, Cell(21));
  Step();
  Touch().InjectUp(0, Cell(21));
  Settle();
  EXPECT_TRUE(Board().IsSolved(index));
  EXPECT_TRUE(Board().OnBoardPieces().empty());
  EXPECT_TRUE(Board().GameplayData().OnBoardPieces.empty());
}

TEST_F(Hints, TheCounterCountsThroughEveryValueInASecond) {
  SaveSystem::App().Hint = 3;
  Tovrin::Engine::Node& node = m_engine->Root().AddChild("Counter");
  auto& text = node.AddComponent<Tovrin::Engine::Text>();
  auto& counter = node.AddComponent<HintText>();
  EXPECT_EQ(text.text(), "3");
  EventDispatcher::PostEvent(EventID::OnHintUpdated, int32_t{10});
  std::vector<std::string> shown{text.text()};
  for (int frame = 0; frame < 66; ++frame) {
    Step();
    if (shown.back() != text.text()) shown.push_back(text.text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(counter.Current(), 10);
}

TEST_F(Hints, OverlayAndPreviewSwitchAndAreOffWhenTheNextPuzzleLoads) {
  Load(Snapshot(6));
  Tovrin::Engine::Node& overlay = m_tools.overlay->overlayImage->node();
  Tap(*m_tools.overlay);
  Step(10);
  EXPECT_TRUE(overlay.ActiveSelf());
  EXPECT_GT(m_tools.overlay->overlayImage->GetFade(), 0.0f);
  EXPECT_LT(m_tools.overlay->overlayImage->GetFade(), 1.0f);
  Step(15);
  EXPECT_FLOAT_EQ(m_tools.overlay->overlayImage->GetFade(), 1.0f);
  EXPECT_EQ(m_tools.overlay->iconImage->MainTexture(), m_tools.overlay->activeTex);

  Tap(*m_tools.preview);
  EXPECT_TRUE(m_tools.preview->previewImage->node().ActiveSelf());
  EXPECT_FALSE(m_tools.preview->board->ActiveSelf());
  EXPECT_FALSE(m_tools.preview->bottomBar->ActiveSelf());
  EXPECT_EQ(m_tools.preview->hintFade->alpha, 0.0f);
  EXPECT_FALSE(m_tools.preview->overlayFade->interactable);
  EXPECT_FALSE(m_tools.preview->backgroundFade->interactable);
  Tap(*m_tools.overlay);  // out of reach: nothing changes
  EXPECT_TRUE(m_tools.overlay->IsActive());

  Board().OnQuit();
  Step(25);
  EXPECT_FALSE(m_tools.preview->IsActive());
  EXPECT_FALSE(m_tools.overlay->IsActive());
  EXPECT_FALSE(overlay.ActiveSelf());
  Load(Snapshot(6));
  EXPECT_FALSE(m_tools.preview->previewImage->node().ActiveSelf());
  EXPECT_TRUE(m_tools.preview->board->ActiveSelf());
  EXPECT_TRUE(m_tools.preview->bottomBar->ActiveSelf());
  EXPECT_EQ(m_tools.preview->hintFade->alpha, 1.0f);
  EXPECT_TRUE(m_tools.preview->overlayFade->interactable);
  EXPECT_FALSE(overlay.ActiveSelf());
  EXPECT_EQ(m_tools.overlay->iconImage->MainTexture(), m_tools.overlay->inactiveTex);
}

TEST_F(Hints, EachAidIsHeard) {
  // A player without clips names every kind it is asked to play.
  m_engine->Root().AddChild("Audio").AddComponent<AudioManager>();
  Load(Snapshot(6));
  Tovrin::Testing::LogCapture log;
  auto heard = [&](const char* kind) {
    const bool found = log.Has(Tovrin::Log::Level::Error, std::string(kind) + " sound not found!");
    log.lines.clear();
    return found;
  };
  m_tools.hint->Use();
  EXPECT_TRUE(heard("HintAutoCorrect"));
  Settle();
  EXPECT_TRUE(heard("PutPieceCorrect"));  // the hinted piece lands
  m_tools.overlay->Use();
  EXPECT_TRUE(heard("HintOverlay"));
  m_tools.preview->Use();
  EXPECT_TRUE(heard("HintOverlay"));
  SaveSystem::App().Hint = 0;
  m_tools.hint->Use();
  EXPECT_TRUE(heard("Click"));
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
