/*
 * Builds the leaderboard screen, its player-name popup and the pill button that opens the screen,
 * drawing the pictures in code. BuildLeaderboardScreen makes one set of pictures, lays out the
 * header, toggles, player row and two boards, then joins the components by setting their fields to
 * point at each other. The boards make their rows through a callback into MakeRow, and the
 * player's fixed row comes from the same function, so a change there shows in all three. Both
 * boards are given that one player row.
 */
#include "app/LeaderboardScreen.h"
#include "app/SceneLabels.h"
#include "app/ScenePlacing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/ProceduralArt.h"
#include "leaderboard/AllTimeLeaderboardList.h"
#include "leaderboard/ChangePlayerNameButton.h"
#include "leaderboard/LeaderboardButton.h"
#include "leaderboard/LeaderboardOptions.h"
#include "leaderboard/LeaderboardTexts.h"
#include "leaderboard/LeaderboardView.h"
#include "leaderboard/MonthlyLeaderboardList.h"
#include "leaderboard/UserInfo.h"
#include "leaderboard/UsernamePopup.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RecyclingList.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "shell/audio/AudioButtonListener.h"
#include "shell/fitting/SafeAreaLayout.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {

// The header, toggle and player row heights are used again when the boards' area is worked out, so
// the boards follow a change made here.
constexpr float kHeaderHeight = 190;
constexpr float kTogglesHeight = 150;
constexpr float kPlayerRowHeight = 190;
constexpr float kRowHeight = 150;
const Color kScreenColor = Color::FromHex("#1B2238");
const Color kPanelColor = Color::FromHex("#26304D");
const Color kInk = Color::FromHex("#F4F6FB");
const Color kMuted = Color::FromHex("#9AA6C4");
const Color kGold = Color::FromHex("#F2C94C");

// A round avatar: a head and shoulders on a coloured disc, anti-aliased.
Sprite Avatar(Color disc) {
  // Coordinates run from -1 to 1 and one pixel is 2/128 wide, so a distance times 64 is in pixels;
  // adding 0.5 and clamping gives an edge one pixel soft. The head is a circle of radius 0.3
  // around (0, 0.22), the shoulders a slightly widened circle around (0, -0.78). The head ends at
  // -0.08 and the shoulders begin at -0.16, which leaves a strip of disc colour between them.
  constexpr int kSize = 128;
  PixelBuffer px(kSize, kSize);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;  // v up
      const float edge = 1 - std::hypot(u, v);
      const float head = 0.3f - std::hypot(u, v - 0.22f);
      const float body = 0.62f - std::hypot(u / 1.1f, v + 0.78f);
      const float figure = std::max(head, body);
      const float white = std::clamp(figure * kSize / 2 + 0.5f, 0.0f, 1.0f);
      const float alpha = std::clamp(edge * kSize / 2 + 0.5f, 0.0f, 1.0f);
      // Blends from the disc colour to white by how much the figure covers the pixel. Pixels
      // outside the disc keep its colour and lose only their alpha, so filtering the texture does
      // not pull in a dark rim.
      px.At(x, y) = Rgba32{byte(disc.r + (1 - disc.r) * white), byte(disc.g + (1 - disc.g) * white),
                           byte(disc.b + (1 - disc.b) * white), byte(alpha)};
    }
  return Sprite::Whole(Texture::FromPixels(std::move(px)));
}

// Without a shape the image is a plain rectangle of colour. With one, the sprite is drawn sliced,
// so its corners keep their size when the node is stretched.
Image& Fill(Node& n, Color color, const Sprite* shape = nullptr) {
  auto& image = n.AddComponent<Image>();
  if (shape) {
    image.SetSprite(*shape);
    image.type = Image::Type::Sliced;
  }
  image.color = color;
  return image;
}

// No text is set here: the LocalizedLabel on the same node is given the key to look up in the
// leaderboard's text table.
Text& LocalLabel(Node& n, const char* key, float size, Color color, TextAnchor alignment, bool bold = false) {
  Text& text = Label(n, size, color, alignment, bold);
  n.AddComponent<LocalizedLabel>().SetEntry(std::string(LeaderboardTexts::kTable), key);
  return text;
}

