// The victory screen under a notch and over a home indicator: its controls, title, picture and
// the other puzzles' row keep inside the safe area, where they can be seen and tapped.
#include <gtest/gtest.h>

#include "app/EconomyScene.h"
#include "game/victory/VictoryView.h"
#include "platform/engine/Node.h"
#include "tests/support/ScreensFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;

class VictorySafeArea : public Testing::ScreensTest {
 protected:
  VictorySafeArea() : ScreensTest(std::string(QJ_SCREENSHOT_DIR) + "/victory-safe-area-") {}
};

// The safe band in device pixels, from the bottom, as each profile states it.
struct Band {
  float bottom, top;
};
Band SafeBand(const std::string& profile) {
  return profile.starts_with("540x1200") ? Band{45, 1200 - 60} : Band{40, 2048 - 48};
}

TEST_P(VictorySafeArea, EverythingKeepsInsideTheSafeArea) {
  Node& root = BuildScreen();
  VictoryView& view = BuildVictoryView(root);
  view.node().SetActive(true);
  Run(0.1f);
  const Band safe = SafeBand(GetParam());
  for (const char* name : {"BackButton", "CoinObj", "FreeCoinPack", "Title", "Picture", "Time", "OthersTitle",
                           "OtherPuzzles"}) {
    Node* node = view.node().Find(name);
    ASSERT_TRUE(node) << name;
    for (const Vec2& corner : node->WorldCorners()) {
      EXPECT_GE(corner.y, safe.bottom - 0.5f) << name << " under the home indicator";
      EXPECT_LE(corner.y, safe.top + 0.5f) << name << " under the notch";
    }
  }
  Shot("victory");
}

INSTANTIATE_TEST_SUITE_P(Notched, VictorySafeArea, ::testing::Values("540x1200@200,safe=60,45", "1536x2048@264,safe=48,40"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Phone" : "Tablet"); });

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
