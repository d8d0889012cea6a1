// The puzzle lists as a player meets them: what each tab shows and in which order, what a
// tile says, what survives a restart, and records the catalogue no longer knows.
#include "tests/menus/MenusFixture.h"

#include <functional>

#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/text/Text.h"
#include "screens/discover/CollectionDetailView.h"
#include "screens/discover/DiscoverPuzzleListDataProvider.h"
#include "screens/discover/LastPlayedPuzzlePanel.h"
#include "screens/lists/FavoriteToggle.h"
#include "screens/lists/PuzzleListProviders.h"
#include "screens/lists/PuzzleObject.h"
#include "screens/main/BottomNavigationBar.h"
#include "screens/mypuzzles/MyPuzzlesNavigationBar.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {
using namespace Tovrin::Engine;

std::vector<std::string> Ids(const PuzzleList& list) {
  std::vector<std::string> ids;
  for (const auto& p : list) ids.push_back(p->PuzzleId());
  return ids;
}

bool Same(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}

PuzzleObject* TileFor(PuzzleListBase& list, const std::string& id) {
  std::vector<PuzzleObject*> tiles;
  list.node().GetComponentsInChildren(tiles);
  for (PuzzleObject* t : tiles)
    if (t->Data() && t->Data()->PuzzleId() == id) return t;
  return nullptr;
}

TEST(PuzzleObjectTest, PercentIsTruncatedAndAtLeastOne) {
  EXPECT_EQ(PuzzleObject::ProgressPercentText(3, 36), "8%");
  EXPECT_EQ(PuzzleObject::ProgressPercentText(0, 100), "1%");
  EXPECT_EQ(PuzzleObject::ProgressPercentText(57, 144), "39%");
  EXPECT_EQ(PuzzleObject::ProgressPercentText(399, 400), "99%");
  EXPECT_EQ(PuzzleObject::ProgressPercentText(5, 0), "1%");  // a damaged record
}

TEST_F(MenusTest, ProvidersFollowTheCatalogueOrderAndSkipUnknownPuzzles) {
  Start("360x800@160", false);
  const PuzzleList all = PuzzleManager::GetAllPuzzles();
  ASSERT_GE(all.size(), 10u);
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1]->SortIndex(), all[i]->SortIndex());
  // Favourites named out of order, one the catalogue does not have.
  auto& favourites = SaveSystem::FavoritedPuzzles();
  favourites.Add(all[7]->PuzzleId());
  favourites.Add("gone_puzzle");
  favourites.Add(all[2]->PuzzleId());
  SaveSystem::SaveFavoritedPuzzles();
  Progress(all[5]->PuzzleId(), 6, 36);  // solved
  Progress(all[1]->PuzzleId(), 6, 3);   // in progress
  Progress(all[9]->PuzzleId(), 8, 0);   // started, nothing placed
  Progress("gone_puzzle", 6, 3);

  EXPECT_EQ(Ids(PuzzleManager::GetFavoritedPuzzles()), (std::vector{all[2]->PuzzleId(), all[7]->PuzzleId()}));
  EXPECT_EQ(Ids(PuzzleManager::GetInProgressPuzzles()), (std::vector{all[1]->PuzzleId(), all[9]->PuzzleId()}));
  EXPECT_EQ(Ids(PuzzleManager::GetSolvedPuzzles()), (std::vector{all[5]->PuzzleId()}));
  // The unknown puzzle's records stay in the store for a later catalogue.
  SaveSystem::Reset();
  EXPECT_TRUE(SaveSystem::FavoritedPuzzles().Contains("gone_puzzle"));
  EXPECT_NE(SaveSystem::LoadPuzzleProgress("gone_puzzle"), nullptr);
}

