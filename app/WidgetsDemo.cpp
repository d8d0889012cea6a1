/*
 * Builds a demo page from top to bottom: language buttons, a sound switch, a name field with a
 * greeting, and a recycled strip of tiles. Labels are bound to keys in one text table; where a
 * text has a changing part, code sets the argument or variable and then refreshes the label. A
 * language button only sets the selected locale, and the label showing the current language hears
 * of it through the localization service's event. The strip's tiles come from a pool that creates
 * one only when none is free.
 */
#include "app/WidgetsDemo.h"
#include "app/SceneLabels.h"

#include "app/ProceduralArt.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RecyclingList.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/audio/AudioPlayer.h"
#include "platform/widgets/layout/LayoutGroup.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"

#include <cmath>
#include <string>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;
using Tovrin::Platform::LocalizationSystem;

namespace {
constexpr const char* kTable = "Widgets Demo";
constexpr int kTileCount = 300;

// The anchors are fractions of the parent and the zero size delta adds nothing to them: {0.05,
// 0.88} to {0.95, 0.97} covers 90% of the width and 9% of the height, whatever the screen.
Node& Block(Node& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
  Node& n = parent.AddChild(name);
  n.SetAnchors(anchorMin, anchorMax);
  n.SetSizeDelta({0, 0});
  return n;
}

Image& Fill(Node& n, Color color, const Sprite& shape) {
  auto& image = n.AddComponent<Image>();
  image.SetSprite(shape);
  image.type = Image::Type::Sliced;
  image.color = color;
  return image;
}

LocalizedLabel& Bind(Node& n, const char* key) {
  auto& label = n.AddComponent<LocalizedLabel>();
  label.SetEntry(kTable, key);
  return label;
}

// Walks the hue circle by 0.061 of a turn per tile, so colours come round after about 16 tiles.
// The hue is scaled to six sectors, and x is the channel rising or falling within one. Index 10
// gives h = 3.66 and x = 0.34, so sector 3 yields about (0.35, 0.52, 0.85). The final scaling
// keeps each channel between 0.35 and 0.85.
Color TileColor(int index) {
  float h = std::fmod(index * 0.061f, 1.0f) * 6;
  float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
  }
  return {0.35f + 0.5f * r, 0.35f + 0.5f * g, 0.35f + 0.5f * b, 1};
}

// Tiles for the strip: a pool of rounded squares with a number, bound to items by index.
class TileStrip : public Component, public IRecyclingRowSource, public IRecyclingDataSource {
 public:
  explicit TileStrip(Sprite shape) : shape_(std::move(shape)) {}

  // The index is ignored because any free tile will do; ProvideData sets what depends on the item.
  // A new tile gets its click listener here once and keeps it through reuse.
  Node& GetObject(int) override {
    if (!pool_.empty()) {
      Node* tile = pool_.back();
      pool_.pop_back();
      tile->SetActive(true);
      return *tile;
    }
    Node& tile = node().AddChild("Tile");
    Fill(tile, Color::White(), shape_);
    auto& button = tile.AddComponent<Button>();
    button.onClick.AddListener([&tile] {
      tile.SetLocalScale(0.8f);
      Tweens::Scale(tile, 1.0f, 0.25f)->SetEase(Ease::OutBack);
    });
    Node& number = tile.AddChild("Number");
    number.StretchToParent();
    Label(number, 44, Color::White(), TextAnchor::MiddleCenter, true);
    return tile;
  }
  // The tile goes back under this component's node, out of the list's content, and waits inactive
  // until GetObject hands it out again.
  void ReturnObject(Node& tile) override {
    tile.SetActive(false);
    tile.SetParent(node(), false);
    pool_.push_back(&tile);
  }
  // Must set everything that differs between items, since a reused tile still carries its last
  // one's look. Item 0 is named "Tile 0" but shows 1.
  void ProvideData(Node& tile, int index) override {
    tile.SetName("Tile " + std::to_string(index));
    tile.GetComponent<Image>()->color = TileColor(index);
    tile.Find("Number")->GetComponent<Text>()->SetText(std::to_string(index + 1));
  }

 private:
  Sprite shape_;
  std::vector<Node*> pool_;
};

