// Tiles and cards look the same on every width: covers are cropped to the card's shape, never
// stretched, and a tile's corner marks (the NEW label, the heart) keep their phone size on
// wide tiles and shrink with narrow ones (the tablet's four columns), never overlapping.
#include "tests/menus/MenusFixture.h"

#include <chrono>
#include <thread>

#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Texture.h"
#include "screens/discover/CollectionDetailView.h"
#include "screens/discover/CollectionObject.h"
#include "screens/discover/CollectionsJigsawImageList.h"
#include "screens/discover/DiscoverPuzzleListDataProvider.h"
#include "screens/lists/FavoriteToggle.h"
#include "screens/lists/PuzzleObject.h"
#include "shell/fitting/CropToFill.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {
using namespace Tovrin::Engine;

struct Box {
  float left, bottom, right, top;
  float Width() const { return right - left; }
};
Box BoxOf(const Node& n) {
  auto c = n.WorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}
bool Apart(const Box& a, const Box& b) {
  return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
}
bool Inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
         inner.top <= outer.top;
}

TEST(CropToFillTest, ThePictureIsCutAboutItsCentreToTheRectanglesShape) {
  const struct {
    Vec2 picture, rect;
    Rect uv;
    float focus = 0.5f;  // from the top; uv runs from the bottom
  } cases[] = {
      {{200, 100}, {100, 100}, {0.25f, 0, 0.5f, 1}},     // wide picture, square card: sides cut
      {{100, 200}, {100, 100}, {0, 0.25f, 1, 0.5f}},     // tall picture: top and bottom cut
      {{1000, 1000}, {984, 452.64f}, {0, 0.27f, 1, 0.46f}},  // a square cover on a phone's card
      {{640, 480}, {640, 480}, {0, 0, 1, 1}},            // the same shape: all of it
      {{0, 0}, {100, 100}, {0, 0, 1, 1}},                // no picture yet
      {{100, 100}, {0, 50}, {0, 0, 1, 1}},               // not laid out yet
      // A subject 30 % down keeps the middle of the 0.46 shown: from 0.7 - 0.23 up.
      {{1000, 1000}, {984, 452.64f}, {0, 0.47f, 1, 0.46f}, 0.3f},
      {{1000, 1000}, {984, 452.64f}, {0, 0.54f, 1, 0.46f}, 0.0f},  // no further than the top edge
      {{1000, 1000}, {984, 452.64f}, {0, 0, 1, 0.46f}, 1.0f},      // nor the bottom
      {{200, 100}, {100, 100}, {0.25f, 0, 0.5f, 1}, 0.1f},          // the sides are always cut evenly
  };
  for (const auto& c : cases) {
    const Rect uv = CropToFill::CroppedUv(c.picture, c.rect, c.focus);
    EXPECT_NEAR(uv.x, c.uv.x, 1e-3) << c.picture.x << "x" << c.picture.y;
    EXPECT_NEAR(uv.y, c.uv.y, 1e-3) << c.picture.x << "x" << c.picture.y;
    EXPECT_NEAR(uv.width, c.uv.width, 1e-3) << c.picture.x << "x" << c.picture.y;
    EXPECT_NEAR(uv.height, c.uv.height, 1e-3) << c.picture.x << "x" << c.picture.y;
  }
}

