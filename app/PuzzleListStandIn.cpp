/*
 * Shows the puzzle catalogue as a scrolling list with a row of size buttons, and starts the chosen
 * puzzle. The builder creates the nodes and fills `sizeMarks` and `rows`, which the view later
 * uses to show the chosen size and each puzzle's saved state. Tapping a row finds the puzzle and
 * its progress, loads the picture and passes everything to the loading screen in a
 * TransferDictionary. A flag blocks further taps from then until the list is enabled again.
 */
#include "app/PuzzleListStandIn.h"

#include <string>

#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "game/DifficultyManager.h"
#include "game/board/RoundedImage.h"
#include "game/loading/LoadingPuzzleView.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/localization/LocalizedString.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "shell/audio/AudioButtonListener.h"
#include "shell/navigation/TopLevelTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/ViewManager.h"
#include "shell/navigation/ViewOrder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

constexpr const char* kTable = LoadingPuzzleView::kTextTable;
// Pieces per side. `sizeMarks` is filled in this order and matched by index, and the button layout
// divides the row by 6, so a change in the number of sizes must reach the anchors too.
constexpr int32_t kSizes[] = {6, 8, 10, 12, 15, 20};
// Distance from one row to the next; the card itself is 20 shorter, which makes the gap.
constexpr float kRowHeight = 150;
// The size buttons end at 330 + 110 = 440, so the list starts 30 below them.
constexpr float kListTop = 470;
const Color kBackground = Color::FromHex("#2B3040");
const Color kCard = Color::FromHex("#3B4150");
const Color kAccent = Color::FromHex("#F2C14E");
const Color kInk = Color::FromHex("#2D3142");
const Color kSoft = Color::FromHex("#C9CEDB");

// Labels ignore touches, so a tap on the text reaches the button beneath.
Text& Label(Node& node, float size, Color color, TextAnchor anchor, bool bold) {
  auto& text = node.AddComponent<Text>();
  text.SetFontSize(size);
  text.color = color;
  text.SetAlignment(anchor);
  text.SetBold(bold);
  text.raycastTarget = false;
  return text;
}

// Adds a strip that spans the parent's width less `margin` on each side, with `top` counted
// downwards. The title, with top 110 and height 130, covers 110 to 240.
Node& FromTop(Node& parent, const std::string& name, float top, float height, float margin) {
  Node& n = parent.AddChild(name);
  n.SetAnchors({0, 1}, {1, 1});
  n.SetPivot({0.5f, 1});
  n.SetSizeDelta({-2 * margin, height});
  n.SetAnchoredPosition({0, -top});
  return n;
}

// "painted_elephants" reads "Painted elephants".
std::string Title(const std::string& id) {
  std::string out = id;
  for (char& c : out)
    if (c == '_') c = ' ';
  // Only a plain a to z is raised; an empty id or another first character stays as it is.
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

}  // namespace

void PuzzleListStandIn::Awake() { ViewOrder::SetCurrentView(*this); }

// OpenPuzzle leaves the flag set once a load has begun, so without this reset no puzzle could be
// opened after coming back. The refresh picks up progress made in the meantime.
void PuzzleListStandIn::OnEnable() {
  m_opening = false;
  Refresh();
}

// Stores the size and shows the one mark that matches. A size outside kSizes is still stored, but
// then no mark is shown.
void PuzzleListStandIn::ChooseDifficulty(int32_t pieces) {
  difficulty = pieces;
  for (size_t i = 0; i < sizeMarks.size() && i < std::size(kSizes); ++i)
    if (sizeMarks[i]) sizeMarks[i]->SetActive(kSizes[i] == pieces);
}

void PuzzleListStandIn::Refresh() {
  ChooseDifficulty(difficulty);
  const Tovrin::Platform::LocalizedString solved(kTable, "list_solved");
  const Tovrin::Platform::LocalizedString continuing(kTable, "list_continue");
  for (Row& row : rows) {
    if (!row.status) continue;
    auto progress = SaveSystem::LoadPuzzleProgress(row.puzzleId);
    // A missing record or one without pieces shows nothing, which also keeps the division below
    // from dividing by zero.
    if (!progress || progress->NumberOfPieces() <= 0) {
      row.status->SetText("");
    } else if (progress->IsCompleted()) {
      row.status->SetText(solved.GetLocalizedString());
    } else {
      // The cast cuts the fraction off, so an unfinished puzzle does not read 100: 399 of 400
      // gives 99.
      const int percent = static_cast<int>(100.0 * progress->SolvedPieceCount / progress->NumberOfPieces());
      row.status->SetText(continuing.GetLocalizedString(percent));
    }
  }
}