// A sliding on/off switch: the knob glides to the side, the track changes colour.
void BuildSwitch(Node& row, const Sprite& pill, const Sprite& dot) {
  Node& track = row.AddChild("Switch");
  track.SetAnchors({1, 0.5f}, {1, 0.5f});
  track.SetPivot({1, 0.5f});
  track.SetSizeDelta({170, 90});
  Color off = Color::FromHex("#5B6275"), on = Color::FromHex("#27AE60");
  Image& trackImage = Fill(track, off, pill);
  Node& knob = track.AddChild("Knob");
  knob.SetSizeDelta({74, 74});
  // The knob rests 40 either side of the centre: 40 plus half its width, 37, reaches 77 of the
  // track's half width of 85. That leaves a gap of 8, the same as above and below it.
  knob.SetAnchoredPosition({-40, 0});
  Fill(knob, Color::White(), dot).raycastTarget = false;
  auto& toggle = track.AddComponent<Toggle>();
  auto show = [&knob, &trackImage, off, on](bool isOn) {
    // Stops tweens still running from the previous flip, so that two quick taps don't leave
    // opposite moves pulling on the same knob and colour.
    Tweens::Kill(&knob);
    Tweens::Kill(&trackImage);
    Tweens::AnchorPosX(knob, isOn ? 40.0f : -40.0f, 0.3f)->SetEase(Ease::InOutBack);
    Tweens::Colour(trackImage, isOn ? on : off, 0.5f);
    AudioPlayer::SetMasterMute(!isOn);
  };
  toggle.onValueChanged.AddListener(show);
  // Setting the state without notifying skips `show`, so nothing animates and the mute isn't
  // touched. The knob and track colour must therefore be put in the "on" position by hand.
  toggle.SetIsOnWithoutNotify(true);
  knob.SetAnchoredPosition({40, 0});
  trackImage.color = on;
}

// Shows the selected language's native name in a bound label, following changes.
class CurrentLanguage : public Component {
 protected:
  // Subscribes for later changes and also asks for the current locale, since the event alone would
  // leave the label unfilled until the first change. The locale may be null, and then the text
  // stays as it is.
  void OnEnable() override {
    auto& localization = LocalizationSystem::Instance();
    listener_ = localization.selectedLocaleChanged.AddListener([this](const Tovrin::Platform::Locale& l) { Show(l); });
    localization.WhenSelectedLocaleKnown([this](const Tovrin::Platform::Locale* l) {
      if (l) Show(*l);
    });
  }
  void OnDisable() override {
    // The service may already be gone at shutdown, so it is looked up without assuming that it is
    // installed.
    if (auto* localization = LocalizationSystem::InstalledOrNull())
      localization->selectedLocaleChanged.RemoveListener(listener_);
  }

 private:
  void Show(const Tovrin::Platform::Locale& l) {
    auto* label = node().GetComponent<LocalizedLabel>();
    if (!label) return;
    label->stringReference.SetArguments(l.nativeName);
    label->RefreshString();
  }
  int listener_ = 0;
};

}  // namespace

