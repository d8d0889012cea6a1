// The settings tab: a title, a card with the sound and auto-lock switches, a card with the
// language row (which opens the language sheet), credits, a row of link tiles (share the app,
// rate it, contact, other games) and the version at the bottom. The tablet's page is shorter:
// its rows are lower.
#include "app/SettingsScreen.h"
#include "app/SceneLabels.h"
#include "app/ScenePalette.h"
#include "app/ScenePlacing.h"

#include <algorithm>

#include "app/MenuArt.h"
#include "app/ServicesArt.h"
#include "app/ServicesScene.h"
#include "app/SettingsArt.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/layout/LayoutGroup.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "shell/audio/AudioButtonListener.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"
#include "shell/fitting/SafeAreaLayout.h"
#include "shell/language/LanguageOptionList.h"
#include "shell/language/LanguageOptionPopup.h"
#include "shell/language/LocalizedManager.h"
#include "shell/settings/AutoLockEvent.h"
#include "shell/settings/SettingsView.h"
#include "shell/settings/SoundEvent.h"
#include "shell/settings/SwitchToggle.h"
#include "shell/settings/VersionText.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
using namespace PagePalette;
const Color kSwitchOff = Color::FromHex("#D5D8DE");
const Color kSwitchOn = Color::FromHex("#34C759");
const Color kAccent = Color::FromHex("#F2994A");
const Color kSheet = Color::FromHex("#E9EBF0");

constexpr float kMargin = 48;
constexpr float kPhoneTitleTop = 70, kTabletTitleTop = 40;
constexpr float kPhoneTop = 240, kTabletTop = 190;  // where the cards begin
constexpr float kPhoneRowHeight = 170, kTabletRowHeight = 130;
constexpr float kPhoneGap = 48, kTabletGap = 24;
// Link tiles: tall enough for an icon over two lines of name.
constexpr float kPhoneTileHeight = 240, kTabletTileHeight = 160;
constexpr float kPhoneTileFont = 30, kTabletTileFont = 24;
constexpr float kTilePadding = 20;  // each side of the name
constexpr int kCardRadius = 40;
constexpr float kSwitchWidth = 164;
constexpr float kSwitchInset = kMargin + kSwitchWidth + 24;
constexpr float kLanguageButtonHeight = 150;
constexpr float kLanguageSpacing = 3;
constexpr int kRoundRadiusPixels = 135;  // drawn at 1/4.5: 30 layout units

LocalizedLabel& Bind(Node& n, const char* key) {
  auto& label = n.AddComponent<LocalizedLabel>();
  label.SetEntry(std::string(LocalizedManager::kTable), key);
  return label;
}

// The row's name on its left, bound to a table entry, clear of the `rightInset` units at the
// row's right end (a long name wraps instead of running under the switch).
void RowName(Node& row, const char* key, float rightInset) {
  Node& name = row.AddChild("Name");
  name.StretchToParent();
  name.SetPivot({0, 0.5f});
  name.SetSizeDelta({-(kMargin + rightInset), 0});
  name.SetAnchoredPosition({kMargin, 0});
  Label(name, 50, kInk, TextAnchor::MiddleLeft).SetWrap(true);
  Bind(name, key);
}

// A sliding switch at the row's right end.
Toggle& Switch(Node& row) {
  Node& track = row.AddChild("Switch");
  track.SetAnchors({1, 0.5f}, {1, 0.5f});
  track.SetPivot({1, 0.5f});
  track.SetSizeDelta({kSwitchWidth, 100});
  track.SetAnchoredPosition({-kMargin, 0});
  Image& trackImage = Rounded(track, 50, kSwitchOff);
  Node& knob = track.AddChild("Knob");
  knob.SetSizeDelta({84, 84});
  knob.SetAnchoredPosition({-32, 0});  // off; on is mirrored about the track's centre
  auto& knobImage = knob.AddComponent<Image>();
  knobImage.SetTexture(SettingsArt::Disc(84));
  knobImage.raycastTarget = false;
  auto& toggle = track.AddComponent<Toggle>();
  toggle.targetGraphic = &trackImage;
  auto& slide = track.AddComponent<SwitchToggle>();
  slide.uiHandleRectTransform = &knob;
  slide.backgroundActiveColor = kSwitchOn;
  return toggle;
}

