// The puzzle detail screen and its snapping picker, opened the way a tile opens it.
#include "tests/menus/MenusFixture.h"

#include <array>
#include <cmath>

#include "game/DifficultyManager.h"
#include "game/board/RoundedImage.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "screens/detail/DifficultyObject.h"
#include "screens/detail/DifficultyScrollRect.h"
#include "screens/detail/PuzzleDetailView.h"
#include "screens/discover/CollectionDetailView.h"
#include "screens/discover/CollectionObject.h"
#include "screens/discover/CollectionsJigsawImageList.h"
#include "screens/lists/PuzzleListProviders.h"
#include "screens/mypuzzles/ConfirmDeletePuzzlePopup.h"
#include "shell/fitting/CropToFill.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {
using namespace Tovrin::Engine;

// Drives the puzzle detail screen from the saved record to what is drawn. A test first calls
// Start, then writes a record with Progress if it needs one, then calls Open, which hands the
// puzzle over through a TransferDictionary as navigation does. The order matters, because the
// screen is expected to show the record that exists when it opens. Frames runs the engine between
// steps so that transitions, popups and glides finish before anything is measured. Saved progress
// outlives a second Start, so tests that start twice meet their own earlier records.
class DetailTest : public MenusTest {
 protected:
  // The default empty picture is enough for tests that read only state and layout; the outline
  // test passes a real one because it compares pixels. The 60 frames let the transition end, so
  // positions read afterwards are resting ones.
  void Open(const PuzzleDataPtr& puzzle, TexturePtr picture = {}) {
    TransferDictionary data;
    data.SetRef(TransferKeys::DataPuzzle, puzzle);
    data.SetRef(TransferKeys::Texture, std::move(picture));
    MoveTransition::Open(MoveTransitionType::Left, *menus.puzzleDetail, &data, true);
    Frames(60);
  }
  PuzzleDetailView& View() { return *menus.puzzleDetail; }
  DifficultyScrollRect& Picker() { return *View().difficultyScrollRect; }
  // Signed horizontal distance from the item to the picker's middle marker: positive means the
  // item lies to the right, near zero means it has snapped. The index must be a valid position in
  // Items().
  float OffCentre(int index) {
    auto* fields = Picker().node().GetComponent<DifficultyScrollRectFields>();
    return Picker().Items()[index]->RectTransform().Position().x - fields->middle->Position().x;
  }
};

TEST_F(DetailTest, ANewPuzzleOffersThePickerAtOneHundredPieces) {
  Start();
  const PuzzleDataPtr puzzle = PuzzleManager::GetAllPuzzles()[4];
  Open(puzzle);
  EXPECT_TRUE(View().node().ActiveSelf());
  EXPECT_TRUE(View().difficultySelectorHolder->ActiveSelf());
  EXPECT_TRUE(View().bonusCoinObj->ActiveSelf());
  EXPECT_TRUE(View().playNewButton->node().ActiveSelf());
  EXPECT_FALSE(View().playContinueButton->node().ActiveSelf());
  EXPECT_FALSE(View().inprogressHolder->ActiveSelf());
  // A difficulty counts pieces along one side, so 10 means 10 x 10 = 100 pieces. It is the item at
  // index 2, which the next check expects in the middle.
  EXPECT_EQ(Picker().SelectedDifficulty(), 10);
  EXPECT_NEAR(OffCentre(2), 0, 0.5f);
  auto* fields = Picker().node().GetComponent<DifficultyScrollRectFields>();
  EXPECT_EQ(fields->coinText->stringReference.GetLocalizedString(), "Reward: 30 coins");
  EXPECT_EQ(fields->starText->text(), "+10");
  // The centred item is drawn at 1.5 times its size.
  EXPECT_NEAR(Picker().Items()[2]->RectTransform().localScale().x, 1.5f, 0.01f);
  EXPECT_NEAR(Picker().Items()[0]->RectTransform().localScale().x, 1.0f, 0.01f);
}

