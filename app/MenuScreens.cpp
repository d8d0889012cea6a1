// The menus' scene: layout values, colours and the tile and item recipes live here, next to
// the objects they shape. Phone and tablet differ in columns, picture size and spacing.
#include "app/MenuScreens.h"
#include "app/SceneLabels.h"
#include "app/ScenePalette.h"
#include "app/ScenePlacing.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/EconomyScene.h"
#include "app/MenuArt.h"
#include "app/SettingsArt.h"
#include "app/SettingsScreen.h"
#include "economy/FreeCoinPack.h"
#include "game/PieceManager.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/layout/LayoutElement.h"
#include "platform/widgets/layout/LayoutGroup.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "screens/credits/CreditsView.h"
#include "screens/detail/DifficultyObject.h"
#include "screens/detail/DifficultyScrollRect.h"
#include "screens/detail/PuzzleDetailView.h"
#include "screens/discover/CollectionDetailView.h"
#include "screens/discover/CollectionObject.h"
#include "screens/discover/CollectionsJigsawImageList.h"
#include "screens/discover/DiscoverPuzzleListDataProvider.h"
#include "screens/discover/LastPlayedPuzzlePanel.h"
#include "screens/lists/FavoriteToggle.h"
#include "screens/lists/PuzzleListProviders.h"
#include "screens/lists/PuzzleObject.h"
#include "screens/main/BottomNavigationBar.h"
#include "screens/mypuzzles/ConfirmDeletePuzzlePopup.h"
#include "screens/mypuzzles/MyPuzzlesNavigationBar.h"
#include "screens/mypuzzles/OtherPuzzleList.h"
#include "shell/audio/AudioButtonListener.h"
#include "shell/audio/GameSounds.h"
#include "shell/fitting/ButtonEffect.h"
#include "shell/fitting/CropToFill.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"
#include "shell/fitting/FitPillToLabel.h"
#include "shell/fitting/GridLayoutHorizontalResponsiveGroup.h"
#include "shell/fitting/ResponsiveRecyclingList.h"
#include "shell/fitting/SafeAreaLayout.h"
#include "shell/fitting/ShrinkToWidth.h"
#include "shell/language/LocalizedManager.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/ViewManager.h"
#include "shell/navigation/ViewOrder.h"
#include "shell/popups/PopupManager.h"
#include "shell/settings/SettingsView.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