// The language sheet over the whole of `layer`: a dimming background and the sliding sheet.
// Over a whole screen its buttons keep clear of the home indicator.
void BuildLanguageSheet(Node& layer, bool wholeScreen, SettingsScreen& screen) {
  Node& root = layer.AddChild("LanguageSheet");
  root.StretchToParent();
  const float bottomInset = wholeScreen ? root.AddComponent<SafeAreaLayout>().BottomBandHeight() : 0;
  auto& sheet = root.AddComponent<LanguageOptionPopup>();

  Node& dim = root.AddChild("Background");
  dim.StretchToParent();
  auto& dimImage = dim.AddComponent<Image>();
  dimImage.color = Color{0, 0, 0, 0};
  WeakRef<LanguageOptionPopup> sheetRef(&sheet);
  const auto close = [sheetRef] {
    if (LanguageOptionPopup* s = sheetRef.Get()) s->Close();
  };
  dim.AddComponent<Button>().onClick.AddListener(close);
  sheet.background = &dimImage;

  // A layer-sized rectangle that slides by its anchors, holding the sheet at its bottom.
  const Rect layerRect = layer.LocalRect();
  Node& popup = root.AddChild("Popup");
  popup.SetAnchors({0.5f, -0.5f}, {0.5f, -0.5f});
  popup.SetSizeDelta({layerRect.width, layerRect.height});
  sheet.popup = &popup;

  const int offered = std::max<int>(1, static_cast<int>(Tovrin::Platform::LocalizationSystem::Instance().AvailableLocales().size()) - 1);
  const float listHeight = offered * kLanguageButtonHeight + (offered - 1) * kLanguageSpacing;
  const float hidden = 60;  // the sheet's rounded bottom corners stay below the screen
  const float listTop = 190, closeTop = listTop + listHeight + 44, closeHeight = 140;
  const float height = closeTop + closeHeight + 64 + bottomInset + hidden;

  Node& body = popup.AddChild("Sheet");
  body.SetAnchors({0, 0}, {1, 0});
  body.SetPivot({0.5f, 0});
  body.SetSizeDelta({0, height});
  body.SetAnchoredPosition({0, -hidden});
  Rounded(body, 56, kSheet);  // also keeps taps on the sheet from reaching the background

  Node& title = Strip(body, "Title", 56, 100, kMargin);
  Label(title, 56, kInk, TextAnchor::MiddleCenter, true);
  Bind(title, "choose language");

  // The list keeps itself at the top of its holder (it resets its position when shown).
  Node& holder = Strip(body, "LanguagesHolder", listTop, listHeight, kMargin);
  Node& listNode = Strip(holder, "Languages", 0, listHeight, 0);
  auto& layout = listNode.AddComponent<VerticalLayoutGroup>();
  layout.spacing = kLanguageSpacing;
  layout.childControlWidth = true;
  layout.childControlHeight = true;
  layout.childForceExpandWidth = true;
  auto& list = listNode.AddComponent<LanguageOptionList>();
  list.selectedLanguageText = screen.languageName;
  list.sampleButton.height = kLanguageButtonHeight;
  list.sampleButton.fontSize = 50;
  list.sampleButton.background = kCard;
  list.sampleButton.labelColor = kInk;
  list.sampleButton.decorate = [close](Node& button) {
    button.AddComponent<AudioButtonListener>();
    button.GetComponent<Button>()->onClick.AddListener(close);  // a choice closes the sheet
  };
  list.topRoundTex = SettingsArt::RoundedTop(kRoundRadiusPixels);
  list.bottomRoundTex = SettingsArt::RoundedBottom(kRoundRadiusPixels);

  Node& closeRow = Strip(body, "Close", closeTop, closeHeight, kMargin);
  Image& closeImage = Rounded(closeRow, 70, kAccent);
  auto& closeButton = closeRow.AddComponent<Button>();
  closeButton.targetGraphic = &closeImage;
  closeButton.onClick.AddListener(close);
  closeRow.AddComponent<AudioButtonListener>();
  Node& closeLabel = closeRow.AddChild("Label");
  closeLabel.StretchToParent();
  Label(closeLabel, 52, Color::White(), TextAnchor::MiddleCenter, true);
  Bind(closeLabel, "close");

  screen.sheet = &sheet;
  screen.languages = &list;
  root.SetActive(false);
}