TEST_F(DetailTest, TheRewardLineStaysOneLineClearOfTheStarsInEveryLanguage) {
  Start();
  Open(PuzzleManager::GetAllPuzzles()[4]);
  Picker().MoveToIndex(5, false);  // 400 pieces: the longest amount, 200 coins
  Frames(10);
  auto* fields = Picker().node().GetComponent<DifficultyScrollRectFields>();
  ASSERT_EQ(fields->starText->text(), "+50");
  Node& reward = *View().bonusCoinObj;
  // Two opposite corners are enough for an upright rectangle: corner 0 is the bottom left and
  // corner 2 the top right.
  auto corners = [](const Node& n) {
    auto c = n.WorldCorners();
    return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};  // left, bottom, right, top
  };
  // The language changes while the screen stays open, so the labels have to follow without being
  // opened again.
  for (const auto& locale : Tovrin::Platform::LocalizationSystem::Instance().AvailableLocales()) {
    Tovrin::Platform::LocalizationSystem::Instance().SetSelectedLocale(locale.code);
    Frames(3);
    ASSERT_TRUE(engine->Screenshot());  // the text is laid out when drawn
    Text* words = fields->coinText->node().GetComponent<Text>();
    ASSERT_NE(words, nullptr);
    // One line of text is about one line height tall and two lines about two, so a limit of 1.5
    // tells them apart without depending on exact font metrics.
    EXPECT_LT(words->TextRect().height, 1.5f * words->LineHeight()) << locale.code << ": " << words->text();
    const auto line = corners(reward);
    const auto coins = corners(fields->coinText->node());
    const auto star = corners(*reward.Find("Star"));
    EXPECT_LE(coins[2], star[0]) << locale.code << ": the amount runs into the star";
    EXPECT_GE(corners(*reward.Find("Coin"))[0], line[0]) << locale.code;
    EXPECT_LE(corners(fields->starText->node())[2], line[2]) << locale.code;
  }
}

TEST_F(DetailTest, ProgressShowsTheBarAndRestartDeletesNothing) {
  Start();
  const PuzzleDataPtr puzzle = PuzzleManager::GetAllPuzzles()[4];
  // 12 pieces a side make 144, of which 57 are placed: under way, neither new nor finished.
  Progress(puzzle->PuzzleId(), 12, 57);
  Open(puzzle);
  EXPECT_TRUE(View().progressBarObj->ActiveSelf());
  EXPECT_TRUE(View().playContinueButton->node().ActiveSelf());
  EXPECT_FALSE(View().difficultySelectorHolder->ActiveSelf());
  // The fill's right anchor is the solved share of the track, here 57 / 144 = 0.396.
  EXPECT_NEAR(View().progressFill->anchorMax().x, 57.0f / 144, 1e-4f);
  EXPECT_EQ(View().pieceCountText->text(), "57/144");
  Tap(View().restartButton->node());
  Frames(5);
  EXPECT_TRUE(View().difficultySelectorHolder->ActiveSelf());
  EXPECT_TRUE(View().playNewButton->node().ActiveSelf());
  EXPECT_FALSE(View().playContinueButton->node().ActiveSelf());
  EXPECT_FALSE(View().inprogressHolder->ActiveSelf());
  // Restart only brings the picker back; the record still loads, so leaving now would not lose the
  // 57 placed pieces.
  EXPECT_NE(SaveSystem::LoadPuzzleProgress(puzzle->PuzzleId()), nullptr);
}

