// The detail screen of a finished puzzle with the download buttons as the game builds them:
// both show until the watermark is removed, the second does exactly the first one's click,
// and removing the watermark from the popup hides the second.
#include "tests/menus/MenusFixture.h"

#include <chrono>
#include <thread>

#include "app/DownloadScene.h"
#include "economy/download/DownloadImagePopup.h"
#include "platform/services/Pictures.h"
#include "platform/services/PicturesFolder.h"
#include "platform/widgets/Button.h"
#include "screens/detail/PuzzleDetailView.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using namespace Tovrin::Engine;

class DetailDownloadTest : public MenusTest {
 protected:
  void Build() {
    Start("540x1200@200", false);
    menus = BuildMenusScene(engine->Root());
    AddDetailDownloadButtons(*menus.puzzleDetail);
    Node& layer = *engine->Root().Find("Menus/Popups");
    popup = &BuildDownloadImagePopup(layer, *PopupManager::Instance());
    engine->AddFrameHook([] { Tovrin::Platform::Services::Pictures().Step(); });
    Frames(3);
  }
  void Open(const std::string& id) {
    TransferDictionary data;
    data.SetRef(TransferKeys::DataPuzzle, PuzzleManager::FindPuzzle(id));
    data.SetRef(TransferKeys::Texture, Texture::FromPixels(*Tovrin::Platform::Pictures::LoadFile(QJ_TEST_PICTURE)));
    MoveTransition::Open(MoveTransitionType::Left, *menus.puzzleDetail, &data, true);
    Frames(60);
  }
  bool Shown(Node* n) const { return n && n->ActiveInHierarchy(); }
  PuzzleDetailView& View() { return *menus.puzzleDetail; }
  DownloadImagePopup* popup = nullptr;
};

TEST_F(DetailDownloadTest, BothButtonsUntilTheWatermarkIsRemovedAndTheSecondDoesTheFirstsClick) {
  Build();
  Progress("calla_lily", 6, 36, 425);
  SaveSystem::App().Coin = 100;
  Open("calla_lily");
  ASSERT_TRUE(Shown(View().downloadButton));
  ASSERT_TRUE(Shown(View().download2Button));
  EXPECT_TRUE(engine->SaveScreenshot(std::string(QJ_SCREENSHOT_DIR) + "/download-detail-phone.png"));

  Tap(*View().download2Button);
  Frames(30);
  ASSERT_TRUE(popup->node().ActiveSelf()) << "the second button opens the popup as the first does";
  EXPECT_EQ(popup->PuzzleId(), "calla_lily");
  // The coins are taken once the picture is in the album.
  popup->useCoinButton->onClick.Invoke();
  for (int i = 0; i < 4000 && SaveSystem::App().Coin == 100; ++i) {
    Frames(1, 0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(SaveSystem::App().Coin, 100 - kCostToDownload);
  EXPECT_FALSE(Shown(View().download2Button)) << "hidden once the watermark is removed";
  EXPECT_TRUE(Shown(View().downloadButton));

  // Opened again (or after a restart), only the first button shows.
  Build();
  Open("calla_lily");
  EXPECT_TRUE(Shown(View().downloadButton));
  EXPECT_FALSE(Shown(View().download2Button));
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
