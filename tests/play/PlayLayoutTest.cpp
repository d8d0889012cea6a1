// The play screen fits every screen shape the game runs on: the board square and as large as
// fits, the tray whole above the bottom safe area, top bar, tools, board and tray apart, and
// the pictures shown where the board will be (loading screen, loading picture, preview) on the
// board's place. Measured on the real main scene, in device pixels with the origin bottom-left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/GameScene.h"
#include "app/Sandbox.h"
#include "content/pictures/Texture2DDatabase.h"
#include "game/background/GameplaceBackgroundManager.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/board/PlacedPiece.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/SaveSystem.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"
#include "shell/startup/SceneLoad.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Platform::Services;

struct Box {
  float left, bottom, right, top;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.bottom << ") - (" << b.right << ", " << b.top << ")";
}

bool Inside(const Box& inner, const Box& outer) {
  constexpr float e = 0.5f;
  return inner.left >= outer.left - e && inner.right <= outer.right + e && inner.bottom >= outer.bottom - e &&
         inner.top <= outer.top + e;
}

bool Apart(const Box& a, const Box& b) {
  constexpr float e = 0.5f;
  return a.right <= b.left + e || b.right <= a.left + e || a.top <= b.bottom + e || b.top <= a.bottom + e;
}

class PlayLayoutOnDevices : public ::testing::Test {
 protected:
  void TearDown() override { Close(); }

