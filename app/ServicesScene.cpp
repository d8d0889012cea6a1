/*
 * Builds the node trees for the reminder note, the other-games sheet and the round share buttons,
 * and attaches the link components to existing rows. The popups are put together under a
 * switched-off root, and their components are given pointers to the nodes and buttons made here.
 * The share buttons work the other way round: the screen gets a setShare callback, through which
 * it later passes a puzzle id and picture to the button. Callbacks that reach back to a component
 * hold it by WeakRef and do nothing once it is gone.
 */
#include "app/ServicesScene.h"

#include <algorithm>

#include "app/SceneLabels.h"
#include "app/ScenePlacing.h"
#include "app/ServicesArt.h"
#include "economy/download/BlendTextureWithWatermarkHelper.h"
#include "game/board/RoundedImage.h"
#include "game/victory/VictoryView.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "screens/detail/PuzzleDetailView.h"
#include "services/notification/RequestNotificationPopup.h"
#include "services/share/LinkButtons.h"
#include "services/share/OtherGames.h"
#include "services/share/ShareImageButton.h"
#include "shell/audio/AudioButtonListener.h"
#include "shell/fitting/SafeAreaLayout.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

constexpr const char* kSharing = "Sharing";
constexpr const char* kReminders = "Reminders";
const Color kPanel = Color::FromHex("#FAF7F0");
const Color kInk = Color::FromHex("#2D3142");
const Color kMuted = Color::FromHex("#6B7489");
const Color kAccent = Color::FromHex("#EF8354");
const Color kVeil{0, 0, 0, 0.6f};

// The advertised games: a name (the same in every language), its line, an emblem and colour,
// and its store pages. The links are placeholders until the games are published.
struct OtherGame {
  const char* node;  // the row's object name (no spaces: scripts tap it by name)
  const char* name;
  const char* key;
  // Passed to ServicesArt::Tile as its kind; a value other than 0 or 1 draws the leaf.
  int emblem;
  const char* colour;
  const char* urlAndroid;
  const char* urlIOS;
};
// The order here is the order on the sheet. The list and sheet heights follow the number of
// entries, so a new game needs only a new entry, plus its key in the Sharing table.
constexpr OtherGame kOtherGames[] = {
    {"Sudoku", "Quirra Sudoku", "game sudoku", 0, "#4F86C6", "https://example.invalid/quirra-sudoku-google-play",
     "https://example.invalid/quirra-sudoku-app-store"},
    {"Mahjong", "Quirra Mahjong", "game mahjong", 1, "#C65F4F", "https://example.invalid/quirra-mahjong-google-play",
     "https://example.invalid/quirra-mahjong-app-store"},
    {"WordGarden", "Quirra Word Garden", "game words", 2, "#5FA55A", "https://example.invalid/quirra-word-garden-google-play",
     "https://example.invalid/quirra-word-garden-app-store"},
};

// Makes a wrapping text whose words come from a table entry. The target is set before the entry,
// so the localized label already has its text when the key arrives.
Text& Bound(Node& n, const char* table, const char* key, float size, Color color, TextAnchor alignment, bool bold) {
  Text& text = Label(n, size, color, alignment, bold);
  text.SetWrap(true);
  auto& label = n.AddComponent<LocalizedLabel>();
  label.target = &text;
  label.SetEntry(table, key);
  return text;
}

// A filled, rounded button with a bound caption and the click sound.
Button& CaptionButton(Node& n, const char* table, const char* key, Color fill, Color ink) {
  Image& face = Rounded(n, 60, fill);
  auto& button = n.AddComponent<Button>();
  button.targetGraphic = &face;
  n.AddComponent<AudioButtonListener>();
  // The caption is a stretched child, so the node itself carries the face, the button and the
  // sound.
  Node& caption = n.AddChild("Label");
  caption.StretchToParent();
  Bound(caption, table, key, 46, ink, TextAnchor::MiddleCenter, true);
  return button;
}

}  // namespace