TEST_F(MenusTest, DiscoverShowsTilesOnlyForTheRowsInViewAndTheirState) {
  Start();
  const PuzzleList all = PuzzleManager::GetAllPuzzles();
  ASSERT_FALSE(all.empty());
  ASSERT_TRUE(all[0]->IsNew());
  // Before the first tile is set: the first puzzle completed, the second 3 of 36.
  SettlePictures();
  Progress(all[0]->PuzzleId(), 6, 36);
  Progress(all[1]->PuzzleId(), 6, 3);
  SaveSystem::App().LastPlayedPuzzleId = "none";
  menus.discover->node().SetActive(false);
  menus.discover->node().SetActive(true);
  Frames(2);
  SettlePictures();

  auto& list = *menus.discoverList;
  const int rows = list.recyclingList->RowCount();
  EXPECT_GT(rows, 0);
  EXPECT_LT(rows, static_cast<int>(all.size()));  // 44 puzzles, a phone shows about ten
  PuzzleObject* solved = TileFor(list, all[0]->PuzzleId());
  ASSERT_NE(solved, nullptr);
  EXPECT_TRUE(solved->solvedObj->ActiveSelf());
  EXPECT_FALSE(solved->newLabelObj->ActiveSelf());  // among the first 8, but done
  EXPECT_FALSE(solved->placeholdObj->ActiveSelf());
  EXPECT_TRUE(solved->button->interactable());
  PuzzleObject* started = TileFor(list, all[1]->PuzzleId());
  ASSERT_NE(started, nullptr);
  EXPECT_TRUE(started->inprogressHolderObj->ActiveSelf());
  EXPECT_EQ(started->inprogressPercentText->text(), "8%");
  EXPECT_FALSE(started->newLabelObj->ActiveSelf());
  PuzzleObject* fresh = TileFor(list, all[2]->PuzzleId());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->newLabelObj->ActiveSelf(), all[2]->IsNew());
  EXPECT_FALSE(fresh->inprogressHolderObj->ActiveSelf());

  // Scrolled down, away and back: the position is kept, the rows are reused.
  list.recyclingList->content->SetAnchoredPosition({0, 2000});
  Frames(3);
  EXPECT_LE(list.recyclingList->RowCount(), rows + 2);
  // Every tile ever made is in view or waiting in the pool.
  EXPECT_EQ(static_cast<int>(list.recyclingList->content->ChildCount()), list.recyclingList->RowCount() + list.PooledCount());
  EXPECT_LT(static_cast<int>(list.recyclingList->content->ChildCount()), 2 * rows);
  menus.discover->node().SetActive(false);
  menus.discover->node().SetActive(true);
  Frames(3);
  EXPECT_NEAR(list.recyclingList->content->anchoredPosition().y, 2000, 1);
}

TEST_F(MenusTest, HeartSavesAtOnceAndFavouritesRebuildFromTheTopWhenShown) {
  Start();
  SettlePictures();
  const PuzzleList all = PuzzleManager::GetAllPuzzles();
  PuzzleObject* tile = TileFor(*menus.discoverList, all[1]->PuzzleId());
  ASSERT_NE(tile, nullptr);
  Tap(tile->favoriteToggle->node());
  EXPECT_TRUE(tile->favoriteToggle->toggle->isOn());
  // On disk already: a new process finds it.
  Start();
  EXPECT_TRUE(SaveSystem::FavoritedPuzzles().Contains(all[1]->PuzzleId()));

  // My puzzles, favourites shown first: the puzzle is listed, the placeholder hidden.
  menus.myPuzzles->node().SetActive(true);
  Frames(3);
  SettlePictures();
  EXPECT_EQ(Ids(menus.favourites->Data()), std::vector{all[1]->PuzzleId()});
  EXPECT_FALSE(menus.favourites->nothingObj->ActiveSelf());
  // Taking the heart off elsewhere, then showing the tab again: empty, with its placeholder.
  SaveSystem::FavoritedPuzzles().Remove(all[1]->PuzzleId());
  SaveSystem::SaveFavoritedPuzzles();
  menus.myPuzzles->node().SetActive(false);
  menus.myPuzzles->node().SetActive(true);
  Frames(3);
  EXPECT_TRUE(menus.favourites->Data().empty());
  EXPECT_TRUE(menus.favourites->nothingObj->ActiveSelf());
  EXPECT_EQ(menus.favourites->recyclingList->RowCount(), 0);
}

TEST_F(MenusTest, LastPlayedPanelOffersAHalfDonePuzzleUntilDismissed) {
  Start("360x800@160", false);
  const PuzzleList all = PuzzleManager::GetAllPuzzles();
  Progress(all[3]->PuzzleId(), 10, 0);
  SaveSystem::App().LastPlayedPuzzleId = all[3]->PuzzleId();
  menus = BuildMenusScene(engine->Root());
  Frames(2);
  LastPlayedPuzzlePanel& panel = *menus.lastPlayed;
  ASSERT_TRUE(panel.node().ActiveInHierarchy());
  const float rest = panel.RestingPosition().y;
  EXPECT_NEAR(panel.node().anchoredPosition().y, rest - 150, 20);  // sliding up
  EXPECT_LT(panel.fade->alpha, 0.5f);
  Frames(40);
  EXPECT_NEAR(panel.node().anchoredPosition().y, rest, 0.01f);
  EXPECT_NEAR(panel.fade->alpha, 1, 0.001f);
  EXPECT_EQ(panel.percentText->text(), "1%");

  // Scrolling down the list hides it, back up shows it again. The scroll is held still so
  // that only the reported velocity counts.
  auto& list = *menus.discoverList->recyclingList;
  list.content->SetAnchoredPosition({0, 600});
  Frames(1);
  auto scroll = [&](float velocity) {
    list.StopMovement();
    list.SetVelocity({0, velocity});
    list.onValueChanged.Invoke(list.normalizedPosition());
    list.StopMovement();
    Frames(40);
  };
  scroll(900);
  EXPECT_FALSE(panel.node().ActiveSelf());
  scroll(0);  // no movement: no change
  EXPECT_FALSE(panel.node().ActiveSelf());
  scroll(-900);
  EXPECT_TRUE(panel.node().ActiveSelf());
  EXPECT_NEAR(panel.fade->alpha, 1, 0.001f);

  // Dismissed: scrolling brings it back no more, until the tab is shown again.
  Tap(panel.cancelButton->node());
  Frames(40);
  EXPECT_TRUE(panel.DontShowAgain());
  EXPECT_FALSE(panel.node().ActiveSelf());
  scroll(900);
  scroll(-900);
  EXPECT_FALSE(panel.node().ActiveSelf());
  menus.discover->node().SetActive(false);
  menus.discover->node().SetActive(true);
  Frames(40);
  EXPECT_TRUE(panel.node().ActiveSelf());

  // A finished puzzle is not offered.
  Progress(all[3]->PuzzleId(), 10, 100);
  menus.discover->node().SetActive(false);
  menus.discover->node().SetActive(true);
  Frames(2);
  EXPECT_FALSE(panel.node().ActiveSelf());
}

