// The road into a puzzle on the real main scene: the loading screen makes board and progress
// agree, frees the other pictures and waits at least 1.5 s; the play screen reveals the board
// only once it is cut; pause stops the playing clock; bad input never reaches the board.
#include <utility>

#include "game/PlayTimeFormat.h"
#include "game/board/RoundedImage.h"
#include "game/play/PausePopup.h"
#include "platform/engine/Graphic.h"
#include "platform/widgets/text/Text.h"
#include "screens/detail/PuzzleDetailView.h"
#include "screens/discover/LastPlayedPuzzlePanel.h"
#include "screens/main/BottomNavigationBar.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/ViewOrder.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"
#include "tests/play/GameSceneFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

class LoadingAndPlay : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    BuildGame();
    m_puzzle = PuzzleManager::FindPuzzle("painted_elephants");
    ASSERT_TRUE(m_puzzle);
  }
  // A stored game of the puzzle: `solved` pieces at `difficulty`, and one group on the board.
  void StoreGame(int difficulty, int solved) {
    auto progress = std::make_shared<ProgressSaveData>(m_puzzle->PuzzleId(), difficulty);
    progress->SolvedPieceCount = solved;
    progress->CompletionTime = 75;
    progress->HasRemoveWatermark = true;
    SaveSystem::SavePuzzleProgress(progress);
    GameplaySaveData gameplay(m_puzzle->PuzzleId());
    gameplay.Difficulty = difficulty;
    for (int i = 0; i < solved; ++i) gameplay.SolvedIndexes.Add(i);
    if (solved < difficulty * difficulty)
      gameplay.OnBoardPieces.push_back({solved, HashSetByList<int32_t>({solved}), {0.2f, -0.3f}});
    SaveSystem::SavePuzzleGameplay(gameplay);
  }
  std::shared_ptr<ProgressSaveData> Progress(int difficulty) {
    auto progress = SaveSystem::LoadPuzzleProgress(m_puzzle->PuzzleId());
    if (!progress) progress = std::make_shared<ProgressSaveData>(m_puzzle->PuzzleId(), difficulty);
    progress->Difficulty = difficulty;
    return progress;
  }
  PuzzleDataPtr m_puzzle;
};

TEST_F(LoadingAndPlay, BoardAndProgressAgreeForEveryKindOfStart) {
  const struct {
    const char* name;
    int storedDifficulty;  // 0: never played
    int storedSolved;
    int playedDifficulty;
    int expectSolved;
    int expectGroups;
    int expectTime;
  } cases[] = {
      {"never played", 0, 0, 8, 0, 0, 0},
      {"finished, played again", 6, 36, 6, 0, 0, 0},
      {"in progress at the same size", 8, 5, 8, 5, 1, 75},
      {"another size picked", 8, 5, 10, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveSystem::RemovePuzzleProgressAndGameplay(m_puzzle->PuzzleId());
    if (c.storedDifficulty) StoreGame(c.storedDifficulty, c.storedSolved);
    auto progress = Progress(c.playedDifficulty);
    OpenLoading(m_puzzle, progress, LoadPicture(*m_puzzle));
    ASSERT_TRUE(UntilPlayable());
    const GameplaySaveData& board = Board().GameplayData();
    EXPECT_EQ(board.Difficulty, c.playedDifficulty);
    EXPECT_EQ(board.SolvedIndexes.Count(), c.expectSolved);
    EXPECT_EQ(static_cast<int>(board.OnBoardPieces.size()), c.expectGroups);
    EXPECT_EQ(progress->SolvedPieceCount, c.expectSolved);
    EXPECT_EQ(progress->CompletionTime, c.expectTime);
    if (c.storedDifficulty) EXPECT_TRUE(progress->HasRemoveWatermark) << "the watermark flag is kept";
    // Both records are on disk as the board has them, as a new process reads them.
    OpenStore();
    auto stored = SaveSystem::LoadPuzzleProgress(m_puzzle->PuzzleId());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Difficulty, c.playedDifficulty);
    EXPECT_EQ(stored->SolvedPieceCount, c.expectSolved);
    const GameplaySaveData snapshot = SaveSystem::LoadPuzzleGameplay(m_puzzle->PuzzleId());
    EXPECT_EQ(snapshot.Difficulty, c.playedDifficulty);
    EXPECT_EQ(static_cast<int>(snapshot.OnBoardPieces.size()), c.expectGroups);
    Board().OnQuit();
  }
}