RequestNotificationPopup& BuildRequestNotificationPopup(Node& layer) {
  Node& root = layer.AddChild("RequestNotificationPopup");
  // Switched off before the popup component is added, so that it does not wake until its panel and
  // button are set.
  root.SetActive(false);
  root.StretchToParent();
  root.AddComponent<Image>().color = kVeil;
  Node& panel = root.AddChild("Panel");
  panel.SetSizeDelta({880, 840});
  Rounded(panel, 48, kPanel);

  Node& badge = Placed(panel, "Badge", {0.5f, 1}, {190, 190}, {0, -150});
  // A radius of 95 is half the 190 side, which makes the badge a circle. It is decoration, so it
  // takes no touches.
  Rounded(badge, 95, kAccent).raycastTarget = false;
  Node& bell = badge.AddChild("Bell");
  // With a zero size delta the anchors alone set the size: 60% of the badge, or 114 units.
  bell.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  bell.SetSizeDelta({0, 0});
  Icon(bell, ServicesArt::Bell(128), Color::White());

  Bound(Strip(panel, "Title", 280, 100, 60), kReminders, "permission title", 58, kInk, TextAnchor::MiddleCenter, true);
  Bound(Strip(panel, "Text", 400, 260, 70), kReminders, "permission text", 42, kMuted, TextAnchor::UpperCenter, false);

  Node& continueRow = Placed(panel, "Continue", {0.5f, 0}, {560, 130}, {0, 120});
  auto& popup = root.AddComponent<RequestNotificationPopup>();
  popup.panel = &panel;
  popup.continueButton = &CaptionButton(continueRow, kReminders, "permission continue", kAccent, Color::White());
  return popup;
}

OtherGamesPopup& BuildOtherGamesPopup(Node& layer) {
  Node& root = layer.AddChild("OtherGamesPopup");
  // Off from the start, since the popup component is added next and its references are filled in
  // step by step below.
  root.SetActive(false);
  root.StretchToParent();
  auto& popup = root.AddComponent<OtherGamesPopup>();

  // The dimmer takes the touches meant for the screen under it; a tap on it closes.
  Node& dim = root.AddChild("Background");
  dim.StretchToParent();
  auto& dimImage = dim.AddComponent<Image>();
  // Starts fully clear; the popup gets this image as its background.
  dimImage.color = Color{0, 0, 0, 0};
  WeakRef<OtherGamesPopup> ref(&popup);
  dim.AddComponent<Button>().onClick.AddListener([ref] {
    if (OtherGamesPopup* p = ref.Get()) p->Close();
  });
  popup.background = &dimImage;
  // Read once here and added to the sheet's height below.
  const float bottomInset = root.AddComponent<SafeAreaLayout>().BottomBandHeight();

  // A screen-sized rectangle that slides by its anchors, holding the sheet at its bottom.
  Node& slide = root.AddChild("Popup");
  // Centred half a layer height under the bottom edge, so the whole rectangle starts out of view:
  // at 2400 high its centre is at -1200 and its top edge at 0.
  slide.SetAnchors({0.5f, -0.5f}, {0.5f, -0.5f});
  // The anchors are a single point, so the size must be given outright. A layer with no width yet
  // falls back to 1080 by 2400.
  slide.SetSizeDelta(layer.LocalRect().width > 0 ? Vec2{layer.LocalRect().width, layer.LocalRect().height} : Vec2{1080, 2400});
  popup.popup = &slide;

  constexpr float kRow = 210, kListTop = 200, kHidden = 60;
  const int games = static_cast<int>(std::size(kOtherGames));
  // With three games the list is 630 high, so Close begins at 200 + 630 + 40 = 870.
  const float closeTop = kListTop + games * kRow + 40;
  // Close keeps clear of the home indicator.
  const float height = closeTop + 140 + 70 + bottomInset + kHidden;
  Node& sheet = slide.AddChild("Sheet");
  sheet.SetAnchors({0, 0}, {1, 0});
  sheet.SetPivot({0.5f, 0});
  sheet.SetSizeDelta({0, height});
  sheet.SetAnchoredPosition({0, -kHidden});  // the rounded bottom corners stay below the screen
  Rounded(sheet, 56, kPanel);
  sheet.AddComponent<Button>();  // taps on the sheet do not reach the dimmer

  Bound(Strip(sheet, "Title", 60, 100, 60), kSharing, "other games title", 54, kInk, TextAnchor::MiddleCenter, true);
  Node& list = Strip(sheet, "Games", kListTop, games * kRow, 60);
  for (int i = 0; i < games; ++i) {
    const OtherGame& game = kOtherGames[i];
    // Rows are 210 apart but 190 high, which leaves a gap of 20.
    Node& row = Strip(list, game.node, i * kRow, kRow - 20, 0);
    Rounded(row, 40, Color::White()).raycastTarget = false;
    Node& emblem = Placed(row, "Emblem", {0, 0.5f}, {150, 150}, {100, 0});
    Rounded(emblem, 36, Color::FromHex(game.colour)).raycastTarget = false;
    Node& mark = emblem.AddChild("Mark");
    mark.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    mark.SetSizeDelta({0, 0});
    Icon(mark, ServicesArt::Tile(128, game.emblem), Color::White());
    Node& name = row.AddChild("Name");
    name.SetAnchors({0, 0.52f}, {1, 0.9f});
    name.SetPivot({0, 0.5f});
    // Starts at 200, right of the emblem, and stops 280 short of the row's right end to leave room
    // for the Get button. In a row 960 wide it runs from 200 to 680. The line below uses the same
    // numbers.
    name.SetSizeDelta({-480, 0});
    name.SetAnchoredPosition({200, 0});
    // Set directly and not through a table, as the name is the same in every language.
    Label(name, 44, kInk, TextAnchor::LowerLeft, true).SetText(game.name);
    Node& line = row.AddChild("Line");
    line.SetAnchors({0, 0.08f}, {1, 0.5f});
    line.SetPivot({0, 0.5f});
    line.SetSizeDelta({-480, 0});
    line.SetAnchoredPosition({200, 0});
    Bound(line, kSharing, game.key, 30, kMuted, TextAnchor::UpperLeft, false);
    Node& get = Placed(row, "Get", {1, 0.5f}, {220, 100}, {-140, 0});
    CaptionButton(get, kSharing, "get", kAccent, Color::White());
    auto& getButton = get.AddComponent<OtherGameGetButton>();
    getButton.urlAndroid = game.urlAndroid;
    getButton.urlIOS = game.urlIOS;
  }
  Node& close = Strip(sheet, "Close", closeTop, 140, 60);
  popup.quitButton = &CaptionButton(close, kSharing, "close", Color::FromHex("#E4E6EC"), kInk);
  return popup;
}