// Loads the picture first and opens the loading screen from the callback, so the list stays in
// view while the picture loads.
void PuzzleListStandIn::OpenPuzzle(const std::string& puzzleId) {
  if (m_opening) return;  // one puzzle at a time
  PuzzleDataPtr puzzle = PuzzleManager::FindPuzzle(puzzleId);
  auto* views = ViewManager::Instance();
  View* loading = views ? static_cast<View*>(views->LoadingPuzzleView) : nullptr;
  // Checked before the flag is set, so a failed lookup leaves the list ready for another tap.
  if (!puzzle || !loading) return;
  m_opening = true;
  // A puzzle in progress continues at its own size; any other starts at the chosen one.
  auto progress = SaveSystem::LoadPuzzleProgress(puzzleId);
  // With 6 chosen, a puzzle in progress at 10 skips this block and stays at 10. A finished one
  // keeps its record and takes 6, and one without a record gets a new one at 6.
  if (!progress || progress->IsCompleted() || progress->Difficulty < 1) {
    if (!progress) progress = std::make_shared<ProgressSaveData>(puzzleId, difficulty);
    progress->Difficulty = difficulty;
  }
  // The load may finish after the list or the loading screen is gone, so the callback holds both
  // weakly. The puzzle and its progress are held by shared pointers.
  WeakRef<PuzzleListStandIn> self(this);
  WeakRef<View> loadingRef(loading);
  Texture2DDatabase::Load(puzzle->GetStreamingAssetsTexturePath(), 0,
                          [self, loadingRef, puzzle, progress](const std::string&, std::int32_t, TexturePtr picture) {
                            PuzzleListStandIn* list = self.Get();
                            View* screen = loadingRef.Get();
                            // The player may have moved on during the load; opening the puzzle now
                            // would pull them away from another screen.
                            if (!list || !screen || !list->node().ActiveInHierarchy()) return;
                            TransferDictionary data;
                            data.SetRef(TransferKeys::DataPuzzle, puzzle);
                            data.SetRef(TransferKeys::Progress, progress);
                            // The screen opens even if the picture failed to load; the entry is
                            // then simply left out.
                            if (picture) data.SetRef(TransferKeys::Texture, picture);
                            // Rewards follow the size actually played, which for a continued
                            // puzzle may differ from the chosen one.
                            data.SetInt(TransferKeys::Coin, DifficultyManager::GetBonusCoinAmount(progress->Difficulty));
                            data.SetInt(TransferKeys::Star, DifficultyManager::GetBonusStarAmount(progress->Difficulty));
                            TopLevelTransition::Open(*screen, list, &data, true);
                          });
}

