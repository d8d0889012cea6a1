// Board backgrounds: the authored palette, what a damaged one reads as, the current choice
// against the stored id, and the chooser recolouring the board at once and keeping the choice.
#include <set>

#include "game/background/GameplaceBackgroundElement.h"
#include "game/background/GameplaceBackgroundImage.h"
#include "game/background/GameplaceBackgroundPopup.h"
#include "game/background/GameplaceBackgroundSettings.h"
#include "platform/widgets/Button.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using Tovrin::Engine::Color;
using Tovrin::Engine::Node;

// Gives the palette tests a board, a save store and an engine from BoardFixture, and adds a
// hand-built chooser so that no authored scene is needed.
class Backgrounds : public BoardFixture {
 protected:
  // A chooser popup built as a scene would build it, with plain swatches.
  GameplaceBackgroundPopup& AddChooser() {
    // Made inactive before the popup component is added, so the chooser is not showing while its
    // fields are still being filled in.
    Node& node = m_engine->Root().AddChild("BackgroundPopup");
    node.SetActive(false);
    Node& content = node.AddChild("Content");
    auto& popup = node.AddComponent<GameplaceBackgroundPopup>();
    popup.content = &content;
    popup.panel = &content;
    // Captures nothing, so it can be kept and called after AddChooser has returned. Each call
    // builds a fresh swatch under the given parent, and the node tree keeps the element whose
    // reference is returned.
    popup.backgroundButtonTemplate = [](Node& parent) -> GameplaceBackgroundElement& {
      Node& swatch = parent.AddChild("swatch");
      swatch.SetSizeDelta({100, 100});
      auto& image = swatch.AddComponent<Tovrin::Engine::Image>();
      auto& button = swatch.AddComponent<Tovrin::Engine::Button>();
      button.targetGraphic = &image;
      Node& mark = swatch.AddChild("Selected");
      auto& element = swatch.AddComponent<GameplaceBackgroundElement>();
      element.button = &button;
      element.selectorObj = &mark;
      return element;
    };
    return popup;
  }
  // Alpha is left out. The tolerance is far below one 8-bit colour step (1/255, about 0.004), so
  // it forgives float rounding only.
  static bool SameColor(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
  }
};

TEST_F(Backgrounds, TheAuthoredPaletteOffersEightCalmColoursEachWithADarkerCompanion) {
  // Starts before the palette is asked for, so that a complaint logged while reading it reaches
  // the last check.
  Tovrin::Testing::LogCapture log;
  const auto& palette = GameplaceBackgroundManager::GetBackgrounds();
  ASSERT_EQ(palette.size(), 8u);
  // A set drops duplicates, so eight ids left at the end means that no two entries share one.
  std::set<int32_t> ids;
  int light = 0;
  // Rec. 709 weights, applied straight to the stored channels. They add up to 1, so a grey of 0.5
  // gives 0.5 and does not count as light below.
  auto luma = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  for (const GameplaceBackground& b : palette) {
    ids.insert(b.Id);
    // The margin demands a visible step: a background of luma 0.60 needs a companion below 0.55.
    EXPECT_LT(luma(b.Darker), luma(b.BackgroundColor) - 0.05f) << "background " << b.Id;
    EXPECT_EQ(b.BackgroundColor.a, 1.0f);
    EXPECT_EQ(b.Darker.a, 1.0f);  // an empty cell hides the picture under it
    light += luma(b.BackgroundColor) > 0.5f ? 1 : 0;
  }
  EXPECT_EQ(ids.size(), 8u);
  EXPECT_EQ(light, 4);
  EXPECT_TRUE(log.lines.empty());
}

struct PaletteCase {
  const char* name;
  const char* text;
  size_t entries;  // read; 0: the built-in colour alone
  // Separate from entries because a palette can be partly readable: BadEntriesLeftOut keeps one
  // entry and still has to log.
  bool logged;
};
// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }
class DamagedPalette : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(DamagedPalette, ReadsWhatItCanAndFallsBackToOneBuiltInColour) {
  const PaletteCase c = GetParam();
  Tovrin::Testing::LogCapture log;
  const auto settings = GameplaceBackgroundSettings::Parse(c.text, "test palette");
  // The fallback also leaves a list of one, so a size check alone could not tell it from one entry
  // read; the entry itself is compared too.
  if (c.entries == 0) {
    ASSERT_EQ(settings.backgrounds.size(), 1u);
    EXPECT_EQ(settings.backgrounds[0], GameplaceBackgroundSettings::BuiltIn());
  } else {
    EXPECT_EQ(settings.backgrounds.size(), c.entries);
  }
  // Checked both ways: damage must be logged, and a good palette must log nothing.
  EXPECT_EQ(!log.lines.empty(), c.logged);
}

