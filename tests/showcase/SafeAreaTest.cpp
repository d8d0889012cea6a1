// The showcase keeps its tab bar and pages inside all four safe-area insets, and fits them
// again when the insets change, as a phone reports them after start and on rotation.
#include "app/Showcase.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Platform::SafeInsets;
using Tovrin::Platform::Services;

struct Box {
  float left, bottom, right, top;
};

class ShowcaseSafeArea : public ::testing::Test {
 protected:
  void SetUp() override {
    auto profile = Tovrin::DeviceProfile::Parse("540x1200@200,safe=60,30,40,20");
    ASSERT_TRUE(profile);
    Tovrin::Platform::Files::Configure(temp_.Path(), Tovrin::Platform::Files::AssetsPath());
    Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::OpenDefault());
    Services::InstallDevice(std::make_unique<Tovrin::Platform::DeviceInfo>(*profile, temp_ / "device-id"));
    EngineOptions options;
    options.drawEveryFrame = false;
    options.device = *profile;
    engine_ = std::make_unique<EngineCore>(options);
    BuildShowcase(engine_->Root());
    engine_->StepFrames(2);
  }
  void TearDown() override {
    engine_.reset();
    Services::Reset();
  }
  // A node's rectangle in device pixels, origin bottom-left.
  Box BoxOf(const char* path) {
    auto c = engine_->Root().Find(path)->WorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
  static void ExpectBox(const Box& box, const Box& expected) {
    EXPECT_NEAR(box.left, expected.left, 0.5);
    EXPECT_NEAR(box.bottom, expected.bottom, 0.5);
    EXPECT_NEAR(box.right, expected.right, 0.5);
    EXPECT_NEAR(box.top, expected.top, 0.5);
  }

  Tovrin::Testing::TempFolder temp_;
  std::unique_ptr<EngineCore> engine_;
};

TEST_F(ShowcaseSafeArea, TabsAndPagesLieInsideTheFourInsetsAndFollowTheirChanges) {
  // 540 x 1200 pixels, insets top 60, right 30, bottom 40, left 20; the tab bar is 170 layout
  // units of 1080 across, 85 pixels here.
  ExpectBox(BoxOf("Showcase"), {0, 0, 540, 1200});  // the background still fills the screen
  ExpectBox(BoxOf("Showcase/Tabs"), {20, 1200 - 60 - 85, 540 - 30, 1200 - 60});
  ExpectBox(BoxOf("Showcase/Pages"), {20, 40, 540 - 30, 1200 - 60 - 85});

  // A rotation of the cutout: the notch moves to the left, the home indicator stays.
  Services::Device().SetInsets(SafeInsets{0, 0, 40, 50});
  engine_->StepFrames(1);
  ExpectBox(BoxOf("Showcase/Tabs"), {50, 1200 - 85, 540, 1200});
  ExpectBox(BoxOf("Showcase/Pages"), {50, 40, 540, 1200 - 85});
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