  void Open(const std::string& deviceText, bool sandbox = false) {
    Close();
    m_folder = std::filesystem::temp_directory_path() / ("quirra-layout-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(m_folder);
    auto profile = Tovrin::DeviceProfile::Parse(deviceText);
    ASSERT_TRUE(profile) << deviceText;
    Tovrin::Platform::Files::Configure(m_folder, Tovrin::Platform::Files::AssetsPath());
    Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(m_folder / "store.db"));
    Services::InstallDevice(std::make_unique<Tovrin::Platform::DeviceInfo>(*profile, m_folder / "device-id"));
    DeviceScreenTypeChecker::Reset();
    EngineOptions options;
    options.drawEveryFrame = false;
    options.device = *profile;
    m_engine = std::make_unique<EngineCore>(options);
    m_engine->AddFrameHook([] { Services::Http().Step(); });
    if (sandbox) return;
    auto load = LoadGameScene(m_engine->Root(), nullptr);
    load->allowSceneActivation = true;
    ASSERT_TRUE(m_engine->StepUntil([&] { return load->IsDone(); }, 30));
    m_engine->StepFrames(2);
  }
  void Close() {
    if (!m_engine) return;
    m_engine.reset();
    Texture2DDatabase::Reset();
    GameplaceBackgroundManager::Reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    SaveSystem::Reset();
    Services::Reset();
    DeviceScreenTypeChecker::Reset();
    std::filesystem::remove_all(m_folder);
  }
  // The loading and play screens as navigation shows them.
  void ShowPlayScreen() {
    Find("Game/Screens/LoadingPuzzle").SetActive(true);
    Find("Game/Screens/Gameplace").SetActive(true);
    m_engine->StepFrames(1);
  }
  Node& Find(const std::string& path) {
    Node* node = m_engine->Root().Find(path);
    EXPECT_TRUE(node) << path;
    return node ? *node : m_engine->Root();
  }
  Box BoxOf(const std::string& path) {
    auto c = Find(path).WorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
  static void ExpectBox(const Box& box, const Box& expected, const char* what) {
    constexpr float e = 0.6f;
    EXPECT_NEAR(box.left, expected.left, e) << what << " " << box;
    EXPECT_NEAR(box.bottom, expected.bottom, e) << what << " " << box;
    EXPECT_NEAR(box.right, expected.right, e) << what << " " << box;
    EXPECT_NEAR(box.top, expected.top, e) << what << " " << box;
  }
  // The screen clear of the device's insets.
  Box SafeBox() {
    const auto safe = Services::Device().SafeArea();
    return {static_cast<float>(safe.x), static_cast<float>(safe.y), static_cast<float>(safe.x + safe.width),
            static_cast<float>(safe.y + safe.height)};
  }

  // Board and tray where expected; every part inside the safe area and apart from the others.
  void ExpectFitted(const Box& board, const Box& tray) {
    const std::string play = "Game/Screens/Gameplace/";
    ExpectBox(BoxOf(play + "Gameplace/BoardView"), board, "board");
    ExpectBox(BoxOf(play + "Gameplace/Tray"), tray, "tray");
    EXPECT_NEAR(board.right - board.left, board.top - board.bottom, 0.5) << "the board is square";
    // The pictures that stand for the board lie exactly on it.
    ExpectBox(BoxOf(play + "LoadingPicture"), board, "loading picture");
    ExpectBox(BoxOf(play + "Preview"), board, "preview");
    ExpectBox(BoxOf("Game/Screens/LoadingPuzzle/PuzzleImage"), board, "loading screen's picture");
    // A drop below the board's bottom edge goes back to the tray.
    EXPECT_NEAR(Find(play + "Gameplace/Boundary").Position().y, tray.top, 0.6);

    const Box safe = SafeBox();
    const struct {
      const char* name;
      Box box;
    } parts[] = {{"top bar", BoxOf(play + "Top/TopBar")},
                 {"tools", BoxOf(play + "Top/Tools")},
                 {"board", BoxOf(play + "Gameplace/BoardView")},
                 {"tray", BoxOf(play + "Gameplace/Tray")}};
    for (const auto& part : parts) EXPECT_TRUE(Inside(part.box, safe)) << part.name << " " << part.box;
    for (size_t i = 0; i < std::size(parts); ++i)
      for (size_t j = i + 1; j < std::size(parts); ++j)
        EXPECT_TRUE(Apart(parts[i].box, parts[j].box)) << parts[i].name << " overlaps " << parts[j].name;
  }

  std::filesystem::path m_folder;
  std::unique_ptr<EngineCore> m_engine;
};

TEST_F(PlayLayoutOnDevices, BoardAndTrayFitEveryScreenShape) {
  // The layout is one column 1080 units wide: top bar at 40 (200 high), tools at 255, the
  // 1000-unit board at 380, the tray at 1440 (300 high). It is scaled down when the safe area
  // is shorter than 1780 units (the column and 40 units under the tray) or narrower than 1080.
  const struct {
    const char* device;
    Box board, tray;
  } cases[] = {
      // Phone, one pixel a unit: the column as it stands; board 40 ... 1040 across, its top
      // 380 down (2400 - 380 = 2020); the tray 1440 ... 1740 down.
      {"phone", {40, 1020, 1040, 2020}, {0, 660, 1080, 960}},
      // Tablet: 1536 / 1080 = 1.4222 pixels a unit, 2048 / 1.4222 = 1440 units high, so the
      // column scales by 1440 / 1780 = 0.80899. Board side 1000 x 0.80899 x 1.4222 = 1150.56 px,
      // centred at 768 (192.72 ... 1343.28); its top 380 x 0.80899 x 1.4222 = 437.21 px down
      // (2048 - 437.21 = 1610.79). Tray top 1440 x 0.80899 x 1.4222 = 1656.81 px down
      // (391.19), 300 x 0.80899 x 1.4222 = 345.17 px high; the whole width.
      {"tablet", {192.72f, 460.22f, 1343.28f, 1610.79f}, {0, 46.02f, 1536, 391.19f}},
      // Notch 120 and home indicator 90: the column fits (2190 units), moved down by 120.
      {"1080x2400@400,safe=120,90", {40, 900, 1040, 1900}, {0, 540, 1080, 840}},
      // A 16:9 phone: 1920 units, the column fits.
      {"1080x1920@420", {40, 540, 1040, 1540}, {0, 180, 1080, 480}},
      // A small 16:9 phone with insets: 2/3 pixel a unit, insets 120 and 72 units, 1728 units
      // left, scale 1728 / 1780 = 0.97079.
      {"720x1280@320,safe=80,48", {36.40f, 306.88f, 683.60f, 954.07f}, {0, 73.89f, 720, 268.04f}},
      // Side insets too (top 100, right 60, bottom 80, left 40): the safe width 980 sets the
      // scale 980 / 1080 = 0.90741; the column is centred in it (at 530).
      {"1080x2400@400,safe=100,60,80,40", {76.30f, 1047.78f, 983.70f, 1955.19f}, {40, 721.11f, 1020, 993.33f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    Open(c.device);
    ShowPlayScreen();
    ExpectFitted(c.board, c.tray);
  }
}

TEST_F(PlayLayoutOnDevices, InsetsReportedAfterStartMoveThePlayScreen) {
  // A phone reports its notch once running: the play screen, built before, follows it.
  Open("phone");
  Services::Device().SetInsets({120, 0, 90, 0});
  m_engine->StepFrames(1);
  ShowPlayScreen();
  ExpectFitted({40, 900, 1040, 1900}, {0, 540, 1080, 840});
  // And again while it is shown.
  Services::Device().SetInsets({0, 0, 0, 0});
  m_engine->StepFrames(1);
  ExpectBox(BoxOf("Game/Screens/Gameplace/Gameplace/BoardView"), {40, 1020, 1040, 2020}, "board");
}

TEST_F(PlayLayoutOnDevices, OnTheShrunkBoardPiecesLandOnTheirCellsAndGoBackToTheTray) {
  for (const char* device : {"phone", "tablet"}) {
    SCOPED_TRACE(device);
    Open(device, true);
    Tovrin::PixelBuffer pixels(120, 120);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) pixels.At(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90, 255};
    ASSERT_TRUE(BuildSandbox(*m_engine, Texture::FromPixels(std::move(pixels)), "layout-puzzle", 6));
    auto* board = m_engine->FindObjectOfType<GameplaceController>();
    ASSERT_TRUE(board);
    ASSERT_TRUE(m_engine->StepUntil([&] { return board->IsPlaying() && !board->placedHolderPieces->ActivePieces().empty(); }, 400));
    m_engine->StepFrames(30);
    auto& touch = m_engine->GetInput();
    auto drop = [&](Vec2 from, Vec2 to) {
      touch.InjectDown(0, from);
      m_engine->StepFrames(1);
      touch.InjectMove(0, from + Vec2{0, 60});
      m_engine->StepFrames(1);
      touch.InjectMove(0, to);
      m_engine->StepFrames(1);
      touch.InjectUp(0, to);
      m_engine->StepFrames(30);
    };
    // The first piece in the tray, dropped a fifth of a cell off its own cell's centre.
    PlacedPiece* piece = board->placedHolderPieces->ActivePieces().at(0);
    const int index = piece->Index();
    const Vec2 cell = board->RatioBoardToPosition({-1 + (2.0f * (index % 6) + 1) / 6, 1 - (2.0f * (index / 6) + 1) / 6});
    const float side = BoxOf("Sandbox/Gameplace/BoardView").right - BoxOf("Sandbox/Gameplace/BoardView").left;
    drop(piece->Position(), cell + Vec2{side / 6 / 5, 0});
    EXPECT_TRUE(board->GameplayData().SolvedIndexes.Contains(index)) << "piece " << index;

    // The next one, let go over the tray, goes back into it.
    const size_t inTray = board->placedHolderPieces->DataList().size();
    PlacedPiece* next = board->placedHolderPieces->ActivePieces().at(0);
    const Box tray = BoxOf("Sandbox/Gameplace/Tray");
    drop(next->Position(), {(tray.left + tray.right) / 2, (tray.bottom + tray.top) / 2});
    EXPECT_EQ(board->placedHolderPieces->DataList().size(), inTray);
    EXPECT_TRUE(board->OnBoardPieces().empty());
  }
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