// Good mixes the six-digit and eight-digit colour forms. In BadEntriesLeftOut, entry 1 has five
// digits, 2 has a string id, 3 lacks Darker and 4 contains a G, so only 5 is kept. NoneReadable
// holds a bare number and a fractional id, which leaves the built-in colour.
INSTANTIATE_TEST_SUITE_P(
    Backgrounds, DamagedPalette,
    ::testing::Values(
        PaletteCase{"Good", R"({"backgrounds":[{"Id":3,"BackgroundColor":"#112233","Darker":"#000000FF"}]})", 1, false},
        PaletteCase{"NotJson", "{\"backgrounds\": [", 0, true},
        PaletteCase{"Empty", "", 0, true},
        PaletteCase{"NoList", R"({"colours":[]})", 0, true},
        PaletteCase{"EmptyList", R"({"backgrounds":[]})", 0, true},
        PaletteCase{"BadEntriesLeftOut",
                    R"({"backgrounds":[{"Id":1,"BackgroundColor":"#12345","Darker":"#000000"},
                                       {"Id":"2","BackgroundColor":"#123456","Darker":"#000000"},
                                       {"Id":3,"BackgroundColor":"#123456"},
                                       {"Id":4,"BackgroundColor":"#12345G","Darker":"#000000"},
                                       {"Id":5,"BackgroundColor":"#123456","Darker":"#000000"}]})",
                    1, true},
        PaletteCase{"NoneReadable", R"({"backgrounds":[7, {"Id":1.5,"BackgroundColor":"#123456","Darker":"#000000"}]})",
                    0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Backgrounds, AMissingPaletteIsTheBuiltInColourWithALogLine) {
  Tovrin::Testing::LogCapture log;
  const auto settings = GameplaceBackgroundSettings::Load("No Such Palette");
  ASSERT_EQ(settings.backgrounds.size(), 1u);
  EXPECT_EQ(settings.backgrounds[0], GameplaceBackgroundSettings::BuiltIn());
  EXPECT_FALSE(log.lines.empty());
}

TEST_F(Backgrounds, AStoredIdOutsideThePaletteReadsAsTheFirstEntryAndIsNotWrittenBack) {
  SaveSystem::App().BackgroundId = 999;
  SaveSystem::SaveApp();
  OpenStore();
  GameplaceBackgroundManager::Reset();
  const auto& palette = GameplaceBackgroundManager::GetBackgrounds();
  EXPECT_EQ(GameplaceBackgroundManager::GetCurrentBackground(), palette.front());
  EXPECT_EQ(SaveSystem::App().BackgroundId, 999);
  // The check above reads the value in memory; reopening shows that the fallback did not reach the
  // store either.
  OpenStore();
  EXPECT_EQ(SaveSystem::App().BackgroundId, 999);
}

TEST_F(Backgrounds, ASwatchRecoloursBackgroundAndEmptyCellsAtOnceAndTheChoiceIsKept) {
  const auto palette = GameplaceBackgroundManager::GetBackgrounds();
  // Entry 1, not 0: an unknown id reads as the first entry, so a match with entry 0 would not
  // prove that the stored id was used.
  SaveSystem::App().BackgroundId = palette[1].Id;
  Node& back = m_engine->Root().AddChild("Back");
  auto& backImage = back.AddComponent<Tovrin::Engine::Image>();
  back.AddComponent<GameplaceBackgroundImage>().image = &backImage;
  GameplaceBackgroundPopup& popup = AddChooser();
  Load(Snapshot(4));
  Step();
  EXPECT_TRUE(SameColor(backImage.color, palette[1].BackgroundColor));
  for (OverlayPiece* cell : Board().Overlays()) ASSERT_TRUE(SameColor(cell->contentImg->color, palette[1].Darker));

  popup.Open();
  Step(30);
  const auto& swatches = GameplaceBackgroundElement::Buttons();
  ASSERT_EQ(swatches.size(), palette.size());
  for (size_t i = 0; i < palette.size(); ++i) {
    EXPECT_EQ(swatches[i]->node().Name(), "Background Button (ID = " + std::to_string(palette[i].Id) + ")");
    EXPECT_TRUE(SameColor(swatches[i]->button->targetGraphic->color, palette[i].BackgroundColor));
    // Exactly one swatch is marked, the one for the stored id.
    EXPECT_EQ(swatches[i]->IsSelected(), i == 1);
  }

  const GameplaceBackground chosen = palette[6];
  // Invoked directly, with no Step before the checks that follow, so the recolouring and the moved
  // mark must happen inside the call.
  swatches[6]->button->onClick.Invoke();  // no frame passes
  EXPECT_TRUE(SameColor(backImage.color, chosen.BackgroundColor));
  for (OverlayPiece* cell : Board().Overlays()) ASSERT_TRUE(SameColor(cell->contentImg->color, chosen.Darker));
  for (size_t i = 0; i < swatches.size(); ++i) EXPECT_EQ(swatches[i]->IsSelected(), i == 6);
  // The board's unsolved places show the new darker colour on the next frame drawn.
  popup.Close();
  // Lets the popup close before the screenshot, so that it does not cover the cell being read.
  Step(30);
  auto frame = m_engine->Screenshot();
  ASSERT_TRUE(frame);
  const Vec2 place = Cell(5);
  const Tovrin::Rgba32 shown = frame->At(static_cast<int>(place.x), static_cast<int>(place.y));
  // Channels run from 0 to 1 and pixels from 0 to 255, with two levels allowed for rounding: 0.5
  // becomes 127.5 and accepts 126 to 129.
  EXPECT_NEAR(shown.r, chosen.Darker.r * 255, 2);
  EXPECT_NEAR(shown.g, chosen.Darker.g * 255, 2);
  EXPECT_NEAR(shown.b, chosen.Darker.b * 255, 2);

  // As a new run sees it: the stored choice is the current background.
  OpenStore();
  // Drops what the manager holds, so the current background is worked out again from the reopened
  // store. This test never calls SaveApp itself, so the id is there only if choosing the swatch
  // led to a save.
  GameplaceBackgroundManager::Reset();
  EXPECT_EQ(SaveSystem::App().BackgroundId, chosen.Id);
  EXPECT_EQ(GameplaceBackgroundManager::GetCurrentBackground(), chosen);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