// A square-ish link tile: an icon over its name, the whole tile a button with the click sound.
// The name has room for two lines under the icon and keeps clear of the tile's rounded sides.
Node& LinkTile(Node& row, const char* name, TexturePtr icon, const char* key, LinkRow kind, float height,
               float fontSize) {
  Node& tile = row.AddChild(name);
  Image& card = Rounded(tile, kCardRadius, kCard);
  tile.AddComponent<Button>().targetGraphic = &card;
  tile.AddComponent<AudioButtonListener>();
  const float iconSide = height * 0.3f;
  const float iconTop = height * 0.08f;
  Node& glyph = tile.AddChild("Icon");
  glyph.SetAnchors({0.5f, 1}, {0.5f, 1});
  glyph.SetSizeDelta({iconSide, iconSide});
  glyph.SetAnchoredPosition({0, -iconTop - iconSide / 2});
  Icon(glyph, std::move(icon), kAccent);
  const float bottom = height * 0.05f;
  Node& label = tile.AddChild("Name");
  label.SetAnchors({0, 0}, {1, 0});
  label.SetPivot({0.5f, 0});
  label.SetSizeDelta({-2 * kTilePadding, height - iconTop - iconSide - bottom});
  label.SetAnchoredPosition({0, bottom});
  Label(label, fontSize, kInk, TextAnchor::MiddleCenter).SetWrap(true);
  label.AddComponent<LocalizedLabel>().SetEntry("Sharing", key);
  MakeLinkRow(tile, kind);
  return tile;
}

}  // namespace

