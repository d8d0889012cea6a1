// The demo ad's corner controls on a screen with a notch: the close button a player must reach
// stays below the top inset, as on a screen without one it keeps its 40-unit margin.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ads/DemoAdView.h"
#include "platform/engine/DeviceProfile.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Tovrin::Engine;

TEST(DemoAdView, CornerControlsKeepBelowTheTopSafeArea) {
  struct Case {
    const char* device;
    float closeTop;  // the close button's top edge, device pixels from the bottom
  };
  // 1080 pixels wide: one layout unit a pixel. 2400 - 40 margin, and 2400 - 120 inset - 40.
  for (const Case& c : {Case{"1080x2400@400", 2360}, Case{"1080x2400@400,safe=120,90", 2240}}) {
    EngineOptions options;
    options.drawEveryFrame = false;
    options.device = *Tovrin::DeviceProfile::Parse(c.device, nullptr);
    Tovrin::Testing::TempFolder folder;
    EngineCore engine(options);
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), Tovrin::Platform::Files::AssetsPath(), engine.Device());
    Tovrin::Platform::DemoAdView::Content content;
    content.skipSeconds = 1;
    auto& view = Tovrin::Platform::DemoAdView::Create(engine.Root(), content);
    engine.Step(1.0f / 60);
    for (const char* corner : {"Close", "Timer", "Badge"}) {
      Node* n = view.node().Find(corner);
      ASSERT_NE(n, nullptr) << corner;
      const auto k = n->WorldCorners();
      EXPECT_LE(std::max(k[1].y, k[2].y), c.closeTop - (corner[0] == 'B' ? 20 : 0) + 0.5f) << c.device << " " << corner;
    }
    const auto close = view.node().Find("Close")->WorldCorners();
    EXPECT_NEAR(std::max(close[1].y, close[2].y), c.closeTop, 0.5f) << c.device;
    view.node().Destroy();
    engine.Step(1.0f / 60);
    Tovrin::Platform::LocalizationSystem::Reset();
    Tovrin::Platform::Services::Reset();
  }
}

}  // namespace
