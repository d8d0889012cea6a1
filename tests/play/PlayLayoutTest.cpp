// The play screen fits every screen shape the game runs on: the board square and as large as
// fits, the tray whole above the bottom safe area, top bar, tools, board and tray apart, and
// the pictures shown where the board will be (loading screen, loading picture, preview) on the
// board's place. Measured on the real main scene, in device pixels with the origin bottom-left.
#include <gtest/gtest.h>

#include <cmath>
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
  // The sandbox's board at `difficulty` on a picture of known colours, once its tray is filled.
  GameplaceController* PlaySandbox(const char* device, int difficulty) {
    Open(device, true);
    Tovrin::PixelBuffer pixels(120, 120);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) pixels.At(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90, 255};
    EXPECT_TRUE(BuildSandbox(*m_engine, Texture::FromPixels(std::move(pixels)), "layout-puzzle", difficulty));
    auto* board = m_engine->FindObjectOfType<GameplaceController>();
    EXPECT_TRUE(board);
    if (!board) return nullptr;
    EXPECT_TRUE(m_engine->StepUntil(
        [&] { return board->IsPlaying() && !board->placedHolderPieces->ActivePieces().empty(); }, 400));
    m_engine->StepFrames(30);
    return board;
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
  // The layout is one column 1080 units wide: top bar at 40 (200 high), tools at 255 (110 high),
  // the 1000-unit board at 402.5, the tray at 1440 (300 high) and 40 units under it: 1780 units.
  // It is scaled down when the safe area is shorter than 1780 units or narrower than 1080. Of
  // the safe height the scaled column leaves over, the tray moves down by all (it stands 40
  // scaled units over the safe area's bottom) and the board by half (centred between the tools'
  // bottom at 365 and the tray's top); the top bar and the tools stay where they are.
  const struct {
    const char* device;
    Box board, tray;
  } cases[] = {
      // Phone, one pixel a unit, 2400 - 1780 = 620 left over: the board's top 402.5 + 310 =
      // 712.5 down (2400 - 712.5 = 1687.5), 40 ... 1040 across; the tray 1440 + 620 = 2060
      // ... 2360 down.
      {"phone", {40, 687.5f, 1040, 1687.5f}, {0, 40, 1080, 340}},
      // Tablet: 1536 / 1080 = 1.4222 pixels a unit, 2048 / 1.4222 = 1440 units high, so the
      // column scales by 1440 / 1780 = 0.80899 and nothing is left over; 0.80899 x 1.4222 =
      // 1.15056 pixels a column unit. Board side 1000 x 1.15056 = 1150.56 px, centred at 768
      // (192.72 ... 1343.28); its top 402.5 x 1.15056 = 463.10 px down (2048 - 463.10 =
      // 1584.90). Tray top 1440 x 1.15056 = 1656.81 px down (391.19), 300 x 1.15056 = 345.17
      // px high; the whole width.
      {"tablet", {192.72f, 434.34f, 1343.28f, 1584.90f}, {0, 46.02f, 1536, 391.19f}},
      // Notch 120 and home indicator 90: 2190 units, 410 left over. Board top 120 + 402.5 + 205
      // = 727.5 down; tray top 120 + 1440 + 410 = 1970 down, its bottom 90 + 40 = 130 up.
      {"1080x2400@400,safe=120,90", {40, 672.5f, 1040, 1672.5f}, {0, 130, 1080, 430}},
      // A 16:9 phone: 1920 units, 140 left over. Board top 402.5 + 70 = 472.5 down; the tray
      // 1580 ... 1880 down.
      {"1080x1920@420", {40, 447.5f, 1040, 1447.5f}, {0, 40, 1080, 340}},
      // A small 16:9 phone with insets: 2/3 pixel a unit, insets 120 and 72 units, 1728 units
      // left, scale 1728 / 1780 = 0.97079, 0.64719 px a column unit, nothing left over. Board
      // side 647.19 px centred at 360; its top 80 + 402.5 x 0.64719 = 340.49 px down (939.51).
      // Tray top 80 + 1440 x 0.64719 = 1011.96 px down (268.04), 194.16 px high.
      {"720x1280@320,safe=80,48", {36.40f, 292.31f, 683.60f, 939.51f}, {0, 73.89f, 720, 268.04f}},
      // Side insets too (top 100, right 60, bottom 80, left 40): the safe width 980 sets the
      // scale 980 / 1080 = 0.90741; the column is centred in it (at 530). Of the safe 2220 units
      // 2220 - 1780 x 0.90741 = 604.81 are left over. Board side 907.41, its top 100 + 302.41 +
      // 402.5 x 0.90741 = 767.64 down (1632.36). Tray top 100 + 604.81 + 1440 x 0.90741 =
      // 2011.48 down (388.52), its bottom 80 + 40 x 0.90741 = 116.30 up.
      {"1080x2400@400,safe=100,60,80,40", {76.30f, 724.95f, 983.70f, 1632.36f}, {40, 116.30f, 1020, 388.52f}},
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
  ExpectFitted({40, 672.5f, 1040, 1672.5f}, {0, 130, 1080, 430});
  // And again while it is shown.
  Services::Device().SetInsets({0, 0, 0, 0});
  m_engine->StepFrames(1);
  ExpectBox(BoxOf("Game/Screens/Gameplace/Gameplace/BoardView"), {40, 687.5f, 1040, 1687.5f}, "board");
  ExpectBox(BoxOf("Game/Screens/Gameplace/Gameplace/Tray"), {0, 40, 1080, 340}, "tray");
}