void BuildWidgetsDemo(Node& parent) {
  // Each radius is half the height of its shape, 45 for the 90-high track and 37 for the 74-high
  // knob, which makes the track's ends and the knob round.
  Sprite card = ProceduralArt::RoundedRect(40);
  Sprite pill = ProceduralArt::RoundedRect(45);
  Sprite dot = ProceduralArt::RoundedRect(37);
  Color ink = Color::FromHex("#F5F6FA"), muted = Color::FromHex("#AEB4C6");

  Node& demo = parent.AddChild("WidgetsDemo");
  demo.StretchToParent();
  Fill(demo, Color::FromHex("#2A3142"), card).raycastTarget = false;

  Node& title = Block(demo, "Title", {0.05f, 0.88f}, {0.95f, 0.97f});
  Label(title, 64, ink, TextAnchor::MiddleLeft, true);
  Bind(title, "title");

  // Language: one button per language, in the service's order, with its native name.
  Node& languages = Block(demo, "Languages", {0.05f, 0.77f}, {0.95f, 0.86f});
  auto& row = languages.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 24;
  row.childControlWidth = true;
  row.childControlHeight = true;
  row.childForceExpandWidth = true;
  row.childForceExpandHeight = true;
  auto& localization = LocalizationSystem::Instance();
  for (const auto& locale : localization.AvailableLocales()) {
    Node& b = languages.AddChild(locale.nativeName);
    Fill(b, Color::FromHex("#3D4A66"), card);
    // The listener runs long after this loop, so it holds its own copy of the code.
    std::string code = locale.code;
    b.AddComponent<Button>().onClick.AddListener([code] { LocalizationSystem::Instance().SetSelectedLocale(code); });
    Node& name = b.AddChild("Name");
    name.StretchToParent();
    Label(name, 44, ink, TextAnchor::MiddleCenter).SetText(locale.nativeName);
  }
  Node& current = Block(demo, "CurrentLanguage", {0.05f, 0.71f}, {0.95f, 0.76f});
  Label(current, 38, muted, TextAnchor::MiddleLeft);
  Bind(current, "language");
  // Added after the label is bound, because Show looks for a LocalizedLabel on this node and does
  // nothing without one.
  current.AddComponent<CurrentLanguage>();

  // Sound switch.
  Node& sound = Block(demo, "Sound", {0.05f, 0.6f}, {0.95f, 0.69f});
  Node& soundName = Block(sound, "Name", {0, 0}, {0.7f, 1});
  Label(soundName, 48, ink, TextAnchor::MiddleLeft);
  Bind(soundName, "sound");
  BuildSwitch(sound, pill, dot);

  // Name input and the greeting it fills in.
  Node& field = Block(demo, "NameInput", {0.05f, 0.48f}, {0.95f, 0.58f});
  Fill(field, Color::FromHex("#F5F6FA"), card);
  Node& typed = Block(field, "Text", {0, 0}, {1, 1});
  // Takes 60 off the full width, 30 at each side; the hint gets the same inset so it lines up with
  // the typed text.
  typed.SetSizeDelta({-60, 0});
  Node& hint = Block(field, "Placeholder", {0, 0}, {1, 1});
  hint.SetSizeDelta({-60, 0});
  auto& input = field.AddComponent<TextInput>();
  input.textComponent = &Label(typed, 46, Color::FromHex("#1F2430"), TextAnchor::MiddleLeft);
  input.placeholder = &Label(hint, 46, Color::FromHex("#8A90A0"), TextAnchor::MiddleLeft);
  Bind(hint, "name hint");
  input.characterLimit = 20;
  Node& greeting = Block(demo, "Greeting", {0.05f, 0.4f}, {0.95f, 0.47f});
  Label(greeting, 44, ink, TextAnchor::MiddleLeft);
  auto& greetingLabel = Bind(greeting, "greeting");
  greetingLabel.stringReference.SetVariable("name", std::string("…"));
  greetingLabel.RefreshString();
  // Runs when editing ends, so the greeting doesn't follow each keystroke. Clearing the field
  // brings the "…" back.
  input.onEndEdit.AddListener([&greetingLabel](const std::string& name) {
    greetingLabel.stringReference.SetVariable("name", name.empty() ? std::string("…") : name);
    greetingLabel.RefreshString();
  });

  // The strip: a few hundred tiles, only those in view exist.
  Node& strip = Block(demo, "Tiles", {0, 0.16f}, {1, 0.34f});
  strip.AddComponent<Image>().color = Color::FromHex("#232938");
  strip.AddComponent<RectMask2D>();
  Node& pool = strip.AddChild("Pool");
  // The pool's node stays inactive, so tiles parked under it are not drawn.
  pool.SetActive(false);
  auto& tiles = pool.AddComponent<TileStrip>(card);
  Node& content = strip.AddChild("Content");
  auto& list = strip.AddComponent<RecyclingList>();
  list.content = &content;
  list.horizontal = true;
  list.vertical = false;
  list.cellSize = {170, 170};
  list.spacing = {24, 24};
  list.padding = {30, 30, 24, 24};
  // Two tiles to a line make 150 lines of the 300 tiles, each line taking 170 + 24 = 194 units of
  // scrolling.
  list.rowsPerLine = 2;
  list.margin = 100;
  list.rowSource = &tiles;
  list.dataSource = &tiles;
  // The content, the cell sizes and both sources are set before this, as filling the list needs
  // them to ask for tiles and bind them.
  list.SetTotalCount(kTileCount);
  list.RefillCells(0);

  Node& count = Block(demo, "TileCount", {0.05f, 0.03f}, {0.95f, 0.1f});
  Label(count, 38, muted, TextAnchor::MiddleLeft);
  auto& countLabel = Bind(count, "tiles");
  // The count comes from the same constant as the list, so the text and the strip agree.
  countLabel.stringReference.SetArguments(kTileCount);
  countLabel.RefreshString();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