// The progress fill is a rounded bar from the track's left end. At 360 pixels wide a unit is a
// third of a pixel: the track is 1080 - 2 x 48 = 984 units (328 px) by 44 (14.67 px). One piece
// of a hundred would be 9.84 units, narrower than the round caps: it is drawn as one round cap,
// 44 units wide, so the pixel 7 px in, on the track's middle line, is the fill's green.
TEST_F(DetailTest, TheProgressFillIsNeverNarrowerThanItIsTall) {
  Start();
  const PuzzleDataPtr puzzle = PuzzleManager::GetAllPuzzles()[4];
  // The cases sit on both sides of the minimum width. Of 984 units, 4 pieces in 100 give 39.4,
  // under 44, so the cap's width holds; 5 give 49.2, or 16.4 pixels, and the share takes over. 57
  // of 144 give 389.5 units, about 129.8 pixels.
  struct Case {
    int difficulty, solved;
    float width;  // pixels
  } cases[] = {{10, 1, 44 / 3.0f}, {10, 4, 44 / 3.0f}, {10, 5, 984 * 0.05f / 3}, {12, 57, 984 * 57.0f / 144 / 3}};
  for (const Case& c : cases) {
    Progress(puzzle->PuzzleId(), c.difficulty, c.solved);
    Open(puzzle);
    const auto track = View().progressFill->Parent()->WorldCorners();
    const auto fill = View().progressFill->WorldCorners();
    EXPECT_NEAR(track[2].x - track[0].x, 328, 0.01f);
    EXPECT_NEAR(fill[0].x, track[0].x, 0.01f) << c.solved;
    EXPECT_NEAR(fill[2].x - fill[0].x, c.width, 0.01f) << c.solved;
    EXPECT_NEAR(fill[2].y - fill[0].y, 44 / 3.0f, 0.01f) << c.solved;
    if (c.solved == 1) {
      const auto shot = engine->Screenshot();
      ASSERT_TRUE(shot);
      const auto pixel = shot->At(static_cast<int>(track[0].x) + 7, static_cast<int>((track[0].y + track[2].y) / 2));
      EXPECT_EQ(std::vector<int>({pixel.r, pixel.g, pixel.b}), std::vector<int>({0x22, 0xB8, 0x4A}));
    }
    // Each case overwrites the same puzzle's record, so the screen is closed and has time to leave
    // before the next Open shows the new numbers.
    MoveTransition::Close(MoveTransitionType::Right, *menus.puzzleDetail, nullptr, true);
    Frames(60);
  }
}

TEST_F(DetailTest, AFinishedPuzzleShowsItsTime) {
  Start();
  const PuzzleDataPtr puzzle = PuzzleManager::GetAllPuzzles()[4];
  // All 20 x 20 = 400 pieces are placed, which makes the puzzle finished. 5025 seconds are 3600 +
  // 23 x 60 + 45, hence 01:23:45.
  Progress(puzzle->PuzzleId(), 20, 400, 5025);
  Open(puzzle);
  EXPECT_TRUE(View().completedObj->ActiveSelf());
  EXPECT_FALSE(View().progressBarObj->ActiveSelf());
  EXPECT_FALSE(View().playContinueButton->node().ActiveSelf());
  EXPECT_EQ(View().playtimeText->text(), "01:23:45");
  EXPECT_EQ(View().completedPieceCountText->text(), "x 400");
  // Here the hours keep counting past a day.
  View().Cancel();
  Frames(60);
  const PuzzleDataPtr longer = PuzzleManager::GetAllPuzzles()[5];
  // 90005 seconds are 25 x 3600 + 5. A clock that wrapped at 24 hours would show 01:00:05 instead.
  Progress(longer->PuzzleId(), 6, 36, 90005);
  Open(longer);
  EXPECT_EQ(View().playtimeText->text(), "25:00:05");
}

TEST_F(DetailTest, DeleteAsksFirstAndTheBackdropKeepsEverything) {
  Start();
  const PuzzleDataPtr puzzle = PuzzleManager::GetAllPuzzles()[4];
  Progress(puzzle->PuzzleId(), 8, 20);
  Open(puzzle);
  Tap(View().deleteButton->node());
  Frames(30);
  auto& popup = *menus.confirmDelete;
  ASSERT_TRUE(popup.node().ActiveSelf());
  // The backdrop, well outside the panel.
  const Vec2 corner = popup.node().WorldCorners()[1] + Vec2{10, -10};
  // The press is injected at a point because Tap takes a node. Press and release fall in different
  // frames, so the input sees a whole click.
  engine->GetInput().InjectDown(0, corner);
  Frames(1);
  engine->GetInput().InjectUp(0, corner);
  Frames(40);
  EXPECT_FALSE(popup.node().ActiveSelf());
  EXPECT_NE(SaveSystem::LoadPuzzleProgress(puzzle->PuzzleId()), nullptr);
  EXPECT_TRUE(View().node().ActiveSelf());

  Tap(View().deleteButton->node());
  Frames(30);
  Tap(popup.confirmButton->node());
  Frames(60);
  EXPECT_EQ(SaveSystem::LoadPuzzleProgress(puzzle->PuzzleId()), nullptr);
  // Confirming also closes the detail screen, unlike the backdrop, which leaves it open.
  EXPECT_FALSE(View().node().ActiveSelf());
  // Gone from disk too, without another save.
  Start();
  EXPECT_EQ(SaveSystem::LoadPuzzleProgress(puzzle->PuzzleId()), nullptr);
}