TEST_F(LoadingAndPlay, TakesAtLeastOneAndAHalfSecondsAndKeepsOnlyTheChosenPicture) {
  const PuzzleDataPtr other = PuzzleManager::FindPuzzle("calla_lily");
  ASSERT_TRUE(other);
  ASSERT_TRUE(LoadPicture(*other));
  auto picture = LoadPicture(*m_puzzle);
  OpenLoading(m_puzzle, Progress(6), picture);
  StepSeconds(1.45f);
  EXPECT_FALSE(Shown(Play())) << "the play screen opened before 1.5 s";
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(Play()));
  EXPECT_FALSE(Texture2DDatabase::IsTextureSavedOnCache(other->GetStreamingAssetsTexturePath()));
  EXPECT_TRUE(Texture2DDatabase::IsTextureSavedOnCache(m_puzzle->GetStreamingAssetsTexturePath()));
  EXPECT_FALSE(picture->IsEmpty());
}

TEST_F(LoadingAndPlay, TheRevealWaitsForTheCuttingAtTwentyASide) {
  OpenLoading(m_puzzle, Progress(20), LoadPicture(*m_puzzle));
  ASSERT_TRUE(m_engine->StepUntil([&] { return Shown(Play()); }, 200, kFrame));
  RoundedImage& picture = *Play().previewImage;
  // 400 pieces at five a frame take more than 80 frames after the 1 s delay.
  int frames = 0;
  while (!Board().IsPlaying() && frames < 600) {
    EXPECT_FLOAT_EQ(picture.GetFade(), 1.0f) << "the loading picture faded before the board was cut";
    EXPECT_FALSE(Play().topBarFade->interactable);
    Step();
    ++frames;
  }
  EXPECT_GT(frames, 60 + 80);
  ASSERT_TRUE(UntilPlayable());
  EXPECT_FALSE(Shown(picture));
  EXPECT_TRUE(Play().topBarFade->interactable && Play().boardFade->blocksRaycasts);
}

TEST_F(LoadingAndPlay, PauseStopsThePlayingClockAndResumeGoesOn) {
  OpenLoading(m_puzzle, Progress(6), LoadPicture(*m_puzzle));
  ASSERT_TRUE(UntilPlayable());
  StepSeconds(3);
  const float played = Board().CompletionTime();
  PausePopup& pause = *PopupManager::Instance()->PausePopup();
  Board().PauseGame();
  Step();
  EXPECT_TRUE(Shown(pause));
  EXPECT_EQ(pause.playtime->text(), FormatPlayTime(played, PlayTimeHours::WithinTheDay));
  StepSeconds(30);
  EXPECT_FLOAT_EQ(Board().CompletionTime(), played) << "paused time counted as playing time";
  pause.Resume();
  StepSeconds(2);
  EXPECT_FALSE(Shown(pause));
  EXPECT_NEAR(Board().CompletionTime(), played + 2, 0.1);
}