SettingsScreen BuildSettingsScreen(Node& page, Node* overlay) {
  // Built switched off, so that every part wakes with its references already set.
  const bool wasActive = page.ActiveSelf();
  page.SetActive(false);
  SettingsScreen screen;
  const bool tablet = DeviceScreenTypeChecker::IsTablet();
  const float rowHeight = tablet ? kTabletRowHeight : kPhoneRowHeight;
  const float gap = tablet ? kTabletGap : kPhoneGap;
  const float top = tablet ? kTabletTop : kPhoneTop;
  page.AddComponent<Image>().color = kPage;
  screen.view = &page.AddComponent<SettingsView>();

  Node& title = Strip(page, "Title", tablet ? kTabletTitleTop : kPhoneTitleTop, 120, kMargin);
  Label(title, 72, kInk, TextAnchor::MiddleLeft, true);
  Bind(title, "settings");

  // Sound and auto-lock.
  Node& switches = Strip(page, "Switches", top, 2 * rowHeight, kMargin);
  Rounded(switches, kCardRadius, kCard);
  Node& sound = Strip(switches, "Sound", 0, rowHeight, 0);
  RowName(sound, "sound", kSwitchInset);
  screen.soundSwitch = &Switch(sound);
  sound.AddComponent<SoundEvent>();
  Node& divider = Strip(switches, "Divider", rowHeight - 1, 2, kMargin);
  divider.AddComponent<Image>().color = kLine;
  Node& autoLock = Strip(switches, "AutoLock", rowHeight, rowHeight, 0);
  RowName(autoLock, "auto lock", kSwitchInset);
  screen.autoLockSwitch = &Switch(autoLock);
  autoLock.AddComponent<AutoLockEvent>();

  // Language: the present one on the right; the row opens the sheet.
  Node& language = Strip(page, "Language", top + 2 * rowHeight + gap, rowHeight, kMargin);
  Image& languageCard = Rounded(language, kCardRadius, kCard);
  RowName(language, "language", 500);
  Node& chevron = language.AddChild("Chevron");
  chevron.SetAnchors({1, 0.5f}, {1, 0.5f});
  chevron.SetPivot({1, 0.5f});
  chevron.SetSizeDelta({56, 56});
  chevron.SetAnchoredPosition({-kMargin + 8, 0});
  auto& chevronImage = chevron.AddComponent<Image>();
  chevronImage.SetTexture(SettingsArt::Chevron(56));
  chevronImage.color = kMuted;
  chevronImage.raycastTarget = false;
  Node& present = language.AddChild("Selected");
  present.SetAnchors({0.45f, 0}, {1, 1});
  present.SetPivot({1, 0.5f});
  present.SetSizeDelta({-(kMargin + 76), 0});
  present.SetAnchoredPosition({-(kMargin + 76), 0});
  screen.languageName = &Label(present, 50, kMuted, TextAnchor::MiddleRight);
  auto& languageButton = language.AddComponent<Button>();
  languageButton.targetGraphic = &languageCard;
  language.AddComponent<AudioButtonListener>();
  screen.languageRow = &language;

  // Credits: opened by whoever puts the tab into a scene with a credits screen.
  Node& credits = Strip(page, "Credits", top + 3 * rowHeight + 2 * gap, rowHeight, kMargin);
  Image& creditsCard = Rounded(credits, kCardRadius, kCard);
  RowName(credits, "credits row", 120);
  credits.Find("Name")->GetComponent<LocalizedLabel>()->SetEntry("Menus", "credits row");  // the menus' table
  Node& creditsChevron = credits.AddChild("Chevron");
  creditsChevron.SetAnchors({1, 0.5f}, {1, 0.5f});
  creditsChevron.SetPivot({1, 0.5f});
  creditsChevron.SetSizeDelta({56, 56});
  creditsChevron.SetAnchoredPosition({-kMargin + 8, 0});
  auto& creditsChevronImage = creditsChevron.AddComponent<Image>();
  creditsChevronImage.SetTexture(SettingsArt::Chevron(56));
  creditsChevronImage.color = kMuted;
  creditsChevronImage.raycastTarget = false;
  credits.AddComponent<Button>().targetGraphic = &creditsCard;
  credits.AddComponent<AudioButtonListener>();
  screen.creditsRow = &credits;

  // The links: the tiles share the row; the other-games tile stays away on the first launch.
  const float tileHeight = tablet ? kTabletTileHeight : kPhoneTileHeight;
  const float tileFont = tablet ? kTabletTileFont : kPhoneTileFont;
  Node& links = Strip(page, "Links", top + 4 * rowHeight + 3 * gap, tileHeight, kMargin);
  auto& tiles = links.AddComponent<HorizontalLayoutGroup>();
  tiles.spacing = 24;
  tiles.childControlWidth = true;
  tiles.childControlHeight = true;
  tiles.childForceExpandWidth = true;
  tiles.childForceExpandHeight = true;
  LinkTile(links, "ShareApp", ServicesArt::Share(128), "share app row", LinkRow::ShareApp, tileHeight, tileFont);
  LinkTile(links, "Rate", MenuArt::Star(128), "rate row", LinkRow::Rate, tileHeight, tileFont);
  LinkTile(links, "Contact", ServicesArt::Mail(128), "contact row", LinkRow::Contact, tileHeight, tileFont);
  LinkTile(links, "OtherGames", ServicesArt::Gamepad(128), "other games row", LinkRow::OtherGames, tileHeight, tileFont);

  // The version, at the bottom.
  Node& version = page.AddChild("Version");
  version.SetAnchors({0, 0}, {1, 0});
  version.SetPivot({0.5f, 0});
  version.SetSizeDelta({-2 * kMargin, 80});
  version.SetAnchoredPosition({0, 60});
  Label(version, 38, kMuted, TextAnchor::MiddleCenter);
  Bind(version, "version");
  version.AddComponent<VersionText>();

  BuildLanguageSheet(overlay ? *overlay : page, overlay != nullptr, screen);
  screen.view->languageOptionList = screen.languages;
  WeakRef<LanguageOptionPopup> sheet(screen.sheet);
  languageButton.onClick.AddListener([sheet] {
    if (LanguageOptionPopup* s = sheet.Get()) s->Open();
  });
  page.SetActive(wasActive);
  return screen;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