// A pencil lying from the top right to its tip at the bottom left, white.
TexturePtr Pencil() {
  constexpr int kSize = 96;
  PixelBuffer px(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;  // v up
      // Turns the square by 45 degrees: `along` runs up the diagonal to about 1.41 at the far
      // corner, and `across` is the distance from that diagonal.
      const float along = (u + v) / std::sqrt(2.0f);                // 0 at the tip corner
      const float across = std::fabs(u - v) / std::sqrt(2.0f);
      const float tipEnd = 0.42f, end = 1.2f;
      // Half the pencil's width at this point: 0 before 0.2, a straight taper up to 0.42, then a
      // constant 0.11. Midway through the taper, at 0.31, it is 0.055.
      float width = along < 0.2f ? 0 : along < tipEnd ? 0.11f * (along - 0.2f) / (tipEnd - 0.2f) : 0.11f;
      if (along > end) width = 0;
      const float inside = (width - across) * kSize;
      // The gap runs from 0.435 to 0.465 and forces alpha to 0 whatever the width is.
      const bool gap = std::fabs(along - tipEnd - 0.03f) < 0.015f;  // where the point meets the body
      const float alpha = gap ? 0 : std::clamp(inside + 0.5f, 0.0f, 1.0f);
      px.At(x, y) = Rgba32{255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255))};
    }
  return Texture::FromPixels(std::move(px));
}

// The member initialisers draw the pencil and the avatars pixel by pixel each time an Art is made,
// so make one per screen and pass it on rather than creating it per row.
struct Art {
  TexturePtr pencil = Pencil();
  Sprite rounded = ProceduralArt::RoundedRect(28);
  Sprite pill = ProceduralArt::RoundedRect(60);
  std::array<Sprite, 3> avatars{Avatar(Color::FromHex("#2A9D8F")), Avatar(Color::FromHex("#8E6CCF")),
                                Avatar(Color::FromHex("#EF8354"))};
};

// One row: rank, avatar, name and points over a rounded background.
UserInfo& MakeRow(Node& parent, const Art& art, const std::string& name) {
  // No size is set here: the boards give their list a cell size, and the player's row is sized by
  // the code that asks for it.
  Node& row = parent.AddChild(name);
  row.SetAnchors({0, 1}, {0, 1});
  row.SetPivot({0, 1});
  auto& info = row.AddComponent<UserInfo>();
  info.backgroundImage = &Fill(row, kPanelColor, &art.rounded);
  info.backgroundImage->raycastTarget = false;
  Node& rate = Area(row, "Rate", {0, 0}, {0, 1});
  rate.SetPivot({0, 0.5f});
  rate.SetSizeDelta({150, 0});
  rate.SetAnchoredPosition({20, 0});
  info.rateText = &Label(rate, 54, kInk, TextAnchor::MiddleCenter, true);
  Node& avatar = Area(row, "Avatar", {0, 0.5f}, {0, 0.5f});
  avatar.SetSizeDelta({104, 104});
  avatar.SetAnchoredPosition({240, 0});
  info.avatarImage = &Fill(avatar, Color::White());
  info.avatarImage->SetSprite(art.avatars[0]);
  info.avatarImage->raycastTarget = false;
  info.avatars = art.avatars;
  Node& player = Area(row, "Name", {0, 0}, {1, 1});
  player.SetPivot({0, 0.5f});
  // The name takes what the other columns leave. In a row 1008 wide it is 398 wide and runs from
  // 320 to 718, while the points box begins at 732.
  player.SetSizeDelta({-330 - 280, 0});
  player.SetAnchoredPosition({320, 0});
  info.nameText = &Label(player, 46, kInk, TextAnchor::MiddleLeft);
  info.nameText->SetWrap(false);
  player.AddComponent<RectMask2D>();  // a long name stops short of the points
  Node& points = Area(row, "Points", {1, 0}, {1, 1});
  points.SetPivot({1, 0.5f});
  points.SetSizeDelta({240, 0});
  points.SetAnchoredPosition({-36, 0});
  info.pointText = &Label(points, 50, kGold, TextAnchor::MiddleRight, true);
  return info;
}