TEST_F(DetailTest, AFlingClicksPastEachItemAndSnapsWhenSlow) {
  Start();
  Open(PuzzleManager::GetAllPuzzles()[4]);
  std::vector<int> candidates;
  int last = Picker().CandidateIndex();
  // The hook notes each change of candidate as frames pass. Starting from the current index keeps
  // the resting item out of the list, so an empty list means the swipe moved nothing.
  auto hook = engine->AddFrameHook([&] {
    if (Picker().CandidateIndex() != last) {
      last = Picker().CandidateIndex();
      candidates.push_back(last);
    }
  });
  // A quick swipe to the left moves towards the larger difficulties.
  const Vec2 from = Centre(Picker().node());
  Drag(from, {-60, 0}, 3);
  Frames(240);
  // Removed before the tap below, whose glide must not be recorded, and before the locals it
  // captured by reference go out of scope.
  engine->RemoveFrameHook(hook);
  ASSERT_FALSE(candidates.empty());
  // Neighbouring entries must differ by exactly one: a fast fling may not skip an item, though a
  // step back while settling is allowed.
  for (size_t i = 1; i < candidates.size(); ++i) EXPECT_EQ(std::abs(candidates[i] - candidates[i - 1]), 1);
  EXPECT_GT(Picker().CandidateIndex(), 2);
  EXPECT_NEAR(OffCentre(Picker().CandidateIndex()), 0, 0.5f);  // glided onto the item
  // Items and Difficulties share their indices, so the centred item's index gives the expected
  // difficulty.
  EXPECT_EQ(Picker().SelectedDifficulty(), DifficultyManager::Difficulties()[Picker().CandidateIndex()]);

  // Tapping the item to the left glides to it.
  const int left = Picker().CandidateIndex() - 1;
  Tap(Picker().Items()[left]->RectTransform());
  Frames(40);
  EXPECT_EQ(Picker().CandidateIndex(), left);
  EXPECT_NEAR(OffCentre(left), 0, 0.5f);
  auto* fields = Picker().node().GetComponent<DifficultyScrollRectFields>();
  const int difficulty = DifficultyManager::Difficulties()[left];
  // The expected stars are looked up, not written out, because where the fling ends decides which
  // item this is.
  EXPECT_EQ(fields->starText->text(), "+" + std::to_string(DifficultyManager::GetBonusStarAmount(difficulty)));
}