// Builds the whole screen once from the catalogue. The status texts start empty and are filled by
// Refresh.
PuzzleListStandIn& BuildPuzzleListStandIn(Node& parent) {
  Node& screen = parent.AddChild("PuzzleList");
  screen.StretchToParent();
  screen.AddComponent<Image>().color = kBackground;
  auto& view = screen.AddComponent<PuzzleListStandIn>();

  Node& title = FromTop(screen, "Title", 110, 130, 60);
  Label(title, 84, Color::White(), TextAnchor::MiddleLeft, true);
  title.AddComponent<LocalizedLabel>().SetEntry(kTable, "list_title");

  Node& sizesLabel = FromTop(screen, "SizesLabel", 260, 60, 60);
  Label(sizesLabel, 40, kSoft, TextAnchor::MiddleLeft, false);
  sizesLabel.AddComponent<LocalizedLabel>().SetEntry(kTable, "list_pieces");
  Node& sizes = FromTop(screen, "Sizes", 330, 110, 60);
  const Sprite chip = RoundedImage::RoundedSprite(40);
  for (size_t i = 0; i < std::size(kSizes); ++i) {
    const int32_t pieces = kSizes[i];
    Node& button = sizes.AddChild("Size" + std::to_string(pieces));
    // Button i takes the i-th sixth of the row, so the third one spans 1/3 to 1/2. The delta of
    // -20 below leaves the gaps.
    button.SetAnchors({i / 6.0f, 0}, {(i + 1) / 6.0f, 1});
    button.SetSizeDelta({-20, 0});
    auto& tile = button.AddComponent<Image>();
    tile.SetSprite(chip);
    tile.type = Image::Type::Sliced;
    tile.color = kCard;
    // Added after the tile and before the number, so the accent colour covers the tile but not the
    // text. It takes no touches, which leaves them to the button.
    Node& mark = button.AddChild("Chosen");
    mark.StretchToParent();
    auto& markImage = mark.AddComponent<Image>();
    markImage.SetSprite(chip);
    markImage.type = Image::Type::Sliced;
    markImage.color = kAccent;
    markImage.raycastTarget = false;
    view.sizeMarks.push_back(&mark);
    Node& text = button.AddChild("Text");
    text.StretchToParent();
    Label(text, 44, Color::White(), TextAnchor::MiddleCenter, true).SetText(std::to_string(pieces));
    auto& b = button.AddComponent<Button>();
    b.targetGraphic = &tile;
    button.AddComponent<AudioButtonListener>();
    WeakRef<PuzzleListStandIn> self(&view);
    b.onClick.AddListener([self, pieces] { if (auto* v = self.Get()) v->ChooseDifficulty(pieces); });
  }

  // The puzzles, in catalogue order.
  Node& viewport = screen.AddChild("Viewport");
  viewport.SetAnchors({0, 0}, {1, 1});
  // Taking 470 off the height and moving the centre down by 235 keeps the lower edge on the
  // screen's bottom and puts the upper edge 470 below its top.
  viewport.SetSizeDelta({0, -kListTop});
  viewport.SetAnchoredPosition({0, -kListTop / 2});
  // Clips rows that scroll out of the viewport, which would otherwise run over the title and the
  // size buttons.
  viewport.AddComponent<RectMask2D>();
  viewport.AddComponent<Image>().color = Color{0, 0, 0, 0};  // drags on the gaps scroll too
  Node& content = viewport.AddChild("Content");
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  const PuzzleList& puzzles = PuzzleManager::GetAllPuzzles();
  // Ten puzzles give 1540: the last card ends at 10 + 1500 - 20 = 1490, which leaves 50 below it.
  content.SetSizeDelta({0, kRowHeight * static_cast<float>(puzzles.size()) + 40});
  auto& scroll = viewport.AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.viewport = &viewport;
  scroll.horizontal = false;
  const Sprite card = RoundedImage::RoundedSprite(36);
  float y = 10;
  for (const PuzzleDataPtr& puzzle : puzzles) {
    // `y` moves on only for real entries, so a null one leaves no hole in the list.
    if (!puzzle) continue;
    const std::string id = puzzle->PuzzleId();
    Node& row = FromTop(content, id, y, kRowHeight - 20, 60);
    y += kRowHeight;
    auto& tile = row.AddComponent<Image>();
    tile.SetSprite(card);
    tile.type = Image::Type::Sliced;
    tile.color = kCard;
    Node& name = row.AddChild("Name");
    // Name and category share the left two thirds, the name above and the category below; the
    // status is aligned to the right edge.
    name.SetAnchors({0, 0.42f}, {0.66f, 1});
    name.SetSizeDelta({-60, 0});
    name.SetAnchoredPosition({0, 0});
    Label(name, 46, Color::White(), TextAnchor::MiddleLeft, true).SetText(Title(id));
    Node& category = row.AddChild("Category");
    category.SetAnchors({0, 0}, {0.66f, 0.46f});
    category.SetSizeDelta({-60, 0});
    Label(category, 34, kSoft, TextAnchor::MiddleLeft, false).SetText(Title(puzzle->CategoryId()));
    Node& status = row.AddChild("Status");
    status.SetAnchors({0.6f, 0}, {1, 1});
    status.SetSizeDelta({-50, 0});
    status.SetAnchoredPosition({-10, 0});
    Text& statusText = Label(status, 38, kAccent, TextAnchor::MiddleRight, true);
    // Ties the id to its status text, so Refresh can update the row without searching the nodes.
    view.rows.push_back({id, &statusText});
    auto& b = row.AddComponent<Button>();
    b.targetGraphic = &tile;
    row.AddComponent<AudioButtonListener>();
    WeakRef<PuzzleListStandIn> self(&view);
    // The id is captured by value because the loop's string is gone by the time of the tap.
    b.onClick.AddListener([self, id] { if (auto* v = self.Get()) v->OpenPuzzle(id); });
  }
  return view;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