// List is the monthly or the all-time list component. The template needs both to have the same
// fields for the scroll list, row template, colours and player row.
template <typename List>
List& MakeBoard(Node& boards, const char* name, std::shared_ptr<const Art> art, UserInfo& playerRow) {
  Node& n = Area(boards, name, {0, 0}, {1, 1});
  n.AddComponent<Image>().color = Color{0, 0, 0, 0};  // catches the drags
  n.AddComponent<RectMask2D>();
  Node& content = n.AddChild("Content");
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  auto& scroll = n.AddComponent<RecyclingList>();
  scroll.content = &content;
  scroll.horizontal = false;
  scroll.vertical = true;
  // The 1080 layout width less 36 on each side gives cells 1008 wide, so this and the side padding
  // below must change together.
  scroll.cellSize = {1080 - 2 * 36, kRowHeight};
  scroll.spacing = {0, 14};
  scroll.padding = {36, 36, 20, 24};
  scroll.margin = 2 * kRowHeight;
  auto& list = n.AddComponent<List>();
  list.scrollList = &scroll;
  // The callback owns a share of the pictures, so they live as long as the list can still ask for
  // rows, well after the building function has returned.
  list.rowTemplate = [art](Node& parent) -> UserInfo& { return MakeRow(parent, *art, "Row"); };
  list.firstColor = Color::FromHex("#B8860B");
  list.secondColor = Color::FromHex("#7D8AA3");
  list.thirdColor = Color::FromHex("#A0603A");
  list.oddColor = Color::FromHex("#2B3656");
  list.evenColor = Color::FromHex("#323E61");
  list.playerInfo = &playerRow;
  return list;
}

Toggle& MakeToggle(Node& parent, const char* name, const char* key, Vec2 anchorMin, Vec2 anchorMax, const Art& art,
                   ToggleGroup& group) {
  Node& n = Area(parent, name, anchorMin, anchorMax);
  // Trims 12 off each side and 15 off the top and bottom, so the pills stand apart; in the strip
  // of height 150 each is 120 high.
  n.SetSizeDelta({-24, -30});
  Fill(n, kPanelColor, &art.pill);
  Node& on = Area(n, "On", {0, 0}, {1, 1});
  Image& highlight = Fill(on, Color::FromHex("#4E89DE"), &art.pill);
  highlight.raycastTarget = false;
  // Added after the highlight so that the words are drawn over it when the toggle is on.
  Node& label = Area(n, "Label", {0, 0}, {1, 1});
  LocalLabel(label, key, 46, kInk, TextAnchor::MiddleCenter, true);
  auto& toggle = n.AddComponent<Toggle>();
  toggle.graphic = &highlight;
  toggle.SetGroup(&group);
  return toggle;
}

// Leaves position and size to the caller, which must set both anchors and size delta.
Button& MakeButton(Node& parent, const char* name, const char* key, Color color, const Sprite& shape) {
  Node& n = parent.AddChild(name);
  Fill(n, color, &shape);
  Node& label = Area(n, "Label", {0, 0}, {1, 1});
  LocalLabel(label, key, 44, Color::White(), TextAnchor::MiddleCenter, true);
  return n.AddComponent<Button>();
}

UsernamePopup& BuildNamePopup(Node& popups, const Art& art) {
  Node& n = popups.AddChild("UsernamePopup");
  // Switched off before any component is added, so nothing on it wakes until the fields at the end
  // are filled in.
  n.SetActive(false);
  n.StretchToParent();
  Fill(n, Color{0, 0, 0, 0.6f});  // the backdrop takes stray touches
  Node& panel = Area(n, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f});
  panel.SetSizeDelta({900, 600});
  Fill(panel, Color::FromHex("#FAF7F0"), &art.rounded);
  Node& title = Area(panel, "Title", {0, 0.75f}, {1, 0.95f});
  LocalLabel(title, "your name", 58, Color::FromHex("#2D3142"), TextAnchor::MiddleCenter, true);

  Node& field = Area(panel, "Input", {0.07f, 0.42f}, {0.93f, 0.66f});
  Fill(field, Color::FromHex("#C9CEDB"), &art.rounded);  // the frame
  Node& inner = Area(field, "Inner", {0, 0}, {1, 1});
  // Sits 4 units in from the frame on every side, so the frame shows as a border. It takes no
  // touches itself; they go to the frame's node, which carries the TextInput.
  inner.SetSizeDelta({-8, -8});
  Fill(inner, Color::White(), &art.rounded).raycastTarget = false;
  Node& typed = Area(field, "Text", {0, 0}, {1, 1});
  typed.SetSizeDelta({-60, 0});
  Node& hint = Area(field, "Placeholder", {0, 0}, {1, 1});
  hint.SetSizeDelta({-60, 0});
  auto& input = field.AddComponent<TextInput>();
  input.textComponent = &Label(typed, 50, Color::FromHex("#1F2430"), TextAnchor::MiddleLeft);
  input.placeholder = &LocalLabel(hint, "name placeholder", 50, Color::FromHex("#8A90A0"), TextAnchor::MiddleLeft);

  Button& back = MakeButton(panel, "Back", "back", Color::FromHex("#8A90A0"), art.rounded);
  // With a size delta of 0 the anchors give the whole size: 0.4 of the panel's 900 is 360 wide and
  // 0.22 of its 600 is 132 high. The second button begins at 0.53, which leaves 54 between them.
  back.node().SetAnchors({0.07f, 0.08f}, {0.47f, 0.3f});
  back.node().SetSizeDelta({0, 0});
  Button& submit = MakeButton(panel, "Submit", "save", Color::FromHex("#4E89DE"), art.rounded);
  submit.node().SetAnchors({0.53f, 0.08f}, {0.93f, 0.3f});
  submit.node().SetSizeDelta({0, 0});

  auto& popup = n.AddComponent<UsernamePopup>();
  popup.panel = &panel;
  popup.inputField = &input;
  popup.submitButton = &submit;
  popup.backButton = &back;
  return popup;
}

}  // namespace