// The pause popup shows the hours of the day part of the playing time: a day, an hour, a
// minute and a second read 01:01:01.
TEST_F(LoadingAndPlay, ThePauseShowsTheTimeOfALongGameWithoutItsDays) {
  StoreGame(8, 5);
  auto progress = Progress(8);
  progress->CompletionTime = 86400 + 3600 + 60 + 1;
  SaveSystem::SavePuzzleProgress(progress);
  OpenLoading(m_puzzle, progress, LoadPicture(*m_puzzle));
  ASSERT_TRUE(UntilPlayable());
  Board().PauseGame();
  Step();
  PausePopup& pause = *PopupManager::Instance()->PausePopup();
  ASSERT_TRUE(Shown(pause));
  EXPECT_EQ(pause.playtime->text(), "01:01:01");
  pause.Resume();
}

TEST_F(LoadingAndPlay, QuitReturnsToTheFirstScreenWithAnEmptyBoard) {
  View* first = ViewOrder::GetCurrentView(0);
  ASSERT_TRUE(first);
  OpenLoading(m_puzzle, Progress(6), LoadPicture(*m_puzzle));
  ASSERT_TRUE(UntilPlayable());
  Board().PauseGame();
  Step();
  PopupManager::Instance()->PausePopup()->Quit();
  StepSeconds(1);
  EXPECT_FALSE(Shown(Play()));
  EXPECT_TRUE(Shown(*first));
  EXPECT_TRUE(Board().OnBoardPieces().empty());
  EXPECT_FALSE(Board().IsPlaying());
}

// Quitting slides the play screen out to the right over the main screen, which stays in place
// beneath it; the way back of every screen stays as it was, so the puzzle can be continued
// again from the last-played panel and from its detail screen.
TEST_F(LoadingAndPlay, QuitClosesThePlayScreenOverTheMainScreenAndKeepsEveryWayBack) {
  View& main = *Views().MainView;
  PuzzleDetailView& detail = *Views().PuzzleDetailView;
  const View* mainBefore = ViewOrder::GetPreviousView(main);
  StoreGame(8, 5);
  auto openDetail = [&] {
    TransferDictionary data;  // as a tile of the lists opens it
    data.SetRef(TransferKeys::DataPuzzle, m_puzzle);
    data.SetRef(TransferKeys::Texture, LoadPicture(*m_puzzle));
    MoveTransition::Open(MoveTransitionType::Left, detail, &data, true);
    StepSeconds(1);
    ASSERT_TRUE(Shown(detail));
  };
  auto quit = [&] {
    ASSERT_TRUE(UntilPlayable());
    EXPECT_EQ(Board().GameplayData().SolvedIndexes.Count(), 5);
    EXPECT_EQ(Board().GameplayData().OnBoardPieces.size(), 1u) << "the stored group was not continued";
    Board().PauseGame();
    Step();
    PopupManager::Instance()->PausePopup()->Quit();
    // A quarter of a second into the 0.5 s slide: ease-out-quartic at half time is 0.9375.
    StepSeconds(0.25f);
    const auto& screen = Play().node();
    EXPECT_TRUE(Shown(Play()) && Shown(main));
    EXPECT_NEAR(screen.anchorMin().x, 0.9375f, 0.04f) << "the play screen is not sliding out to the right";
    EXPECT_NEAR(screen.anchorMax().x, 1.9375f, 0.04f);
    EXPECT_EQ(main.node().anchorMin(), (Tovrin::Engine::Vec2{0, 0})) << "the main screen moved";
    EXPECT_EQ(main.node().anchorMax(), (Tovrin::Engine::Vec2{1, 1}));
    EXPECT_GT(screen.SiblingIndex(), main.node().SiblingIndex()) << "the play screen went under the main screen";
    StepSeconds(1);
    EXPECT_FALSE(Shown(Play()));
    EXPECT_EQ(screen.anchorMin(), (Tovrin::Engine::Vec2{1, 0}));
    EXPECT_EQ(screen.anchorMax(), (Tovrin::Engine::Vec2{2, 1}));
    EXPECT_FLOAT_EQ(Play().FadeGroup().alpha, 0.0f);
    EXPECT_TRUE(Shown(main) && main.FadeGroup().interactable);
    EXPECT_EQ(ViewOrder::GetCurrentView(main.ViewLayer()), &main);
    EXPECT_EQ(ViewOrder::GetPreviousView(main), mainBefore) << "the main screen's way back leads into the play screen";
    EXPECT_EQ(ViewOrder::GetPreviousView(detail), &main);
    EXPECT_TRUE(Board().OnBoardPieces().empty());
  };

  openDetail();
  detail.PlayContinue();
  quit();

  // The discover tab offers the puzzle again; continuing it reaches the same board.
  auto* panel = m_engine->FindObjectOfType<LastPlayedPuzzlePanel>();
  ASSERT_TRUE(panel);
  for (int i = 0; i < 2000 && !(panel->image && Shown(*panel->image)); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // its picture comes from a worker
    Step();
  }
  ASSERT_TRUE(Shown(*panel)) << "no last-played panel after quitting";
  panel->ContinuePlay();
  quit();

  openDetail();
  detail.PlayContinue();
  quit();
  detail.node().SetActive(false);
}