TEST_F(PlayLayoutOnDevices, OnTheShrunkBoardPiecesLandOnTheirCellsAndGoBackToTheTray) {
  for (const char* device : {"phone", "tablet"}) {
    SCOPED_TRACE(device);
    GameplaceController* board = PlaySandbox(device, 6);
    ASSERT_TRUE(board && board->IsPlaying());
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

TEST_F(PlayLayoutOnDevices, TrayPiecesShowWholeWithTheirTabsAtEitherEndOfTheStrip) {
  // A tray piece shows its cell at 140 units and is drawn over a square twice that (its tabs
  // reach up to half a cell past the cell): 280 units. The slots are 190 units a step of 195
  // with 55 units before the first, so the first piece's centre lies 55 + 95 = 150 units in
  // from the tray's left edge, its square from 10 units in; scrolled to the end, the last one's
  // centre lies 150 units in from the right edge. Across, the square keeps 10 units inside the
  // tray's 300. In pixels, with the column's scale (tablet 1.15056, side insets 0.90741):
  const struct {
    const char* device;
    float firstX, lastX, y, half;  // the cell's centre at either end, and half the square
    Box tray;
  } cases[] = {
      // 0 + 150; 1080 - 150; the tray 40 ... 340.
      {"phone", 150, 930, 190, 140, {0, 40, 1080, 340}},
      // 150 x 1.15056 = 172.58; 1536 - 172.58; the tray 46.02 ... 391.19.
      {"tablet", 172.58f, 1363.42f, 218.60f, 161.08f, {0, 46.02f, 1536, 391.19f}},
      // 40 + 150 x 0.90741 = 176.11; 1020 - 136.11; the tray 116.30 ... 388.52.
      {"1080x2400@400,safe=100,60,80,40", 176.11f, 883.89f, 252.41f, 127.04f, {40, 116.30f, 1020, 388.52f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    GameplaceController* board = PlaySandbox(c.device, 6);
    ASSERT_TRUE(board && board->IsPlaying());
    InQueueList& tray = *board->placedHolderPieces;
    ExpectBox(BoxOf("Sandbox/Gameplace/Tray"), c.tray, "tray");
    const Box screen = SafeBox();
    auto expectWhole = [&](const PlacedPiece* piece, float x, const char* what) {
      ASSERT_TRUE(piece) << what;
      auto corners = piece->node().WorldCorners();
      const Box cell{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
      const Vec2 centre{(cell.left + cell.right) / 2, (cell.bottom + cell.top) / 2};
      EXPECT_NEAR(centre.x, x, 0.6f) << what;
      EXPECT_NEAR(centre.y, c.y, 0.6f) << what;
      EXPECT_NEAR(cell.right - cell.left, c.half, 0.6f) << what << ": the cell is half the square";
      const Box square{centre.x - c.half, centre.y - c.half, centre.x + c.half, centre.y + c.half};
      EXPECT_TRUE(Inside(square, screen)) << what << " " << square;
      EXPECT_TRUE(Inside(square, c.tray)) << what << " " << square;
      EXPECT_GT(square.left, c.tray.left + 5) << what;
      EXPECT_LT(square.right, c.tray.right - 5) << what;
    };
    expectWhole(tray.ActivePieces().at(0), c.firstX, "the first piece");

    tray.Strip()->SetHorizontalNormalizedPosition(1);
    m_engine->StepFrames(30);
    ASSERT_FALSE(tray.DataList().empty());
    expectWhole(tray.ActivePieces().at(tray.DataList().size() - 1), c.lastX, "the last piece");
  }
}

TEST_F(PlayLayoutOnDevices, TheBoardsCornersShowTheBackgroundOutsideThePicturesRoundedCorners) {
  // On a fresh board every cell is dark. The picture's corners are rounded (150 / 6 = 25 units,
  // 28.8 px on the tablet), so just inside the board's corner, outside the curve, the page's
  // background must show, in the colour chosen, not a square corner of the dark cells.
  for (const char* device : {"tablet", "phone"}) {
    SCOPED_TRACE(device);
    GameplaceController* board = PlaySandbox(device, 6);
    ASSERT_TRUE(board && board->IsPlaying());
    const auto& palette = GameplaceBackgroundManager::GetBackgrounds();
    ASSERT_GE(palette.size(), 2u);
    for (const GameplaceBackground& background : {palette.back(), palette.front()}) {
      GameplaceBackgroundManager::SetBackground(background);
      m_engine->StepFrames(2);
      const auto frame = Find("Sandbox/Gameplace/BoardView").WorldCorners();  // bottom-left first, clockwise
      const auto shot = m_engine->Screenshot();
      ASSERT_TRUE(shot);
      const auto pixel = [&](Vec2 world) {
        return shot->At(static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(world.y)));
      };
      const auto near = [](Tovrin::Rgba32 a, Tovrin::Rgba32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 6;
      };
      const Color page = background.BackgroundColor;
      const Tovrin::Rgba32 expected{static_cast<uint8_t>(std::lround(page.r * 255)),
                                    static_cast<uint8_t>(std::lround(page.g * 255)),
                                    static_cast<uint8_t>(std::lround(page.b * 255)), 255};
      // The dark cells are there: the board's middle is not the page.
      EXPECT_FALSE(near(pixel((frame[0] + frame[2]) / 2), expected)) << "the board's middle";
      const Vec2 inward[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
      for (int c = 0; c < 4; ++c) {
        // The curve crosses the diagonal 25 x (1 - 1 / sqrt 2) = 7.3 units in; 0.5 ... 4.5 px
        // lie outside it on both devices.
        for (const float step : {0.5f, 2.5f, 4.5f}) {
          const auto inside = pixel(frame[c] + inward[c] * step);
          EXPECT_TRUE(near(inside, expected)) << "corner " << c << ", " << step << " px in: " << int(inside.r) << ","
                                              << int(inside.g) << "," << int(inside.b);
        }
        // Along the edges, past the curve, the cells show again.
        EXPECT_FALSE(near(pixel(frame[c] + inward[c] * 2 + (c % 2 ? Vec2{0, inward[c].y} : Vec2{inward[c].x, 0}) * 40),
                          expected))
            << "corner " << c << ": past the curve";
      }
    }
  }
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
