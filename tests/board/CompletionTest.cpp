// The finish of a puzzle (paid once, recorded, handed over a real-time second later) and the
// mid-game hint offer for a slow player.
#include <any>
#include <optional>

#include "game/victory/VictoryView.h"
#include "platform/engine/Time.h"
#include "shell/EventDispatcher.h"
#include "shell/navigation/IViewTransferData.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/ViewManager.h"
#include "tests/board/BoardFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

// Records what the victory screen is handed.
class RecordingVictory : public VictoryView {
 public:
  void OnViewTransferData(View*, const TransferDictionary* data) override {
    ++opened;
    if (data) received = *data;
  }
  int opened = 0;
  TransferDictionary received;
};

class AdsStub : public IAdsOwner {
 public:
  bool IsRewardedInterstitialAvailable() override {
    ++asked;
    return available;
  }
  bool available = true;
  int asked = 0;
};

std::vector<int32_t> g_coinPosts;
void RecordCoin(const Tovrin::Utils::EventParam& p) {
  if (auto* v = std::any_cast<int32_t>(&p)) g_coinPosts.push_back(*v);
}

class Completion : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    g_coinPosts.clear();
    EventDispatcher::RegisterListener(EventID::OnCoinUpdated, EventCallback(&RecordCoin));
  }
  void TearDown() override {
    EventDispatcher::RemoveListener(EventID::OnCoinUpdated, EventCallback(&RecordCoin));
    Tovrin::Engine::Time::SetTimeScale(1);
    BoardFixture::TearDown();
  }
  // A snapshot of an n x n board with every place solved except `open`.
  static GameplaySaveData AllSolvedBut(int n, std::vector<int> open) {
    GameplaySaveData data = Snapshot(n);
    for (int i = 0; i < n * n; ++i)
      if (std::find(open.begin(), open.end(), i) == open.end()) data.SolvedIndexes.Add(i);
    return data;
  }
  void LoadSolved(GameplaySaveData data) {
    auto progress = std::make_shared<ProgressSaveData>(kPuzzle, data.Difficulty);
    progress->SolvedPieceCount = data.SolvedIndexes.Count();
    Load(std::move(data), progress);
  }
  RecordingVictory& AddVictoryScreen() {
    Tovrin::Engine::Node& views = m_engine->Root().AddChild("Views");
    auto& manager = views.AddComponent<ViewManager>();
    Tovrin::Engine::Node& screen = views.AddChild("VictoryView");
    auto& victory = screen.AddComponent<RecordingVictory>();
    screen.SetActive(false);
    manager.VictoryView = &victory;
    return victory;
  }
};

TEST_F(Completion, TheLastPieceIsPaidOnceRecordedAndHandedOverOneRealSecondLater) {
  RecordingVictory& victory = AddVictoryScreen();
  SaveSystem::App().LastPlayedPuzzleId = kPuzzle;
  const int coins = SaveSystem::App().Coin, stars = SaveSystem::App().Star;
  LoadSolved(AllSolvedBut(3, {4}));
  DropIndex(4, Cell(4));
  Step(12);  // the 0.2 s flight ends; the puzzle is complete
  ASSERT_TRUE(Board().IsFinished());
  EXPECT_FALSE(Board().IsPlaying());
  EXPECT_EQ(g_coinPosts, std::vector<int32_t>{coins + 7});

  // The hand-over counts real time: a stopped game clock does not hold it back.
  Tovrin::Engine::Time::SetTimeScale(0);
  Step(50);  // 0.83 s of real time
  EXPECT_EQ(victory.opened, 0);
  Step(15);
  Tovrin::Engine::Time::SetTimeScale(1);
  ASSERT_EQ(victory.opened, 1);
  EXPECT_EQ(victory.received.GetString(TransferKeys::PuzzleId), kPuzzle);
  EXPECT_EQ(victory.received.GetInt(TransferKeys::Coin), 7);
  EXPECT_EQ(victory.received.GetRef<ProgressSaveData>(TransferKeys::Progress), Board().ProgressData());
  EXPECT_NE(victory.received.GetRef<Tovrin::Engine::Texture>(TransferKeys::Texture), nullptr);
  EXPECT_FALSE(victory.received.Contains(TransferKeys::Star));

  // Nothing more is paid by later checks, and the record is on disk.
  Board().CheckCorrection();
  Step(120);
  EXPECT_EQ(victory.opened, 1);
  OpenStore();
  const AppSaveData& app = SaveSystem::App();
  EXPECT_EQ(app.Coin, coins + 7);
  EXPECT_EQ(app.Star, stars + 2);
  EXPECT_EQ(app.StarInMonth, 2);
  EXPECT_EQ(app.LastPlayedPuzzleId, "none");
}