// Where a scene has no victory screen, a finished board goes back by the same close.
TEST_F(LoadingAndPlay, WithoutAVictoryScreenAFinishedBoardClosesBackToTheMainScreen) {
  View& main = *Views().MainView;
  const View* mainBefore = ViewOrder::GetPreviousView(main);
  VictoryView* victory = std::exchange(Views().VictoryView, nullptr);
  StoreGame(6, 35);  // the last piece lies on the board
  OpenLoading(m_puzzle, Progress(6), LoadPicture(*m_puzzle));
  ASSERT_TRUE(UntilPlayable());
  ASSERT_TRUE(Board().AutoCorrectAPiece());
  ASSERT_TRUE(m_engine->StepUntil([&] { return !Shown(Play()); }, 600, kFrame)) << "the finished board stayed";
  EXPECT_EQ(Play().node().anchorMin(), (Tovrin::Engine::Vec2{1, 0}));
  EXPECT_EQ(Play().node().anchorMax(), (Tovrin::Engine::Vec2{2, 1}));
  EXPECT_TRUE(Shown(main));
  EXPECT_EQ(main.node().anchorMin(), (Tovrin::Engine::Vec2{0, 0}));
  EXPECT_EQ(ViewOrder::GetCurrentView(main.ViewLayer()), &main);
  EXPECT_EQ(ViewOrder::GetPreviousView(main), mainBefore);
  Views().VictoryView = victory;
}

TEST_F(LoadingAndPlay, LeavingDuringTheRevealLeavesNoHalfMadeBoard) {
  StoreGame(12, 4);
  OpenLoading(m_puzzle, Progress(12), LoadPicture(*m_puzzle));
  ASSERT_TRUE(m_engine->StepUntil([&] { return Shown(Play()); }, 200, kFrame));
  StepSeconds(1.1f);  // the board is cutting
  ASSERT_FALSE(Board().IsPlaying());
  Play().node().SetActive(false);
  StepSeconds(3);
  EXPECT_FALSE(Board().IsPlaying()) << "the cutting turned a board that was left back on";
  EXPECT_TRUE(Board().OnBoardPieces().empty());
  OpenStore();
  EXPECT_EQ(SaveSystem::LoadPuzzleProgress(m_puzzle->PuzzleId())->SolvedPieceCount, 4);
  EXPECT_EQ(SaveSystem::LoadPuzzleGameplay(m_puzzle->PuzzleId()).OnBoardPieces.size(), 1u);
}