LeaderboardScreenParts BuildLeaderboardScreen(Node& screens, Node& popups, std::int32_t layer) {
  auto shared = std::make_shared<const Art>();  // pictures made once, shared by every row
  const Art& art = *shared;
  Node& screen = screens.AddChild("Leaderboard");
  screen.SetActive(false);  // the parts wake when the screen first opens, references set
  screen.StretchToParent();
  Fill(screen, kScreenColor);
  auto& view = screen.AddComponent<LeaderboardView>();
  view.layer = layer;
  // The header's and the player row's fills reach the screen's edges; what they hold, and the
  // boards between, keep clear of the notch and the home indicator.
  const auto& insets = screen.AddComponent<SafeAreaLayout>();
  // Both are read once, while building, and go into the layout below as plain numbers.
  const float top = insets.TopBandHeight(), bottom = insets.BottomBandHeight();

  Node& header = Area(screen, "Header", {0, 1}, {1, 1});
  header.SetPivot({0.5f, 1});
  header.SetSizeDelta({0, kHeaderHeight + top});
  Fill(header, Color::FromHex("#141A2C"));
  Node& title = Area(header, "Title", {0.2f, 0}, {0.8f, 1});
  // Keeps the title in the lower part of the header, clear of the top band. With `top` at 90 the
  // header is 280 high; the title is 190 high and its centre moves down by 45, so it fills exactly
  // the bottom 190.
  title.SetSizeDelta({0, -top});
  title.SetAnchoredPosition({0, -top / 2});
  LocalLabel(title, "title", 64, kInk, TextAnchor::MiddleCenter, true);
  Node& backNode = Area(header, "Back", {0, 0.5f}, {0, 0.5f});
  backNode.SetPivot({0, 0.5f});
  backNode.SetSizeDelta({190, 110});
  backNode.SetAnchoredPosition({30, -top / 2});
  Fill(backNode, kPanelColor, &art.pill);
  Label(Area(backNode, "Label", {0, 0}, {1, 1}), 60, kInk, TextAnchor::MiddleCenter, true).SetText("‹");
  view.backButton = &backNode.AddComponent<Button>();

  Node& options = Area(screen, "Options", {0, 1}, {1, 1});
  options.SetPivot({0.5f, 1});
  options.SetSizeDelta({-48, kTogglesHeight});
  options.SetAnchoredPosition({0, -kHeaderHeight - top});
  auto& group = options.AddComponent<ToggleGroup>();
  Toggle& monthlyToggle = MakeToggle(options, "Monthly", "monthly", {0, 0}, {0.5f, 1}, art, group);
  Toggle& alltimeToggle = MakeToggle(options, "AllTime", "all time", {0.5f, 0}, {1, 1}, art, group);

  // The player's own row, fixed under the list.
  Node& playerArea = Area(screen, "Player", {0, 0}, {1, 0});
  playerArea.SetPivot({0.5f, 0});
  // Grows by the bottom band while the row inside moves up by half of it. With `bottom` at 60 the
  // area is 290 high and the row's centre is 175 from the bottom, the middle of the 230 above the
  // band.
  playerArea.SetSizeDelta({0, kPlayerRowHeight + 40 + bottom});
  Fill(playerArea, Color::FromHex("#141A2C"));
  UserInfo& playerRow = MakeRow(playerArea, art, "PlayerRow");
  // Replaces the top-left anchoring from MakeRow with a row stretched across the area, 36 in from
  // each side, so at 1080 wide it lines up with the boards' rows.
  playerRow.node().SetAnchors({0, 0.5f}, {1, 0.5f});
  playerRow.node().SetPivot({0.5f, 0.5f});
  playerRow.node().SetSizeDelta({-72, kPlayerRowHeight - 20});
  playerRow.node().SetAnchoredPosition({0, bottom / 2});
  // Makes room for the rename button at the right end. In a row 1008 wide the button covers 878 to
  // 988, so the points move left to cover 618 to 858, and the name below is cut to end at 598.
  playerRow.pointText->node().SetAnchoredPosition({-150, 0});
  Node* playerName = playerRow.nameText ? &playerRow.nameText->node() : nullptr;
  if (playerName) playerName->SetSizeDelta({-330 - 400, 0});
  Node& rename = Area(playerRow.node(), "ChangeName", {1, 0.5f}, {1, 0.5f});
  rename.SetPivot({1, 0.5f});
  rename.SetSizeDelta({110, 110});
  rename.SetAnchoredPosition({-20, 0});
  Fill(rename, Color{1, 1, 1, 0.18f}, &art.pill);
  Node& pencil = Area(rename, "Pencil", {0.5f, 0.5f}, {0.5f, 0.5f});
  pencil.SetSizeDelta({64, 64});
  Fill(pencil, kInk).SetTexture(art.pencil);
  pencil.GetComponent<Image>()->raycastTarget = false;
  rename.AddComponent<ChangePlayerNameButton>().button = &rename.AddComponent<Button>();

  Node& boards = Area(screen, "Boards", {0, 0}, {1, 1});
  const float aboveBoards = top + kHeaderHeight + kTogglesHeight, belowBoards = bottom + kPlayerRowHeight + 40;
  // Fits the boards between the toggles and the player row. With `top` at 90 and `bottom` at 60,
  // 430 is taken above and 290 below: the height shrinks by 720 and the centre moves down by 70.
  boards.SetSizeDelta({0, -(aboveBoards + belowBoards)});
  boards.SetAnchoredPosition({0, (belowBoards - aboveBoards) / 2});
  auto& monthly = MakeBoard<MonthlyLeaderboardList>(boards, "MonthlyList", shared, playerRow);
  auto& alltime = MakeBoard<AllTimeLeaderboardList>(boards, "AllTimeList", shared, playerRow);
  // The boards fill the same area, so only one may show. This must agree with the toggle set on
  // further down; change both to start on the other board.
  alltime.node().SetActive(false);

  auto& leaderboardOptions = options.AddComponent<LeaderboardOptions>();
  leaderboardOptions.monthlyToggle = &monthlyToggle;
  leaderboardOptions.alltimeToggle = &alltimeToggle;
  leaderboardOptions.monthlyLeaderboard = &monthly;
  leaderboardOptions.alltimeLeaderboard = &alltime;
  // Set without notifying, since the boards already stand in the matching state.
  monthlyToggle.SetIsOnWithoutNotify(true);

  UsernamePopup& namePopup = BuildNamePopup(popups, art);
  // The popup lives under a different parent from the screen, so it is handed the options as its
  // link back to the boards.
  namePopup.leaderboardOptions = &leaderboardOptions;
  // The parts are references into the two node trees and are valid only while those nodes live.
  return LeaderboardScreenParts{view, leaderboardOptions, namePopup};
}

void AddLeaderboardButton(Node& screen, LeaderboardView& view) {
  const Sprite pill = ProceduralArt::RoundedRect(55);
  Node& n = screen.AddChild("LeaderboardButton");
  n.SetAnchors({1, 1}, {1, 1});
  n.SetPivot({1, 1});
  n.SetSizeDelta({330, 110});
  // A default place in the parent's corner, 60 in and 120 down. A caller with another layout moves
  // the node afterwards, as the main scene does for its title row.
  n.SetAnchoredPosition({-60, -120});
  Image& background = Fill(n, Color::FromHex("#4E89DE"), &pill);
  Node& label = Area(n, "Label", {0, 0}, {1, 1});
  LocalLabel(label, "title", 40, Color::White(), TextAnchor::MiddleCenter, true);
  auto& button = n.AddComponent<Button>();
  button.targetGraphic = &background;
  n.AddComponent<AudioButtonListener>();
  auto& opener = n.AddComponent<LeaderboardButton>();
  opener.button = &button;
  opener.leaderboardView = &view;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