TEST_F(Completion, WithoutAVictoryScreenTheHandOverOpensNothing) {
  LoadSolved(AllSolvedBut(2, {3}));
  DropIndex(3, Cell(3));
  Step(90);
  EXPECT_TRUE(Board().IsFinished());
  EXPECT_EQ(g_coinPosts.size(), 1u);
}

TEST_F(Completion, ALastDropAndAHintLandingInTheSameFramePayOnce) {
  // Two pieces left, both on the board: 0 lies on cell 1 and 3 (the later arrival) on cell 2.
  // The finger holds 0; the hint takes 3 (a 0.5 s flight); 0 is dropped home (0.2 s) after a
  // range of delays, one of which lands both in the same frame.
  for (int delay = 14; delay <= 22; ++delay) {
    SCOPED_TRACE(delay);
    GameplaySaveData data = AllSolvedBut(2, {0, 3});
    data.OnBoardPieces.push_back(Group(0, {0}, {0.5f, 0.5f}));
    data.OnBoardPieces.push_back(Group(3, {3}, {-0.5f, -0.5f}));
    LoadSolved(std::move(data));
    g_coinPosts.clear();
    const int coins = SaveSystem::App().Coin;
    const Vec2 grip = OnBoard(0)->Position();
    Touch().InjectDown(0, grip);
    Step();
    Touch().InjectMove(0, grip + Vec2{5, 5});
    Step();
    ASSERT_TRUE(Board().AutoCorrectAPiece());
    Step(delay);
    Touch().InjectMove(0, Cell(0));
    Step();
    Touch().InjectUp(0, Cell(0));
    Step();
    Settle();
    EXPECT_TRUE(Board().IsFinished());
    EXPECT_EQ(g_coinPosts, std::vector<int32_t>{coins + 7});
    EXPECT_EQ(SaveSystem::App().Coin, coins + 7);
  }
}

struct OfferCase {
  const char* name;
  int solvedBefore;  // of 100; the hint solves one more
  float seconds;
  bool adAvailable;
  std::optional<int> offered;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class HintOffer : public Completion, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(HintOffer, OfferedBelowNinetyPercentAfterThreeMinutesWithAnAd) {
  const OfferCase c = GetParam();
  AdsStub ads;
  ads.available = c.adAvailable;
  Board().adsOwner = &ads;
  std::optional<int> offered;
  Board().openHintOffer = [&](int percent) { offered = percent; };
  std::vector<int> open;
  for (int i = c.solvedBefore; i < 100; ++i) open.push_back(i);
  LoadSolved(AllSolvedBut(10, open));
  m_engine->StepFrames(static_cast<int>(c.seconds), 1.0f);
  ASSERT_TRUE(Board().AutoCorrectAPiece());
  Settle();
  EXPECT_EQ(offered, c.offered);
  EXPECT_EQ(Board().AskedRewardedInterstitial(), c.offered.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Completion, HintOffer,
    ::testing::Values(OfferCase{"EightyNinePercentAfter181Seconds", 88, 181, true, 89},
                      OfferCase{"NinetyPercent", 89, 181, true, std::nullopt},
                      OfferCase{"TooSoon", 88, 179, true, std::nullopt},
                      OfferCase{"NoAdLoaded", 88, 181, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Completion, TheOfferIsShownOncePerLoadAndNeverWithoutAnAdsOwner) {
  int offers = 0;
  Board().openHintOffer = [&](int) { ++offers; };
  Load(Snapshot(6));
  m_engine->StepFrames(200, 1.0f);
  ASSERT_TRUE(Board().AutoCorrectAPiece());
  Settle();
  EXPECT_EQ(offers, 0);  // no ads owner: no ad can be shown

  AdsStub ads;
  Board().adsOwner = &ads;
  ASSERT_TRUE(Board().AutoCorrectAPiece());
  Settle();
  EXPECT_EQ(offers, 1);
  m_engine->StepFrames(200, 1.0f);
  ASSERT_TRUE(Board().AutoCorrectAPiece());
  Settle();
  EXPECT_EQ(offers, 1);

  Load(Snapshot(6));  // a new load may offer again
  m_engine->StepFrames(200, 1.0f);
  ASSERT_TRUE(Board().AutoCorrectAPiece());
  Settle();
  EXPECT_EQ(offers, 2);
}

TEST_F(Completion, ThePausedClocksDoNotAdvance) {
  Load(Snapshot(6));
  m_engine->StepFrames(10, 1.0f);
  const float before = Board().SecondsFromStarting();
  Board().PauseGame();
  m_engine->StepFrames(300, 1.0f);
  EXPECT_EQ(Board().SecondsFromStarting(), before);
  EXPECT_EQ(Board().CompletionTime(), before);
  Board().OnResume();
  m_engine->StepFrames(2, 1.0f);
  EXPECT_EQ(Board().SecondsFromStarting(), before + 2);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