// The board outline over the picture (the picker's for a new puzzle, the game's for one under way)
// keeps inside the picture's rounded corners: just inside each square corner the page shows, as it
// does just outside the picture.
TEST_F(DetailTest, TheBoardOutlineKeepsInsideThePicturesRoundedCorners) {
  // New first on both devices: the store is kept from one start to the next.
  for (const bool underWay : {false, true}) {
    // A phone and a tablet by diagonal: 877 pixels at 160 dpi are 5.5 inches, 640 at 66 dpi are
    // 9.7.
    for (const char* device : {"360x800@160", "384x512@66"}) {
      Start(device);
      const PuzzleDataPtr puzzle = PuzzleManager::GetAllPuzzles()[4];
      if (underWay) Progress(puzzle->PuzzleId(), 6, 10);
      // A flat red picture makes any part of it left showing in a corner easy to tell from the
      // page.
      Open(puzzle, Texture::FromPixels(Tovrin::PixelBuffer(64, 64, {200, 40, 40, 255})));
      const Image* outline = underWay ? View().boardPiecesImg
                                      : Picker().node().GetComponent<DifficultyScrollRectFields>()->fakePiecesImage;
      // A hidden or untextured outline would let the corner checks pass without testing anything,
      // so it must really be drawn.
      ASSERT_TRUE(outline && outline->node().ActiveInHierarchy() && outline->MainTexture())
          << device << (underWay ? " under way" : " new");
      const auto frame = View().node().Find("Body/Picture")->WorldCorners();  // bottom-left first, clockwise
      const auto shot = engine->Screenshot();
      ASSERT_TRUE(shot);
      const auto pixel = [&](Vec2 world) { return shot->At(static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(world.y))); };
      // Diagonal steps towards the picture's middle, in the order of the frame's corners: bottom
      // left, top left, top right, bottom right.
      const Vec2 inward[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
      for (int c = 0; c < 4; ++c) {
        // Four pixels out along both axes lies the page itself. Sampling it at each corner avoids
        // relying on one fixed page colour.
        const auto page = pixel(frame[c] - inward[c] * 4);
        for (const float step : {0.5f, 1.5f}) {
          const auto inside = pixel(frame[c] + inward[c] * step);
          // The three channel differences are added up; a total of 6 leaves room for rounding and
          // slight blending, far less than the red would add.
          EXPECT_LE(std::abs(inside.r - page.r) + std::abs(inside.g - page.g) + std::abs(inside.b - page.b), 6)
              << device << (underWay ? " under way" : " new") << ", corner " << c << ", " << step << " px in";
        }
      }
    }
  }
}

TEST_F(DetailTest, CollectionDetailFollowsTheLastTilePressed) {
  Start();
  menus.collections->node().SetActive(true);
  menus.discover->node().SetActive(false);
  Frames(5);
  std::vector<CollectionObject*> tiles;
  menus.collectionsList->node().GetComponentsInChildren(tiles);
  ASSERT_GE(tiles.size(), 2u);
  // Tiles are matched to the data by category id, so their order in the node tree does not matter.
  // The cast on the last return gives both returns the same type, which the lambda's deduced
  // result needs.
  auto byId = [&](size_t index) {
    for (auto* t : tiles)
      if (t->Category() && t->Category()->CategoryId() == menus.collectionsList->Data()[index].CategoryId()) return t;
    return static_cast<CollectionObject*>(nullptr);
  };
  // The fourth is "Everyday life", whose header keeps its cover's subject a quarter of the way down.
  for (size_t which : {0u, 1u, 3u}) {
    CollectionObject* tile = byId(which);
    ASSERT_NE(tile, nullptr);
    tile->OnPress();
    Frames(60);
    const std::string& id = menus.collectionsList->Data()[which].CategoryId();
    EXPECT_TRUE(menus.collectionDetail->node().ActiveSelf());
    // The category id doubles as the title's localization key.
    EXPECT_EQ(menus.collectionDetail->title->stringReference.Key(), id);
    EXPECT_FLOAT_EQ(menus.collectionDetail->cover->node().GetComponent<CropToFill>()->focus, id == "everyday" ? 0.25f : 0.5f);
    std::vector<std::string> expected, shown;
    for (const auto& p : PuzzleManager::GetPuzzlesByCategory(id)) expected.push_back(p->PuzzleId());
    for (const auto& p : menus.collectionPuzzles->Data()) shown.push_back(p->PuzzleId());
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(menus.collectionPuzzles->recyclingList->content->anchoredPosition().y, 0, 0.5f);
    // Leaves the list scrolled down on purpose, so the next collection passes the check above only
    // if opening it returns the list to the top.
    menus.collectionPuzzles->recyclingList->content->SetAnchoredPosition({0, 500});
    Tap(menus.collectionDetail->backButton->node());
    Frames(60);
    EXPECT_FALSE(menus.collectionDetail->node().ActiveSelf());
  }
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