void BuildServicesPopups(Node& layer, PopupManager& popups) {
  popups._requestNotificationPopup = &BuildRequestNotificationPopup(layer);
  // Only the note is registered with the manager; the other-games popup is just left under the
  // layer.
  BuildOtherGamesPopup(layer);
}

ShareImageButton& BuildShareImageButton(Node& parent, Vec2 anchor, Vec2 offset, float side) {
  Node& n = Placed(parent, "ShareButton", anchor, {side, side}, offset);
  // The same dark disc as the download button on the picture's other corner.
  Image& face = Rounded(n, static_cast<int>(side / 2), Color{0.08f, 0.09f, 0.13f, 0.72f});
  auto& button = n.AddComponent<Button>();
  button.targetGraphic = &face;
  n.AddComponent<AudioButtonListener>();
  Node& glyph = n.AddChild("Icon");
  glyph.SetAnchors({0.24f, 0.24f}, {0.76f, 0.76f});
  glyph.SetSizeDelta({0, 0});
  Icon(glyph, ServicesArt::Share(128), Color::White());
  auto& share = n.AddComponent<ShareImageButton>();
  share.button = &button;
  share.composeWatermark = [](const TexturePtr& picture) { return BlendTextureWithWatermarkHelper::BlendTexture_1024(picture); };
  return share;
}

void AddVictoryShareButton(VictoryView& view) {
  Node* picture = view.node().Find("Picture");
  // Without a picture node the button goes in the corner of the whole view.
  Node& corner = picture ? *picture : view.node();
  // Beside the download button on the picture's lower right corner, of the same size.
  const float side = std::clamp(corner.Size().x / 7, 80.0f, 130.0f);
  ShareImageButton& share = BuildShareImageButton(corner, {1, 0}, {-side * 1.9f, side * 0.7f}, side);
  WeakRef<ShareImageButton> ref(&share);
  view.setShare = [ref](const std::string& puzzleId, TexturePtr texture) {
    if (ShareImageButton* button = ref.Get()) button->Set(puzzleId, std::move(texture));
  };
}

void AddDetailShareButton(PuzzleDetailView& view) {
  Node* picture = view.node().Find("Body/Picture");
  if (!picture) picture = view.node().Find("Picture");
  // With neither path found, the view's shareButton and setShare are left as they were.
  if (!picture) return;
  // Beside the download button on the picture's upper right corner; shown for a finished puzzle.
  ShareImageButton& share = BuildShareImageButton(*picture, {1, 1}, {-224, -80}, 120);
  // The view gets the node as well as the callback, since the button starts switched off and has
  // to be shown later.
  view.shareButton = &share.node();
  share.node().SetActive(false);
  WeakRef<ShareImageButton> ref(&share);
  view.setShare = [ref](const std::string& puzzleId, TexturePtr texture) {
    if (ShareImageButton* button = ref.Get()) button->Set(puzzleId, std::move(texture));
  };
}

void MakeLinkRow(Node& row, LinkRow kind) {
  // The Button must be on the row before this call, as its pointer is handed on unchecked.
  Button* button = row.GetComponent<Button>();
  switch (kind) {
    case LinkRow::ShareApp: row.AddComponent<ShareThisAppButton>().button = button; break;
    case LinkRow::Rate: row.AddComponent<RateThisAppButton>().button = button; break;
    case LinkRow::Contact: row.AddComponent<ContactUsButton>().button = button; break;
    case LinkRow::OtherGames: {
      auto& other = row.AddComponent<OtherGamesButton>();
      other.button = button;
      other.setDelayDisplay = true;
      break;
    }
  }
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