namespace {
using namespace PagePalette;
const Color kPlaceholder = Color::FromHex("#E2E5EB");
const Color kGreen = Color::FromHex("#2FE75E");
const Color kGreenDeep = Color::FromHex("#22B84A");
const Color kOrange = Color::FromHex("#FF8A3D");
const Color kRed = Color::FromHex("#F0445A");
const Color kGold = Color::FromHex("#F5B82E");

// Main, the collection detail, the puzzle detail and the credits share the screen layer; the four
// tabs inside Main share the tab layer. Keeping them apart lets a tab stay current while the
// screen around it is current too.
constexpr int32_t kScreenLayer = 0;
constexpr int32_t kTabLayer = 1;
// Sizes are in layout units on a canvas taken to be 1080 wide, so a row between the two margins is
// 1080 - 2 * 48 = 984 wide.
constexpr float kMargin = 48;
constexpr float kTitleTop = 36;
constexpr float kTitleHeight = 140;
constexpr float kBarHeight = 190;
constexpr float kWalletBar = 100;  // the main screen's top bar, above the tabs
const char* kTable = CreditsView::kTable;

// The icons every tile shows, made once per scene and shared by all the recipes.
struct TileArt {
  // The textures are white, so one copy serves different tints: the disc is a pale backing under
  // the heart and a green badge behind the check.
  TexturePtr disc = MenuArt::Disc(128);
  TexturePtr heart = MenuArt::Heart(96);
  TexturePtr heartOutline = MenuArt::HeartOutline(96);
  TexturePtr check = MenuArt::Check(96);
  TexturePtr shade = MenuArt::BottomShade(128);
};
using Art = std::shared_ptr<const TileArt>;

// Read while the scene is built. Values picked from it, such as column counts and the cover
// height, are written into the nodes then and are not picked again.
bool Tablet() { return DeviceScreenTypeChecker::GetDeviceScreenType() == DeviceScreenType::Tablet; }

// Everything below `top`, down to `bottom` above the parent's bottom edge.
Node& Below(Node& parent, const std::string& name, float top, float bottom = 0, float margin = 0) {
  Node& n = parent.AddChild(name);
  n.StretchToParent();
  // The height shrinks by both insets and the centre moves by half their difference. With a
  // centred pivot, top 176 and bottom 0 give a node 176 shorter than its parent, moved down by 88,
  // so its lower edge still meets the parent's.
  n.SetSizeDelta({-2 * margin, -(top + bottom)});
  n.SetAnchoredPosition({0, (bottom - top) / 2});
  return n;
}

Node& Box(Node& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  Node& n = parent.AddChild(name);
  // Both anchors fall on one point, so the size is absolute and does not follow the parent. With
  // the pivot on the same corner as the anchor, the position is an inset from that corner; y
  // points up, so a top inset is negative.
  n.SetAnchors(anchor, anchor);
  n.SetPivot(pivot);
  n.SetAnchoredPosition(position);
  n.SetSizeDelta(size);
  return n;
}

LocalizedLabel& Bind(Node& n, const char* key, const char* table = kTable) {
  // Callers put the Text on the node with Label first and bind it afterwards; the text itself then
  // comes from the table entry.
  auto& label = n.AddComponent<LocalizedLabel>();
  label.SetEntry(table, key);
  return label;
}

Button& Pressable(Node& n, Graphic* target, float pressScale = 0.94f) {
  // Adds the press behaviour and sound but no click listener: the returned button is stored in a
  // view's field or given its listener by the caller. The target may be null, which leaves the
  // button without a graphic to tint.
  auto& button = n.AddComponent<Button>();
  button.targetGraphic = target;
  n.AddComponent<AudioButtonListener>();
  auto& effect = n.AddComponent<ButtonEffect>();
  effect.pressLocalScale = pressScale;
  return button;
}

// A pill-shaped button with a bound label.
Button& PillButton(Node& n, const char* key, Color fill, Color ink, float fontSize = 52) {
  // The buttons built here are 130 or 150 high, so half their height is 65 or 75, and a radius of
  // 70 gives them nearly half-round ends.
  Image& image = Rounded(n, 70, fill);
  Node& label = n.AddChild("Label");
  label.StretchToParent();
  Label(label, fontSize, ink, TextAnchor::MiddleCenter, true);
  Bind(label, key);
  return Pressable(n, &image);
}

// A round icon button (back, close) of `size` units.
Button& RoundButton(Node& n, TexturePtr icon, Color fill, Color ink, float iconShare = 0.5f) {
  Image& disc = Icon(n, MenuArt::Disc(128), fill);
  disc.raycastTarget = true;
  Node& glyph = n.AddChild("Icon");
  // The glyph is placed by shares of the button, so it scales with it: a share of 0.46 spans 0.27
  // to 0.73, about 55 units in a 120-unit back button.
  glyph.SetAnchors({0.5f - iconShare / 2, 0.5f - iconShare / 2}, {0.5f + iconShare / 2, 0.5f + iconShare / 2});
  glyph.SetSizeDelta({0, 0});
  Icon(glyph, std::move(icon), ink);
  return Pressable(n, &disc, 0.9f);
}

// The heart switch: an outline, and the filled heart shown while on.
FavoriteToggle& Heart(Node& n, bool withDisc, const TileArt& art) {
  // The toggle needs a graphic that takes touches. That is the visible disc, or without one a
  // fully transparent image over the same area.
  Graphic* hit = nullptr;
  if (withDisc) {
    Image& disc = Icon(n, art.disc, Color{1, 1, 1, 0.94f});
    disc.raycastTarget = true;
    hit = &disc;
  } else {
    auto& area = n.AddComponent<Image>();
    area.color = Color{1, 1, 1, 0};
    hit = &area;
  }
  Node& outline = n.AddChild("Outline");
  outline.SetAnchors({0.22f, 0.22f}, {0.78f, 0.78f});
  outline.SetSizeDelta({0, 0});
  Icon(outline, art.heartOutline, kMuted);
  // Has the same anchors as the outline and comes after it, so the red heart covers the grey one
  // exactly while the toggle shows it. Change both pairs of anchors together.
  Node& filled = n.AddChild("Filled");
  filled.SetAnchors({0.22f, 0.22f}, {0.78f, 0.78f});
  filled.SetSizeDelta({0, 0});
  Image& heart = Icon(filled, art.heart, kRed);
  auto& toggle = n.AddComponent<Toggle>();
  toggle.graphic = &heart;
  toggle.targetGraphic = hit;
  n.AddComponent<AudioButtonListener>();
  auto& favourite = n.AddComponent<FavoriteToggle>();
  favourite.toggle = &toggle;
  return favourite;
}

// A rounded picture filling `n`, cropped to its shape rather than stretched.
RoundedImage& CroppedPicture(Node& n, float radius) {
  RoundedImage& picture = RoundedImage::Create(n, radius);
  // CropToFill works on the inner image of the rounded picture, not on the node itself, so the
  // rounded frame keeps the node's size while the picture is cropped inside it.
  n.AddComponent<CropToFill>().image = picture.image;
  return picture;
}

TexturePtr PieceIcon() { return PieceManager::GetFillTexture(PieceManager::GetPieceType(1, 1, 3)); }

// --- the puzzle tile ---
PuzzleObject& MakePuzzleTile(Node& parent, const TileArt& art) {
  // Builds one tile from back to front: a transparent touch area, the placeholder, then the Hold
  // group with the picture and the marks. It fills in the PuzzleObject's references but sets no
  // puzzle, because the lists call it as a template and give the tile its content later.
  Node& n = parent.AddChild("Tile");
  // A nominal size that matches the marks' design width. BuildOtherPuzzlesRow replaces it after
  // the call, and the grids have cell sizes of their own.
  n.SetSizeDelta({300, 300});
  auto& hit = n.AddComponent<Image>();
  hit.color = Color{1, 1, 1, 0};  // takes the tile's touches
  auto& tile = n.AddComponent<PuzzleObject>();

  // Lies under Hold, so the grey card and its piece show through for as long as Hold is faded out
  // or has no picture.
  Node& placeholder = n.AddChild("Placeholder");
  placeholder.StretchToParent();
  Rounded(placeholder, 36, kPlaceholder).raycastTarget = false;
  Node& glyph = placeholder.AddChild("Piece");
  glyph.SetAnchors({0.36f, 0.36f}, {0.64f, 0.64f});
  glyph.SetSizeDelta({0, 0});
  Icon(glyph, PieceIcon(), Color::FromHex("#CDD2DB"));
  tile.placeholdObj = &placeholder;

  Node& hold = n.AddChild("Hold");
  hold.StretchToParent();
  // One fade for the picture and its marks, the heart included, so they appear together over the
  // placeholder.
  tile.holdFade = &hold.AddComponent<CanvasGroup>();
  Node& cover = hold.AddChild("Cover");
  cover.StretchToParent();
  tile.image = &CroppedPicture(cover, 36);

  // The corner marks are laid out for a 300-unit tile and shrink with narrower ones.
  Node& marks = hold.AddChild("Marks");
  // In a 1080-unit area a tablet column is (984 - 3 * 30) / 4 = 223.5 wide, so the marks shrink to
  // about 223.5 / 300 = 0.75 of their size there. Positions and sizes below are all in the
  // 300-unit design.
  marks.AddComponent<ShrinkToWidth>().designWidth = 300;
  Node& badge = Box(marks, "New", {0, 1}, {0, 1}, {18, -18}, {150, 58});
  Rounded(badge, 29, kOrange).raycastTarget = false;
  Node& badgeText = badge.AddChild("Label");
  badgeText.StretchToParent();
  // One word on one line: "NOUVEAU" on the tablet's shrunk marks once broke as "NOUVEA / U".
  Text& word = Label(badgeText, 30, Color::White(), TextAnchor::MiddleCenter, true);
  word.SetWrap(false);
  Bind(badgeText, "new");
  // The pill takes a long word up to 166 units, still clear of the heart at 194.
  auto& fit = badge.AddComponent<FitPillToLabel>();
  // The badge's pivot is its left edge at 18, so a longer word widens it to the right: 18 + 166 =
  // 184, ten units short of the heart.
  fit.label = &word;
  tile.newLabelObj = &badge;

  Node& progress = Box(marks, "Progress", {0, 0}, {0, 0}, {18, 18}, {136, 62});
  Rounded(progress, 31, Color{0.08f, 0.09f, 0.12f, 0.72f}).raycastTarget = false;
  Node& percent = progress.AddChild("Percent");
  percent.StretchToParent();
  tile.inprogressPercentText = &Label(percent, 34, Color::White(), TextAnchor::MiddleCenter, true);
  tile.inprogressHolderObj = &progress;

  // Takes the same corner as the progress pill, so the two would overlap if both were switched on.
  Node& solved = Box(marks, "Solved", {0, 0}, {0, 0}, {18, 18}, {76, 76});
  Icon(solved, art.disc, kGreenDeep);
  Node& check = solved.AddChild("Check");
  check.SetAnchors({0.18f, 0.18f}, {0.82f, 0.82f});
  check.SetSizeDelta({0, 0});
  Icon(check, art.check, Color::White());
  tile.solvedObj = &solved;

  Node& heart = Box(marks, "Heart", {1, 1}, {1, 1}, {-14, -14}, {92, 92});
  // The heart's disc lies above the tile's own touch area, so a touch on it goes to the toggle and
  // not to the tile's button.
  tile.favoriteToggle = &Heart(heart, true, art);

  auto& button = n.AddComponent<Button>();
  button.targetGraphic = &hit;
  n.AddComponent<AudioButtonListener>();
  n.AddComponent<ButtonEffect>().pressLocalScale = 0.96f;
  tile.button = &button;
  return tile;
}

// A masked list area filling `area` whose cells follow the phone's or the tablet's grid.
Node& ResponsiveListArea(Node& area, const std::string& name, float ratio,
                         const GridLayoutHorizontalResponsiveSettings::Settings& phone,
                         const GridLayoutHorizontalResponsiveSettings::Settings& tablet) {
  Node& n = area.AddChild(name);
  n.StretchToParent();
  // Clips the cells at the area's edges while they scroll. The settings go on this same node,
  // which is where the callers then add their list component.
  n.AddComponent<RectMask2D>();
  auto& settings = n.AddComponent<GridLayoutHorizontalResponsiveSettings>();
  settings.ratio = ratio;
  settings.phoneSettings = phone;
  settings.tabletSettings = tablet;
  return n;
}

// A recycling grid of puzzle tiles filling `area`, with the phone and tablet columns.
template <typename Provider>
Provider& PuzzleGrid(Node& area, const std::string& name, const Art& art) {
  // The columns are (984 - 36) / 2 = 474 wide on a phone. The bottom padding of 260 lets the last
  // row scroll clear of Discover's last-played panel, whose top is 36 + 200 = 236 above the page's
  // lower edge; raise it if that panel grows.
  Node& n = ResponsiveListArea(area, name, 1, {2, {kMargin, kMargin, 12, 260}, 36, 36},
                               {4, {kMargin, kMargin, 12, 260}, 30, 30});
  Node& content = n.AddChild("Content");
  auto& list = n.AddComponent<ResponsiveRecyclingList>();
  list.content = &content;
  list.margin = 200;
  // Keep this call after the content is set and after ResponsiveListArea has put the grid settings
  // on the node, since it applies those settings to the list.
  list.ApplySettings();
  auto& provider = n.AddComponent<Provider>();
  provider.recyclingList = &list;
  // The template runs long after this function has returned, whenever the list wants another tile.
  // It therefore captures the shared pointer by value, which keeps the icons alive; a captured
  // reference would dangle.
  provider.puzzleObjectTemplate = [art](Node& parent) -> PuzzleObject& { return MakePuzzleTile(parent, *art); };
  return provider;
}

Node& TabTitle(Node& page, const char* key) {
  // Ends at 36 + 140 = 176 from the page's top, the same sum the tabs use to start their content.
  // Change it there as well.
  Node& title = Strip(page, "Title", kTitleTop, kTitleHeight, kMargin);
  Label(title, 76, kInk, TextAnchor::MiddleLeft, true);
  Bind(title, key);
  return title;
}

// --- discover ---
void BuildDiscover(Node& tabs, MenuScreens& out, View* loadingView, const Art& art) {
  // Builds the list first and the last-played panel after it, so the panel floats over the tiles
  // at the bottom. The panel is handed both to the list's provider and to the result, and the view
  // component goes on once the page is complete.
  Node& page = tabs.AddChild("Discover");
  page.StretchToParent();
  page.AddComponent<Image>().color = kPage;
  TabTitle(page, "tab discover");
  Node& area = Below(page, "ListArea", kTitleTop + kTitleHeight);
  auto& list = PuzzleGrid<DiscoverPuzzleListDataProvider>(area, "DiscoverList", art);
  out.discoverList = &list;

  // With margins of 48 both sides of the minimum come to 984; the second one caps the panel if the
  // margins are made smaller.
  const float width = std::min(1080.0f - 2 * kMargin, 984.0f);
  Node& panel = Box(page, "LastPlayed", {0.5f, 0}, {0.5f, 0}, {0, 36}, {width, 200});
  Image& card = Rounded(panel, 44, kInk);
  auto& fade = panel.AddComponent<CanvasGroup>();
  auto& last = panel.AddComponent<LastPlayedPuzzlePanel>();
  last.fade = &fade;
  last.loadingView = loadingView;
  last.button = &Pressable(panel, &card, 0.97f);
  Node& thumb = Box(panel, "Picture", {0, 0.5f}, {0, 0.5f}, {22, 0}, {156, 156});
  Rounded(thumb, 28, Color::FromHex("#39404F")).raycastTarget = false;
  Node& thumbPicture = thumb.AddChild("Image");
  thumbPicture.StretchToParent();
  last.image = &RoundedImage::Create(thumbPicture, 28);
  Node& caption = panel.AddChild("Caption");
  caption.StretchToParent();
  // The text leaves 200 free on the left and 170 on the right. In a 984-unit panel it runs from
  // 200 to 814, between the picture, which ends at 22 + 156 = 178, and the dismiss button, which
  // starts at 984 - 28 - 100 = 856. The percentage below uses the same insets.
  caption.SetSizeDelta({-(200 + 170), -100});
  caption.SetPivot({0, 0.5f});
  caption.SetAnchoredPosition({200, 26});
  caption.SetAnchors({0, 0}, {1, 1});
  Label(caption, 44, Color::White(), TextAnchor::MiddleLeft, true);
  Bind(caption, "continue playing");
  Node& percent = panel.AddChild("Percent");
  percent.SetAnchors({0, 0}, {1, 1});
  percent.SetPivot({0, 0.5f});
  percent.SetSizeDelta({-(200 + 170), -100});
  percent.SetAnchoredPosition({200, -34});
  last.percentText = &Label(percent, 40, kGreen, TextAnchor::MiddleLeft, true);
  Node& close = Box(panel, "Dismiss", {1, 0.5f}, {1, 0.5f}, {-28, 0}, {100, 100});
  last.cancelButton = &RoundButton(close, MenuArt::Cross(96), Color::FromHex("#39404F"), Color::White(), 0.42f);
  list.lastPlayedPuzzlePanel = &last;
  out.lastPlayed = &last;
  // Starts hidden, so the page does not show an empty panel before there is a game to continue.
  panel.SetActive(false);

  out.discover = &page.AddComponent<DiscoverView>();
  out.discover->layer = kTabLayer;
}

// --- collections ---
CollectionObject& MakeCollectionTile(Node& parent, const TileArt& art) {
  // Sets no size, as the list's cells decide it; the parts inside are placed by shares of the card
  // or by insets from its edges, so they follow it on phone and tablet.
  Node& n = parent.AddChild("Collection");
  auto& hit = n.AddComponent<Image>();
  hit.color = Color{1, 1, 1, 0};
  auto& tile = n.AddComponent<CollectionObject>();
  Node& placeholder = n.AddChild("Placeholder");
  placeholder.StretchToParent();
  Rounded(placeholder, 40, kPlaceholder).raycastTarget = false;
  Node& cover = n.AddChild("Cover");
  cover.StretchToParent();
  tile.collectionImage = &CroppedPicture(cover, 40);
  // Under the picture's mask, so the shade keeps the card's rounded corners.
  Node& shade = tile.collectionImage->mask->node().AddChild("Shade");
  // Covers the lower 55 percent of the card. The texture fades from opaque at the bottom to clear,
  // and the black tint of 0.6 limits the darkening, so the white name stays readable over a bright
  // picture.
  shade.SetAnchors({0, 0}, {1, 0.55f});
  shade.SetSizeDelta({0, 0});
  Icon(shade, art.shade, Color{0, 0, 0, 0.6f});
  Node& name = n.AddChild("Name");
  name.SetAnchors({0, 0}, {1, 0});
  name.SetPivot({0, 0});
  name.SetSizeDelta({-2 * 40.0f, 110});
  name.SetAnchoredPosition({40, 24});
  Label(name, 60, Color::White(), TextAnchor::MiddleLeft, true);
  // Left without an entry here: the name differs from one collection to the next, so the tile's
  // owner has to set it through this reference.
  tile.collectionNameLocalizeStringEvent = &name.AddComponent<LocalizedLabel>();
  tile.button = &n.AddComponent<Button>();
  tile.button->targetGraphic = &hit;
  n.AddComponent<AudioButtonListener>();
  n.AddComponent<ButtonEffect>().pressLocalScale = 0.97f;
  return tile;
}

void BuildCollections(Node& tabs, MenuScreens& out, const Art& art) {
  Node& page = tabs.AddChild("Collections");
  page.StretchToParent();
  page.AddComponent<Image>().color = kPage;
  TabTitle(page, "tab collections");
  Node& area = Below(page, "ListArea", kTitleTop + kTitleHeight);
  // One column on a phone makes a card 984 wide; two on a tablet make (984 - 32) / 2 = 476 each.
  // The horizontal gap is 0 on the phone because a single column has no neighbour.
  Node& listNode = ResponsiveListArea(area, "CollectionsList", 0.46f, {1, {kMargin, kMargin, 12, 80}, 0, 40},
                                      {2, {kMargin, kMargin, 12, 80}, 32, 32});
  Node& content = listNode.AddChild("Content");
  auto& list = listNode.AddComponent<CollectionsJigsawImageList>();
  list.viewport = &listNode;
  list.content = &content;
  // Holds the icons by value for the same reason as the puzzle grid's template: cards are made
  // after the builder has returned.
  list.collectionObjectTemplate = [art](Node& parent) -> CollectionObject& { return MakeCollectionTile(parent, *art); };
  out.collectionsList = &list;
  out.collections = &page.AddComponent<CollectionView>();
  out.collections->layer = kTabLayer;
}

// A full screen's header: the back button on the left and a bound title.
Button& Header(Node& body, const char* key, const char* table, LocalizedLabel** titleOut = nullptr) {
  // Spans 24 to 174 from the top of the body, so the screens that use it start their content at
  // 190.
  Node& header = Strip(body, "Header", 24, 150, 0);
  Node& back = Box(header, "Back", {0, 0.5f}, {0, 0.5f}, {kMargin - 8, 0}, {120, 120});
  Button& button = RoundButton(back, MenuArt::BackArrow(96), kCard, kInk, 0.46f);
  Node& title = header.AddChild("Title");
  title.StretchToParent();
  // The inset is the same on both sides to keep the title centred on the screen. The back button
  // ends at 40 + 120 = 160, which leaves 30 units before the title's box at 190.
  title.SetSizeDelta({-2 * 190.0f, 0});
  Label(title, 60, kInk, TextAnchor::MiddleCenter, true);
  LocalizedLabel& label = title.AddComponent<LocalizedLabel>();
  // A null key leaves the label without an entry: the collection detail fills it in later through
  // titleOut, and the puzzle detail shows no title.
  if (key) label.SetEntry(table, key);
  if (titleOut) *titleOut = &label;
  return button;
}

// The safe area's centre of a full screen.
Node& SafeBody(Node& screen, float heightBottom = 0) {
  Node& top = screen.AddChild("TopBand");
  Node& body = screen.AddChild("Body");
  Node& bottom = screen.AddChild("BottomBand");
  auto& layout = screen.AddComponent<SafeAreaLayout>();
  layout.topRect = &top;
  layout.centerRect = &body;
  layout.bottomRect = &bottom;
  layout.heightBottom = heightBottom;
  // Applied at once and not left to the first wake, because a caller may read the body's size
  // straight away: BuildPuzzleDetail derives its picture size from it.
  layout.Apply();
  return body;
}

void BuildCollectionDetail(Node& screens, MenuScreens& out, const Art& art) {
  Node& n = screens.AddChild("CollectionDetail");
  n.StretchToParent();
  n.AddComponent<Image>().color = kPage;
  auto& view = n.AddComponent<CollectionDetailView>();
  view.layer = kScreenLayer;
  Node& body = SafeBody(n);
  view.backButton = &Header(body, nullptr, kTable, &view.title);
  // A lower cover on tablets leaves more room for the list, which starts at 190 + 300 + 24 = 514
  // there and at 614 on phones.
  const float coverHeight = Tablet() ? 300 : 400;
  Node& coverNode = Strip(body, "Cover", 190, coverHeight, kMargin);
  view.cover = &CroppedPicture(coverNode, 44);
  Node& area = Below(body, "ListArea", 190 + coverHeight + 24);
  out.collectionPuzzles = &PuzzleGrid<CollectionDetailDataProvider>(area, "CollectionPuzzles", art);
  out.collectionDetail = &view;
  // Starts hidden, as the other full screens apart from Main do; navigation shows it when it is
  // opened.
  n.SetActive(false);
}

// --- my puzzles ---
template <typename Provider>
Provider& MyPuzzleList(Node& area, const std::string& name, const char* emptyKey, bool withOthers, const Art& art) {
  // One node per tab holds both the grid and the message for an empty list, so the tab bar can
  // switch the pair as a whole. The provider gets the message node and decides when it shows.
  Node& screen = area.AddChild(name);
  screen.StretchToParent();
  auto& provider = PuzzleGrid<Provider>(screen, "List", art);
  Node& nothing = Below(screen, "Nothing", 60, 0, kMargin);
  Node& glyph = Strip(nothing, "Icon", 60, 150);
  // Strip makes a full-width band, so the size and anchors are replaced here to get a centred
  // 150-unit square at the same height.
  glyph.SetSizeDelta({150, 150});
  glyph.SetAnchors({0.5f, 1}, {0.5f, 1});
  Icon(glyph, PieceIcon(), Color::FromHex("#CDD2DB"));
  Node& text = Strip(nothing, "Text", 240, 140);
  Label(text, 46, kMuted, TextAnchor::UpperCenter).SetWrap(true);
  Bind(text, emptyKey);
  if (withOthers) {
    Node& caption = Strip(nothing, "OthersTitle", 430, 90);
    Label(caption, 50, kInk, TextAnchor::MiddleLeft, true);
    Bind(caption, "other puzzles");
    const bool tablet = Tablet();
    // Either layout makes room for six tiles: one row of six on a tablet, two rows of three on a
    // phone.
    const int columns = tablet ? 6 : 3;
    const float spacing = 24;
    // Shares out the width left after margins and gaps: (984 - 2 * 24) / 3 = 312 on a phone and
    // (984 - 5 * 24) / 6 = 144 on a tablet.
    const float side = (1080 - 2 * kMargin - spacing * (columns - 1)) / columns;
    // The integer division 6 / columns is the row count. On a phone the height is 312 * 2 + 24 =
    // 648, two rows with the gap between them. A column count that does not divide 6 would lose
    // the last row here.
    Node& row = Strip(nothing, "Others", 540, side * (6 / columns) + spacing);
    auto& grid = row.AddComponent<GridLayoutGroup>();
    grid.cellSize = {side, side};
    grid.spacing = {spacing, spacing};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    auto& others = row.AddComponent<OtherPuzzleList>();
    others.puzzleObjectTemplate = [art](Node& parent) -> PuzzleObject& { return MakePuzzleTile(parent, *art); };
    // The row sits inside the hidden message node, so it is not enabled, and does not load its
    // tiles, until the empty message is shown.
    others.loadOnEnable = true;
  }
  provider.nothingObj = &nothing;
  nothing.SetActive(false);
  return provider;
}

void BuildMyPuzzles(Node& tabs, MenuScreens& out, const Art& art) {
  Node& page = tabs.AddChild("MyPuzzles");
  page.StretchToParent();
  page.AddComponent<Image>().color = kPage;
  TabTitle(page, "tab my puzzles");

  Node& barNode = Strip(page, "TabBar", kTitleTop + kTitleHeight + 4, 110, kMargin);
  Rounded(barNode, 55, kLine).raycastTarget = false;
  // The tab bar starts at 180 and is 110 high, so with a gap of 20 the lists begin at 310. The
  // offset and height are repeated from the bar's own Strip call and must change with it.
  Node& area = Below(page, "Lists", kTitleTop + kTitleHeight + 4 + 110 + 20);
  out.favourites = &MyPuzzleList<FavoritedPuzzlesDataProvider>(area, "Favorites", "no favorites", true, art);
  out.inProgress = &MyPuzzleList<InprogressPuzzlesDataList>(area, "InProgress", "no in progress", true, art);
  out.solved = &MyPuzzleList<SolvedPuzzlesDataProvider>(area, "Solved", "no solved", true, art);
  // A provider sits on the grid node, so its parent is the tab's whole screen. Switching the grid
  // node instead would leave the empty message of one tab standing over another.
  Node* lists[] = {out.favourites->node().Parent(), out.inProgress->node().Parent(), out.solved->node().Parent()};

  auto& bar = barNode.AddComponent<MyPuzzlesNavigationBar>();
  bar.textColorSelected = kInk;
  bar.textColorUnselected = kMuted;
  Node& marker = Box(barNode, "Marker", {0, 0}, {0.5f, 0}, {0, 12}, {70, 8});
  Rounded(marker, 4, kGreenDeep).raycastTarget = false;
  bar.tabSelector = &marker;
  // All three options share this one group, so they must be given the same pointer and not a
  // vector each.
  auto group = std::make_shared<std::vector<MyPuzzlesOptionButton*>>();
  const char* keys[] = {"favorites", "in progress", "solved"};
  const char* names[] = {"Favorites", "InProgress", "Solved"};
  // The index ties together keys, names and lists, so the three arrays must keep one order.
  // Another tab also means changing the thirds used for the anchors and the marker's start at 1/6,
  // the middle of the first third.
  for (int i = 0; i < 3; ++i) {
    Node& tab = barNode.AddChild(names[i]);
    tab.SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
    // Taking 12 off a tab's width leaves 6 units free on either side, so neighbouring frames stand
    // 12 apart.
    tab.SetSizeDelta({-12, -12});
    Node& frame = tab.AddChild("Frame");
    frame.StretchToParent();
    // The white frame has its own fade, apart from the label, so the bar can mark the chosen tab
    // without fading its text.
    auto& frameFade = frame.AddComponent<CanvasGroup>();
    Image& frameImage = Rounded(frame, 50, kCard);
    frameImage.raycastTarget = false;
    Node& label = tab.AddChild("Label");
    label.StretchToParent();
    Text& text = Label(label, 42, kMuted, TextAnchor::MiddleCenter);
    Bind(label, keys[i]);
    auto& hit = tab.AddComponent<Image>();
    hit.color = Color{1, 1, 1, 0};
    auto& button = tab.AddComponent<Button>();
    button.targetGraphic = &hit;
    // White leaves the graphic's own colour as it is, so a tab whose button is switched off does
    // not look greyed out.
    button.disabledColor = Color::White();
    tab.AddComponent<AudioButtonListener>();
    bar.buttons.push_back({&button, &text, &frameFade});
    auto& option = tab.AddComponent<MyPuzzlesOptionButton>();
    option.buttons = group;
    option.screen = lists[i];
    option.text = nullptr;  // the bar colours the label
    // Only the first list starts active, to match the marker's starting place under the first tab.
    lists[i]->SetActive(i == 0);
  }
  // The marker starts under the first tab.
  marker.SetAnchors({1 / 6.0f, 0}, {1 / 6.0f, 0});
  out.myPuzzlesBar = &bar;
  // A plain View is enough here: the tab bar and the providers carry the page's behaviour, and the
  // view serves navigation between the tabs.
  auto& view = page.AddComponent<View>();
  view.layer = kTabLayer;
  out.myPuzzles = &view;
}

// --- the puzzle detail ---
DifficultyObject& MakeDifficultyItem(Node& parent) {
  Node& n = parent.AddChild("Difficulty");
  // The width of 170 is used again for the picker's padding in BuildPuzzleDetail. If just one of
  // them changes, the first and last items no longer stop in the middle.
  n.SetSizeDelta({170, 200});
  auto& hit = n.AddComponent<Image>();
  hit.color = Color{1, 1, 1, 0};
  auto& item = n.AddComponent<DifficultyObject>();
  Node& piece = Box(n, "Piece", {0.5f, 1}, {0.5f, 1}, {0, -18}, {92, 92});
  item.pieceImage = &Icon(piece, PieceIcon(), kMuted);
  Node& number = Box(n, "Count", {0.5f, 0}, {0.5f, 0}, {0, 22}, {170, 60});
  item.numberOfPieces = &Label(number, 44, kMuted, TextAnchor::MiddleCenter, true);
  // The item carries both pairs of colours, so selecting it means retinting the white piece and
  // the number; no second set of graphics is needed.
  item.selectedPieceColor = kGreenDeep;
  item.unselectedPieceColor = Color::FromHex("#C3C8D1");
  item.selectedTextColor = kInk;
  item.unselectedTextColor = kMuted;
  auto& button = n.AddComponent<Button>();
  button.targetGraphic = &hit;
  return item;
}

// The board outline drawn over the detail picture, clipped to the picture's rounded corners so
// its border line does not stand out past them. The outline's image is the returned one; the
// mask stays in place while the view shows or hides it.
Image& PictureOutline(Node& n, float radius, Color tint) {
  auto& shape = n.AddComponent<Image>();
  shape.SetSprite(RoundedImage::RoundedSprite(static_cast<int>(radius)));
  shape.type = Image::Type::Sliced;
  shape.raycastTarget = false;
  // The rounded shape just cuts its children and is not drawn itself; otherwise it would cover the
  // picture beneath with a solid fill.
  n.AddComponent<Mask>().showMaskGraphic = false;
  Node& lines = n.AddChild("Lines");
  lines.StretchToParent();
  // Created without a texture. The picker or the detail view puts the outline for the chosen or
  // running board into the returned image.
  return Icon(lines, nullptr, tint);
}

// Lays out two alternative blocks under one picture: the difficulty picker for a new game and the
// progress block for a started one. Positions are worked out from the top down in `below`, and the
// play buttons hang from the bottom edge. The layout is computed once, from the body's size at
// build time.
void BuildPuzzleDetail(Node& screens, MenuScreens& out, View* loadingView, const Art& art) {
  Node& n = screens.AddChild("PuzzleDetail");
  n.StretchToParent();
  n.AddComponent<Image>().color = kPage;
  auto& view = n.AddComponent<PuzzleDetailView>();
  view.layer = kScreenLayer;
  view.loadingView = loadingView;
  Node& body = SafeBody(n);
  view.backButton = &Header(body, nullptr, kTable);
  // Mirrors the back button: 40 from the right edge, and 39 from the top because the 120-unit
  // button is centred in the header, 24 + (150 - 120) / 2.
  Node& heart = Box(body, "Heart", {1, 1}, {1, 1}, {-(kMargin - 8), -39}, {120, 120});
  view.favoriteToggle = &Heart(heart, true, *art);

  // The picture is as large as the screen allows under the header and above the controls.
  constexpr float kPictureRadius = 44;
  const float height = body.Size().y;
  constexpr float kHeader = 190, kControls = 440, kButton = 230;
  // What is left after header, controls and button, held between 360 and 960. A body 1700 high
  // gives 1700 - 860 = 840; one of 1920 would give 1060 and is cut to 960, which keeps 60 units
  // free at the sides. On a very short body the lower limit wins and the controls move closer to
  // the play button.
  const float side = std::clamp(height - kHeader - kControls - kButton, 360.0f, 1080 - 2 * 60.0f);
  Node& frame = Box(body, "Picture", {0.5f, 1}, {0.5f, 1}, {0, -kHeader}, {side, side});
  Rounded(frame, kPictureRadius, kPlaceholder).raycastTarget = false;
  Node& picture = frame.AddChild("Image");
  picture.StretchToParent();
  view.puzzleImage = &RoundedImage::Create(picture, kPictureRadius);
  // Top of the controls. The lowest part, the reward row, ends 390 below this, so with the gap of
  // 36 the block takes 426 of the 440 reserved in kControls.
  const float below = kHeader + side + 36;

  // The picker: the candidate's board outline over the picture, the caption, the items.
  Node& selector = body.AddChild("DifficultySelector");
  selector.StretchToParent();
  // Has the same place and size as the picture frame, so that the outline lines up with the
  // picture. The progress block repeats the numbers for its own outline.
  Node& fake = Box(selector, "FakePieces", {0.5f, 1}, {0.5f, 1}, {0, -kHeader}, {side, side});
  Image& fakeImage = PictureOutline(fake, kPictureRadius, Color{1, 1, 1, 0.7f});
  Node& caption = Strip(selector, "Caption", below, 64, kMargin);
  Label(caption, 42, kMuted, TextAnchor::MiddleCenter);
  Bind(caption, "choose difficulty");
  Node& pickerNode = Strip(selector, "Picker", below + 70, 230, 0);
  pickerNode.AddComponent<RectMask2D>();
  // Transparent, but it takes touches, so a drag that starts between two items still moves the
  // row.
  auto& hit = pickerNode.AddComponent<Image>();
  hit.color = Color{1, 1, 1, 0};
  // The card marks the chosen place: 170 for the item plus 20 of spacing on either side makes 210.
  // It is added before the content, so the items slide over it.
  Node& middle = Box(pickerNode, "Middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {210, 230});
  Rounded(middle, 40, kCard).raycastTarget = false;
  Node& content = pickerNode.AddChild("Content");
  // Anchored to the left with no width of its own; the size fitter below gives it the width of its
  // items and padding.
  content.SetAnchors({0, 0}, {0, 1});
  content.SetPivot({0, 0.5f});
  content.SetSizeDelta({0, 0});
  auto& row = content.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 20;
  row.childAlignment = TextAnchor::MiddleLeft;
  const float halfItem = 170 / 2.0f;
  // Half the screen less half an item is 540 - 85 = 455. The first item's centre then lies at 455
  // + 85 = 540, the middle of the screen, before any scrolling, and the same padding on the right
  // lets the last item get there too.
  row.padding = {540 - halfItem, 540 - halfItem, 0, 0};
  auto& fit = content.AddComponent<ContentSizeFitter>();
  fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The picker's references live in a component of their own, filled in step by step: the coin and
  // star texts are created further down. The picker itself is added after the last of them is set.
  auto& fields = pickerNode.AddComponent<DifficultyScrollRectFields>();
  fields.difficultyTemplate = [](Node& parent) -> DifficultyObject& { return MakeDifficultyItem(parent); };
  fields.middle = &middle;
  fields.fakePiecesImage = &fakeImage;
  view.difficultySelectorHolder = &selector;

  // A child of the body and not of the selector, so the view can show or hide the reward on its
  // own.
  Node& reward = Strip(body, "Reward", below + 310, 80, kMargin);
  view.bonusCoinObj = &reward;
  // One centred row that follows its texts' widths: "Récompense : 200 pièces" is twice as
  // long as "Reward: 7 coins" and must neither wrap nor run into the stars.
  auto& rewardRow = reward.AddComponent<HorizontalLayoutGroup>();
  rewardRow.spacing = 14;
  rewardRow.childAlignment = TextAnchor::MiddleCenter;
  rewardRow.childControlWidth = true;
  // The row controls its children's widths, so the icons and the gap need a fixed preferred width.
  // The two texts get none and follow their content; their box widths of 420 and 160 are just
  // starting sizes.
  const auto fixedWidth = [](Node& n, float width) { n.AddComponent<LayoutElement>().preferredWidth = width; };
  Node& coin = Box(reward, "Coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
  Icon(coin, MenuArt::Coin(96), kGold);
  fixedWidth(coin, 60);
  Node& coinText = Box(reward, "CoinText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 80});
  Label(coinText, 42, kInk, TextAnchor::MiddleLeft, true);
  fields.coinText = &Bind(coinText, "bonus coin");
  // An empty spacer that separates the coins from the stars. The row's spacing applies on both
  // sides of it, so the distance is 14 + 26 + 14 = 54.
  fixedWidth(Box(reward, "Gap", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {26, 10}), 26);
  Node& star = Box(reward, "Star", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
  Icon(star, MenuArt::Star(96), kGold);
  fixedWidth(star, 60);
  Node& starText = Box(reward, "StarText", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 80});
  fields.starText = &Label(starText, 42, kInk, TextAnchor::MiddleLeft, true);

  auto& picker = pickerNode.AddComponent<DifficultyScrollRect>();
  picker.content = &content;
  picker.viewport = &pickerNode;
  picker.movementType = ScrollRect::MovementType::Elastic;
  picker.decelerationRate = 0.08f;
  view.difficultyScrollRect = &picker;

  // Progress: the board outline of the game under way, the bar or the finished time, and
  // restart and delete.
  Node& progress = body.AddChild("Progress");
  // Uses the same space below the picture as the picker, so one of the two blocks has to be hidden
  // while the other is shown.
  progress.StretchToParent();
  view.inprogressHolder = &progress;
  Node& outline = Box(progress, "BoardPieces", {0.5f, 1}, {0.5f, 1}, {0, -kHeader}, {side, side});
  view.boardPiecesImg = &PictureOutline(outline, kPictureRadius, Color{1, 1, 1, 0.6f});

  Node& bar = Strip(progress, "ProgressBar", below, 180, kMargin);
  view.progressBarObj = &bar;
  Node& barCaption = Strip(bar, "Caption", 0, 64);
  barCaption.SetSizeDelta({-200, 64});
  barCaption.SetPivot({0, 1});
  barCaption.SetAnchors({0, 1}, {1, 1});
  barCaption.SetAnchoredPosition({0, 0});
  Label(barCaption, 42, kMuted, TextAnchor::MiddleLeft);
  Bind(barCaption, "your progress");
  Node& count = Box(bar, "Count", {1, 1}, {1, 1}, {0, 0}, {300, 64});
  view.pieceCountText = &Label(count, 44, kInk, TextAnchor::MiddleRight, true);
  Node& track = Strip(bar, "Track", 84, 44);
  Rounded(track, 22, kLine).raycastTarget = false;
  Node& fill = track.AddChild("Fill");
  // The right anchor is the filled share of the track, so the bar follows the track's width. The
  // 0.4 is a starting value from the build; the view keeps the node to show the real progress.
  fill.SetAnchors({0, 0}, {0.4f, 1});
  fill.SetPivot({0, 0.5f});  // a widened fill grows to the right, from the track's left end
  fill.SetSizeDelta({0, 0});
  Rounded(fill, 22, kGreenDeep).raycastTarget = false;
  view.progressFill = &fill;

  // Lies in the same strip as the progress bar, at the same offset and height, because a finished
  // game shows its time where a running one shows the bar.
  Node& done = Strip(progress, "Completed", below, 180, kMargin);
  view.completedObj = &done;
  Node& doneCaption = Strip(done, "Caption", 0, 64);
  Label(doneCaption, 42, kMuted, TextAnchor::MiddleCenter);
  Bind(doneCaption, "completed in");
  Node& time = Strip(done, "Time", 64, 90);
  // Keeps the strip's height but halves its width: the time takes the left half and the piece
  // count the right.
  time.SetAnchors({0, 1}, {0.5f, 1});
  view.playtimeText = &Label(time, 64, kInk, TextAnchor::MiddleCenter, true);
  Node& pieces = Strip(done, "Pieces", 64, 90);
  pieces.SetAnchors({0.5f, 1}, {1, 1});
  view.completedPieceCountText = &Label(pieces, 64, kInk, TextAnchor::MiddleCenter, true);

  Node& actions = Strip(progress, "Actions", below + 220, 130, kMargin);
  Node& restart = actions.AddChild("Restart");
  restart.SetAnchors({0, 0}, {0.5f, 1});
  // The button is 24 narrower than its half and moved 12 outwards, which keeps its outer edge on
  // the margin. In a 984-unit strip restart runs from 0 to 468 and delete from 516 to 984, a gap
  // of 48.
  restart.SetSizeDelta({-24, 0});
  restart.SetAnchoredPosition({-12, 0});
  view.restartButton = &PillButton(restart, "restart", kCard, kInk, 46);
  Node& remove = actions.AddChild("Delete");
  remove.SetAnchors({0.5f, 0}, {1, 1});
  remove.SetSizeDelta({-24, 0});
  remove.SetAnchoredPosition({12, 0});
  view.deleteButton = &PillButton(remove, "delete", kCard, kRed, 46);

  Node& play = Box(body, "PlayNew", {0.5f, 0}, {0.5f, 0}, {0, 48}, {1080 - 2 * kMargin, 150});
  view.playNewButton = &PillButton(play, "play", kGreenDeep, Color::White(), 56);
  // Stands exactly where the play button does. They are separate buttons, so the view can switch
  // between them without changing a label or a listener.
  Node& resume = Box(body, "Continue", {0.5f, 0}, {0.5f, 0}, {0, 48}, {1080 - 2 * kMargin, 150});
  view.playContinueButton = &PillButton(resume, "continue", kGreenDeep, Color::White(), 56);

  out.puzzleDetail = &view;
  n.SetActive(false);
}

// --- credits ---
void BuildCredits(Node& screens, MenuScreens& out) {
  Node& n = screens.AddChild("Credits");
  n.StretchToParent();
  n.AddComponent<Image>().color = kPage;
  auto& view = n.AddComponent<CreditsView>();
  view.layer = kScreenLayer;
  Node& body = SafeBody(n);
  view.backButton = &Header(body, "credits", kTable);
  Node& scrollNode = Below(body, "Scroll", 190);
  scrollNode.AddComponent<RectMask2D>();
  // Takes the touches between the lines of text, so that a drag can start anywhere in the list.
  auto& hit = scrollNode.AddComponent<Image>();
  hit.color = Color{1, 1, 1, 0};
  Node& content = scrollNode.AddChild("Content");
  // Hung from the top with its pivot there, so the column grows downwards as the fitter adds
  // height and the first heading stays in place.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  auto& column = content.AddComponent<VerticalLayoutGroup>();
  column.padding = {kMargin, kMargin, 8, 120};
  column.spacing = 28;
  // The column sets the width first and takes the heights from the children, which wrapped lines
  // need: their height depends on the width they are given.
  column.childControlWidth = true;
  column.childControlHeight = true;
  column.childForceExpandWidth = true;
  content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = scrollNode.AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  view.content = &content;
  view.headingTemplate = [](Node& parent, const std::string& heading) {
    Node& h = parent.AddChild("Heading");
    Label(h, 54, kGreenDeep, TextAnchor::LowerLeft, true).SetText(heading);
    // The text sits at the bottom of its 110 units, so the spare height falls above the heading
    // and sets its section apart from the one before.
    h.AddComponent<LayoutElement>().preferredHeight = 110;
  };
  view.entryTemplate = [](Node& parent, const CreditsEntry& entry) {
    Node& e = parent.AddChild("Entry");
    auto& lines = e.AddComponent<VerticalLayoutGroup>();
    lines.childControlWidth = true;
    lines.childControlHeight = true;
    lines.childForceExpandWidth = true;
    lines.spacing = 4;
    Node& title = e.AddChild("Title");
    Label(title, 44, kInk, TextAnchor::UpperLeft, true).SetText(entry.title);
    // A line gets a Text of its own, so a long one wraps without disturbing the spacing between
    // the others. The strings are set as they come from the entry and are not bound to the table.
    for (const std::string& line : entry.lines) {
      Node& l = e.AddChild("Line");
      Text& text = Label(l, 36, kMuted, TextAnchor::UpperLeft);
      text.SetWrap(true);
      text.SetText(line);
    }
  };
  out.credits = &view;
  n.SetActive(false);
}

// --- the confirmation popup ---
void BuildConfirmDelete(Node& popups, MenuScreens& out) {
  // Covers the whole screen with a dimmed backdrop that is a button too, and passes it to the
  // popup apart from the cancel button. The popup component is added last, when the panel and its
  // buttons exist.
  Node& n = popups.AddChild("ConfirmDeletePuzzlePopup");
  n.StretchToParent();
  Image& backdrop = n.AddComponent<Image>();
  backdrop.color = Color{0.05f, 0.06f, 0.1f, 0.55f};
  auto& backdropButton = n.AddComponent<Button>();
  backdropButton.targetGraphic = nullptr;
  // The 640 units are used from the top as icon to 176, title to 286 and message to 430; the
  // buttons start at 640 - 56 - 130 = 454. A longer message needs a higher panel.
  Node& panel = Box(n, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 640});
  Rounded(panel, 56, kCard);
  Node& icon = Strip(panel, "Icon", 56, 120);
  icon.SetAnchors({0.5f, 1}, {0.5f, 1});
  icon.SetSizeDelta({120, 120});
  Icon(icon, MenuArt::Disc(128), Color::FromHex("#FDE6E9"));
  Node& glyph = icon.AddChild("Cross");
  glyph.SetAnchors({0.28f, 0.28f}, {0.72f, 0.72f});
  glyph.SetSizeDelta({0, 0});
  Icon(glyph, MenuArt::Cross(96), kRed);
  Node& title = Strip(panel, "Title", 196, 90, 56);
  Label(title, 60, kInk, TextAnchor::MiddleCenter, true);
  Bind(title, "delete title");
  Node& message = Strip(panel, "Message", 290, 140, 70);
  Label(message, 44, kMuted, TextAnchor::UpperCenter).SetWrap(true);
  Bind(message, "delete body");
  // Two buttons of 372 with 56 at the outer sides leave 900 - 2 * (56 + 372) = 44 between them.
  Node& cancel = Box(panel, "Cancel", {0, 0}, {0, 0}, {56, 56}, {372, 130});
  auto& cancelButton = PillButton(cancel, "cancel", Color::FromHex("#ECEEF2"), kInk, 48);
  Node& confirm = Box(panel, "Confirm", {1, 0}, {1, 0}, {-56, 56}, {372, 130});
  auto& confirmButton = PillButton(confirm, "delete", kRed, Color::White(), 48);
  auto& popup = n.AddComponent<ConfirmDeletePuzzlePopup>();
  popup.panel = &panel;
  popup.quitButton = &cancelButton;
  popup.backgroundButton = &backdropButton;
  popup.confirmButton = &confirmButton;
  out.confirmDelete = &popup;
  n.SetActive(false);
}

// --- the main screen and its bar ---
void BuildMain(Node& screens, Node& popups, MenuScreens& out, View* loadingView, const Art& art) {
  // Builds the frame first, with its top band, tab area and bottom bar, then the four tabs, and
  // last the bar's buttons, which need the tabs' views. The popups node is passed through for the
  // settings' language sheet.
  Node& n = screens.AddChild("Main");
  n.StretchToParent();
  n.AddComponent<Image>().color = kPage;
  Node& top = n.AddChild("TopBand");
  Node& tabs = n.AddChild("Tabs");
  Node& bottom = n.AddChild("BottomBar");
  auto& layout = n.AddComponent<SafeAreaLayout>();
  layout.topRect = &top;
  layout.centerRect = &tabs;
  layout.bottomRect = &bottom;
  layout.heightBottom = kBarHeight;
  auto& topControl = n.AddComponent<SafeAreaTopLayoutDeviceTypeControl>();
  topControl.safeAreaLayout = &layout;
  topControl.topHeightPhone = 24 + kWalletBar;
  topControl.topHeightTablet = 12 + kWalletBar;
  // Repeats the value the device type control holds, 124 on a phone and 112 on a tablet. The tree
  // is switched off during the build, so the height has to be set by hand for Apply to give the
  // right sizes now.
  layout.heightTop = (Tablet() ? 12 : 24) + kWalletBar;
  layout.Apply();

  // The wallet over every tab, at the top right: the free coin pack, then the coins.
  Node& wallet = top.AddChild("TopBar");
  // Tied to the lower edge of the top band, so the wallet sits right above the tabs and the extra
  // 24 or 12 units, like a screen cutout's inset, stay above it.
  wallet.SetAnchors({0, 0}, {1, 0});
  wallet.SetPivot({0.5f, 0});
  wallet.SetSizeDelta({0, kWalletBar});
  constexpr float kWalletHeight = 84;
  Node& coins = BuildCoinCounter(wallet, "CoinCounter", kWalletHeight, true);
  coins.SetAnchoredPosition({-kMargin, -(kWalletBar - kWalletHeight)});
  FreeCoinPack& pack = BuildFreeCoinPack(wallet, kWalletHeight);
  // Placed to the left of the coin counter, whose width is read here, so the counter has to be
  // built first. A counter 220 wide would put the pack at -48 - 220 - 20 = -288. The place does
  // not follow the counter if its width changes later.
  pack.node().SetAnchoredPosition({-kMargin - coins.Size().x - 20, -(kWalletBar - kWalletHeight)});

  BuildDiscover(tabs, out, loadingView, art);
  BuildCollections(tabs, out, art);
  BuildMyPuzzles(tabs, out, art);
  Node& settingsPage = tabs.AddChild("Settings");
  settingsPage.StretchToParent();
  // The language sheet dims the whole screen, the wallet and the bottom bar included.
  SettingsScreen settings = BuildSettingsScreen(settingsPage, &popups);
  settings.view->layer = kTabLayer;
  out.settings = settings.view;

  // The bar: white, a hairline on top, four destinations.
  bottom.AddComponent<Image>().color = kCard;
  Node& hairline = Strip(bottom, "Line", 0, 2);
  hairline.AddComponent<Image>().color = kLine;
  // Hangs from the bar's top edge with a fixed height, so if the safe area makes the bar taller,
  // the buttons stay up and the added part below is plain background.
  Node& row = Strip(bottom, "Buttons", 0, kBarHeight);
  auto& bar = row.AddComponent<BottomNavigationBar>();
  struct Tab {
    const char* name;
    const char* key;
    TexturePtr icon;
    View* view;
  };
  // Copies the view pointers out of the result, so the four tabs must have been built by now. The
  // order here is the order on screen, from left to right.
  Tab entries[] = {{"Discover", "tab discover", MenuArt::Compass(96), out.discover},
                   {"Collections", "tab collections", MenuArt::Grid(96), out.collections},
                   {"MyPuzzles", "tab my puzzles", MenuArt::Heart(96), out.myPuzzles},
                   {"Settings", "tab settings", MenuArt::Gear(96), out.settings}};
  // Taken from the bar itself, so the colours at the start match those it gives to tabs that are
  // not chosen.
  const Color grey = bar.unselectedColor;
  for (int i = 0; i < 4; ++i) {
    Node& b = row.AddChild(entries[i].name);
    // A quarter of 1080 is 270, just enough for the 260-unit label. A fifth destination would need
    // narrower labels as well as new fractions.
    b.SetAnchors({i / 4.0f, 0}, {(i + 1) / 4.0f, 1});
    b.SetSizeDelta({0, 0});
    auto& hit = b.AddComponent<Image>();
    hit.color = Color{1, 1, 1, 0};
    Node& icon = Box(b, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -30}, {76, 76});
    Image& iconImage = Icon(icon, entries[i].icon, grey);
    Node& label = Box(b, "Label", {0.5f, 1}, {0.5f, 1}, {0, -112}, {260, 50});
    Text& text = Label(label, 32, grey, TextAnchor::MiddleCenter, true);
    Bind(label, entries[i].key);
    auto& button = b.AddComponent<Button>();
    button.targetGraphic = &hit;
    button.disabledColor = Color::White();  // the chosen tab is off but not dimmed
    b.AddComponent<AudioButtonListener>();
    auto& destination = b.AddComponent<BottomNavigationDestinationButton>();
    destination.iconChild = &iconImage;
    destination.text = &text;
    destination.view = entries[i].view;
    destination.button = &button;
    bar.buttons.push_back(&destination);
  }
  out.bottomBar = &bar;

  // Only the first tab is shown at start; it is the tab layer's current screen.
  out.collections->node().SetActive(false);
  out.myPuzzles->node().SetActive(false);
  out.settings->node().SetActive(false);

  out.main = &n.AddComponent<MainView>();
  out.main->layer = kScreenLayer;
}

}  // namespace

// Builds the screens and the popup under two given nodes, connects them to the managers and
// returns pointers to the parts. The order matters: switch the nodes off, build, connect, switch
// back on, and then name the current views.
MenuScreens BuildMenuScreens(Node& screens, Node& popups, ViewManager& views, PopupManager& popupManager,
                             View* loadingView) {
  MenuScreens out;
  // Built switched off, so that every part wakes with its references set.
  const bool screensActive = screens.ActiveSelf();
  const bool popupsActive = popups.ActiveSelf();
  screens.SetActive(false);
  popups.SetActive(false);
  const Art art = std::make_shared<const TileArt>();
  // Main is added first, so the detail screens and the credits, its later siblings, are drawn over
  // it.
  BuildMain(screens, popups, out, loadingView, art);
  BuildCollectionDetail(screens, out, art);
  BuildPuzzleDetail(screens, out, loadingView, art);
  BuildCredits(screens, out);
  BuildConfirmDelete(popups, out);
  views.MainView = out.main;
  views.CollectionSelectorView = out.collectionDetail;
  views.PuzzleDetailView = out.puzzleDetail;
  popupManager._confirmDeletePuzzlePopup = out.confirmDelete;
  // The settings screen is built elsewhere, so its credits row is looked up by name. If the row is
  // renamed or has no button, nothing fails: the press just does not open the credits.
  if (Node* row = out.settings->node().Find("Credits")) {
    if (auto* button = row->GetComponent<Button>()) {
      // The listener belongs to the settings row and could outlive the credits view. The weak
      // reference then yields null and the press does nothing.
      WeakRef<CreditsView> credits(out.credits);
      button->onClick.AddListener([credits] {
        if (CreditsView* c = credits.Get()) MoveTransition::Open(MoveTransitionType::Left, *c, nullptr, true);
      });
    }
  }
  // From here the components can wake, with their fields and the managers' references already
  // filled in. Connections added below this line would come too late for code that runs on waking.
  screens.SetActive(screensActive);
  popups.SetActive(popupsActive);
  // One call per layer: Main for the screen layer and Discover for the tab layer. Discover is also
  // the one tab BuildMain leaves active, so the two must agree.
  ViewOrder::SetCurrentView(*out.main);
  ViewOrder::SetCurrentView(*out.discover);
  return out;
}

// The icon set lives just until the call ends. That is enough, because Heart hands the textures on
// to its images and keeps no reference to the set itself.
FavoriteToggle& BuildFavoriteHeart(Node& n) { return Heart(n, true, *std::make_shared<const TileArt>()); }

// Turns a node into a sideways strip of puzzle tiles of the given size. Unlike the grid under an
// empty list, it scrolls, and it leaves loadOnEnable as it is, so the caller settles through the
// returned list when the tiles load.
OtherPuzzleList& BuildOtherPuzzlesRow(Node& n, float side) {
  n.AddComponent<RectMask2D>();
  auto& hit = n.AddComponent<Image>();
  hit.color = Color{1, 1, 1, 0};  // a drag between tiles still scrolls
  Node& content = n.AddChild("Content");
  // Full height, with a width that comes from the fitter, as in the difficulty picker; the pivot
  // on the left makes the strip grow to the right.
  content.SetAnchors({0, 0}, {0, 1});
  content.SetPivot({0, 0.5f});
  content.SetSizeDelta({0, 0});
  auto& row = content.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 24;
  row.padding = {kMargin, kMargin, 0, 0};
  row.childAlignment = TextAnchor::MiddleLeft;
  content.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = n.AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.viewport = &n;
  scroll.vertical = false;
  // Sits on the content and not on the scrolling node, next to the layout group that places the
  // tiles.
  auto& others = content.AddComponent<OtherPuzzleList>();
  const Art art = std::make_shared<const TileArt>();
  // Copies the icons' pointer and the side, since tiles are made after this function has returned.
  // The tile is built at 300 and then resized; its marks shrink along when the side is smaller.
  others.puzzleObjectTemplate = [art, side](Node& parent) -> PuzzleObject& {
    PuzzleObject& tile = MakePuzzleTile(parent, *art);
    tile.node().SetSizeDelta({side, side});
    return tile;
  };
  return others;
}

MenuScreens BuildMenusScene(Node& root, View* loadingView) {
  Node& scene = root.AddChild("Menus");
  scene.StretchToParent();
  // The sound and text managers come before the screens, so they are in the scene when the buttons
  // and labels that use them are built.
  AddGameAudioManager(scene);
  scene.AddChild("LocalizedManager").AddComponent<LocalizedManager>().BindGameTexts();
  auto& views = scene.AddComponent<ViewManager>();
  auto& popupManager = scene.AddComponent<PopupManager>();
  Node& screens = scene.AddChild("Screens");
  screens.StretchToParent();
  // Added after the screens, so the popups are drawn above them and their backdrops cover the
  // whole menu.
  Node& popups = scene.AddChild("Popups");
  popups.StretchToParent();
  return BuildMenuScreens(screens, popups, views, popupManager, loadingView);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