TEST_F(LoadingAndPlay, AMissingPictureGoesBackWithAToastAndTouchesNothingSaved) {
  View* first = ViewOrder::GetCurrentView(0);
  StoreGame(8, 5);
  auto progress = Progress(10);  // another size: a good picture would start over
  const Tovrin::Engine::TexturePtr released = LoadPicture(*m_puzzle);
  Texture2DDatabase::Release(m_puzzle->GetStreamingAssetsTexturePath());
  for (Tovrin::Engine::TexturePtr picture : {Tovrin::Engine::TexturePtr{}, released}) {
    OpenLoading(m_puzzle, progress, picture);
    StepSeconds(3);
    EXPECT_FALSE(Shown(Play()));
    EXPECT_FALSE(Shown(Loading()));
    EXPECT_TRUE(Shown(*first));
    auto* toast = m_engine->FindObjectOfType<Toast>();
    ASSERT_TRUE(toast);
    EXPECT_FALSE(toast->node().GetComponentInChildren<Tovrin::Engine::Text>()->text().empty());
  }
  OpenStore();
  auto stored = SaveSystem::LoadPuzzleProgress(m_puzzle->PuzzleId());
  EXPECT_EQ(stored->Difficulty, 8);
  EXPECT_EQ(stored->SolvedPieceCount, 5);
  EXPECT_EQ(SaveSystem::LoadPuzzleGameplay(m_puzzle->PuzzleId()).Difficulty, 8);
}

// A stored record can only hold a size the picker offers; any other one is damaged, and at
// 1000 a side it would have the board cut a million pieces.
TEST_F(LoadingAndPlay, AStoredGameAtASizeTheGameDoesNotOfferGoesBackAndTouchesNothingSaved) {
  View* first = ViewOrder::GetCurrentView(0);
  for (int size : {1000, 7}) {
    StoreGame(size, 5);
    SaveSystem::Reset();  // read back from the store, as a later start finds it
    auto stored = SaveSystem::LoadPuzzleProgress(m_puzzle->PuzzleId());
    ASSERT_TRUE(stored);
    OpenLoading(m_puzzle, stored, LoadPicture(*m_puzzle));
    StepSeconds(3);
    EXPECT_FALSE(Shown(Play())) << size;
    EXPECT_TRUE(Shown(*first)) << size;
    auto* toast = m_engine->FindObjectOfType<Toast>();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->node().GetComponentInChildren<Tovrin::Engine::Text>()->text(),
              "This saved game could not be read. Restart the puzzle to play it.")
        << size;
    SaveSystem::Reset();
    auto after = SaveSystem::LoadPuzzleProgress(m_puzzle->PuzzleId());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Difficulty, size);
    EXPECT_EQ(after->SolvedPieceCount, 5);
    EXPECT_EQ(SaveSystem::LoadPuzzleGameplay(m_puzzle->PuzzleId()).Difficulty, size);
  }
}

// Refused from the detail screen, the loading screen steps back to it; the detail screen's own
// back must then still lead to the screen it was opened from, not to the loading screen.
TEST_F(LoadingAndPlay, AfterARefusedLoadTheDetailScreensBackLeadsWhereItCameFrom) {
  View* first = ViewOrder::GetCurrentView(0);
  ASSERT_TRUE(first);
  PuzzleDetailView& detail = *Views().PuzzleDetailView;
  StoreGame(7, 5);  // a damaged record: the loading screen refuses it
  TransferDictionary data;
  data.SetRef(TransferKeys::DataPuzzle, m_puzzle);
  data.SetRef(TransferKeys::Texture, LoadPicture(*m_puzzle));
  MoveTransition::Open(MoveTransitionType::Left, detail, &data, true);
  StepSeconds(1);
  ASSERT_TRUE(Shown(detail));
  detail.PlayContinue();
  StepSeconds(3);
  ASSERT_TRUE(Shown(detail));
  EXPECT_FALSE(Shown(Loading()));
  EXPECT_EQ(ViewOrder::GetPreviousView(detail), first);

  detail.Cancel();
  StepSeconds(2);
  EXPECT_TRUE(Shown(*first));
  EXPECT_FALSE(Shown(detail));
  EXPECT_FALSE(Shown(Loading())) << "the detail screen's back led to the loading screen";
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