// The last played puzzle finished, or its progress deleted from its detail screen: the panel is
// not offered, and scrolling back up must not bring it (stale, with the old percentage) back.
TEST_F(MenusTest, LastPlayedPanelStaysAwayWhileScrollingWhenThePuzzleIsNotOffered) {
  Start("360x800@160", false);
  const PuzzleList all = PuzzleManager::GetAllPuzzles();
  const std::string id = all[3]->PuzzleId();
  Progress(id, 10, 30);
  SaveSystem::App().LastPlayedPuzzleId = id;
  menus = BuildMenusScene(engine->Root());
  Frames(40);
  LastPlayedPuzzlePanel& panel = *menus.lastPlayed;
  ASSERT_TRUE(panel.node().ActiveSelf());
  ASSERT_EQ(panel.percentText->text(), "30%");

  auto& list = *menus.discoverList->recyclingList;
  list.content->SetAnchoredPosition({0, 600});
  Frames(1);
  auto scroll = [&](float velocity) {
    list.StopMovement();
    list.SetVelocity({0, velocity});
    list.onValueChanged.Invoke(list.normalizedPosition());
    list.StopMovement();
    Frames(40);
  };
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {{"finished", [&] { Progress(id, 10, 100); }},
               {"deleted", [&] { SaveSystem::RemovePuzzleProgressAndGameplay(id); }}};
  for (const auto& c : cases) {
    Progress(id, 10, 30);
    menus.discover->node().SetActive(false);
    menus.discover->node().SetActive(true);
    Frames(40);
    ASSERT_TRUE(panel.node().ActiveSelf()) << c.what;
    c.change();
    menus.discover->node().SetActive(false);
    menus.discover->node().SetActive(true);
    Frames(2);
    EXPECT_FALSE(panel.node().ActiveSelf()) << c.what;
    scroll(900);
    scroll(-900);
    EXPECT_FALSE(panel.node().ActiveSelf()) << c.what << ": offered again by scrolling";
  }
}

TEST_F(MenusTest, BottomBarSwitchesTabsAndIgnoresTheChosenOne) {
  Start();
  auto& bar = *menus.bottomBar;
  ASSERT_EQ(bar.buttons.size(), 4u);
  EXPECT_EQ(bar.current, bar.buttons[0]);
  EXPECT_FALSE(bar.buttons[0]->button->interactable());  // pressing it does nothing
  Tap(bar.buttons[2]->node());
  Frames(30);
  EXPECT_EQ(bar.current, bar.buttons[2]);
  EXPECT_FALSE(menus.discover->node().ActiveSelf());
  EXPECT_TRUE(menus.myPuzzles->node().ActiveSelf());
  for (int i : {0, 1, 3}) {
    EXPECT_TRUE(bar.buttons[i]->button->interactable());
    EXPECT_TRUE(Same(bar.buttons[i]->text->color, bar.unselectedColor)) << i;
  }
  EXPECT_TRUE(Same(bar.buttons[2]->text->color, bar.selectedColor));

  // My puzzles' tab bar, two quick presses: the marker and the bold label follow the last.
  auto& tabs = *menus.myPuzzlesBar;
  Tap(tabs.buttons[1].button->node());
  Tap(tabs.buttons[2].button->node());
  Frames(30);
  EXPECT_NEAR(tabs.tabSelector->Position().x, tabs.buttons[2].button->node().Position().x, 0.5f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tabs.buttons[i].text->bold(), i == 2);
    EXPECT_NEAR(tabs.buttons[i].frame->alpha, i == 2 ? 1 : 0, 0.001f);
  }
  EXPECT_TRUE(menus.solved->node().ActiveInHierarchy());
  EXPECT_FALSE(menus.favourites->node().ActiveInHierarchy());
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