TEST_F(MenusTest, TileMarksAndCoversFitPhoneAndTabletTiles) {
  // Both screens are 1080 layout units across. The phone's two columns make tiles of
  // (1080 - 2 x 48 - 36) / 2 = 474 units, where the marks keep their built size (NEW label 150
  // units wide). The tablet's four make (1080 - 2 x 48 - 3 x 30) / 4 = 223.5, so the marks,
  // laid out for 300, are drawn at 223.5 / 300: the label 111.75 units wide.
  const struct {
    const char* device;
    float labelUnits;
  } cases[] = {{"360x800@160", 150}, {"384x512@50", 111.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    Start(c.device);
    SettlePictures();
    const float pixelsPerUnit = engine->CanvasScale();
    std::vector<PuzzleObject*> tiles;
    menus.discoverList->node().GetComponentsInChildren(tiles);
    int checked = 0;
    for (PuzzleObject* tile : tiles) {
      if (!tile->newLabelObj->ActiveInHierarchy()) continue;
      const Box cell = BoxOf(tile->node());
      const Box label = BoxOf(*tile->newLabelObj);
      const Box heart = BoxOf(tile->favoriteToggle->node());
      EXPECT_NEAR(label.Width(), c.labelUnits * pixelsPerUnit, 0.5);
      EXPECT_TRUE(Apart(label, heart)) << "the NEW label runs into the heart";
      EXPECT_TRUE(Inside(label, cell) && Inside(heart, cell));
      ++checked;
    }
    EXPECT_GE(checked, 4);

    // The label's word stays on one line in every language, the longest French "NOUVEAU" too,
    // with room at both rounded ends: the pill is 150 units for the short words (at most 69 + 2 x 18
    // at 30 units) and grows to 166 for "NOUVEAU" (150 units at 30), whose letters then shrink to
    // leave 18 at each end; still apart from the heart. Units here are the 300-unit tile's.
    const float marksScale = c.labelUnits / 150;
    for (const auto& locale : Tovrin::Platform::LocalizationSystem::Instance().AvailableLocales()) {
      Tovrin::Platform::LocalizationSystem::Instance().SetSelectedLocale(locale.code);
      Frames(3);
      ASSERT_TRUE(engine->Screenshot());  // the text is laid out when drawn
      const float pill = locale.code == "fr" ? 166 : 150;
      for (PuzzleObject* tile : tiles) {
        if (!tile->newLabelObj->ActiveInHierarchy()) continue;
        Text* word = tile->newLabelObj->GetComponentInChildren<Text>();
        ASSERT_NE(word, nullptr);
        EXPECT_LT(word->TextRect().height, 1.5f * word->LineHeight()) << locale.code << ": " << word->text();
        const Box label = BoxOf(*tile->newLabelObj);
        EXPECT_NEAR(label.Width(), pill * marksScale * pixelsPerUnit, 0.5) << locale.code;
        EXPECT_LE(word->TextRect().width, pill - 2 * 18 + 0.01f) << locale.code << ": " << word->text();
        EXPECT_GE(word->TextRect().width, locale.code == "fr" ? 100 : 60) << locale.code << ": not shrunk away";
        EXPECT_TRUE(Apart(label, BoxOf(tile->favoriteToggle->node()))) << locale.code << ": into the heart";
      }
    }

    // Collection covers show the card's shape out of the picture's middle.
    menus.collections->node().SetActive(true);
    menus.discover->node().SetActive(false);
    SettlePictures();
    std::vector<CollectionObject*> cards;
    menus.collectionsList->node().GetComponentsInChildren(cards);
    ASSERT_FALSE(cards.empty());
    // Covers take their pixels from a worker thread: wait for them in real time.
    auto decoded = [&] {
      for (CollectionObject* card : cards) {
        const TexturePtr& cover = card->collectionImage->image->texture;
        if (!cover || cover->Width() == 0) return false;
      }
      return true;
    };
    for (int i = 0; i < 2000 && !decoded(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    ASSERT_TRUE(decoded()) << "the covers were never decoded";
    Frames(2);
    for (CollectionObject* card : cards) {
      RawImage& cover = *card->collectionImage->image;
      const Box shown = BoxOf(cover.node());
      const float cardAspect = shown.Width() / (shown.top - shown.bottom);
      const float coverAspect = cover.uvRect.width * cover.texture->Width() / (cover.uvRect.height * cover.texture->Height());
      EXPECT_NEAR(coverAspect, cardAspect, 0.01f * cardAspect);
      EXPECT_NEAR(cover.uvRect.x * 2 + cover.uvRect.width, 1, 1e-3);   // centred across
      // Up and down about the middle, but the astronaut of "Everyday life" keeps her head: the
      // catalogue places that cover's subject a quarter of the way down.
      const float focus = card->Category() && card->Category()->CategoryId() == "everyday" ? 0.25f : 0.5f;
      const float bottom = std::clamp(1 - focus - cover.uvRect.height / 2, 0.0f, 1 - cover.uvRect.height);
      EXPECT_NEAR(cover.uvRect.y, bottom, 1e-3);
      ++checked;
    }
  }
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
