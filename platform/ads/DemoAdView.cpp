/*
 * Builds the full-screen demo advertisement and runs its countdown. Create lays out the whole node
 * tree once, with the close and skip buttons hidden, and hands the parts that change to the
 * DemoAdView component. Update then advances the clock, and Refresh turns the elapsed time into
 * labels, the progress bar and button visibility. The view only reports through onCountdownEnded,
 * onClosed and onSkipped; removing it from the screen is left to whoever set those hooks.
 */
#include "platform/ads/DemoAdView.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"

namespace Tovrin::Platform {

using namespace Tovrin::Engine;

namespace {

constexpr const char* kTable = "Demo Ad Network";
const Color kBackdrop = Color::FromHex("#101828");
const Color kBadge = Color::FromHex("#FCA311");
const Color kInk = Color::FromHex("#14213D");

// The English text must arrive ready to display: the arguments are applied to the table's entry
// only, not to the fallback.
std::string Localized(std::string_view key, const std::string& english, const FormatArguments& arguments = {}) {
  auto& localization = LocalizationSystem::Instance();
  if (!localization.HasEntry(kTable, key)) return english;
  return localization.GetLocalizedString(kTable, key, arguments);
}

// A tall two-colour gradient, so the ad never looks like a screen of the game.
TexturePtr Gradient() {
  PixelBuffer px(2, 64);
  const Rgba32 bottom{58, 12, 163, 255}, top{247, 37, 133, 255};
  for (int y = 0; y < px.height; ++y) {
    float t = y / static_cast<float>(px.height - 1);
    // The bytes are widened to int before subtracting, so a falling channel works too. At row 21 t
    // is 1/3, which takes red from 58 to 121 and blue from 163 down to 153.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    for (int x = 0; x < px.width; ++x) px.At(x, y) = {mix(bottom.r, top.r), mix(bottom.g, top.g), mix(bottom.b, top.b), 255};
  }
  return Texture::FromPixels(std::move(px));
}

Node& Panel(Node& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Color color) {
  Node& n = parent.AddChild(name);
  n.SetAnchors(anchorMin, anchorMax);
  n.SetSizeDelta(size);
  n.AddComponent<Image>().color = color;
  return n;
}

Text& Label(Node& parent, const std::string& name, const std::string& text, float size, Color color, bool bold) {
  Node& n = parent.AddChild(name);
  n.StretchToParent();
  auto& label = n.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetBold(bold);
  label.color = color;
  // Labels let touches through, so a press on a button's text reaches the button behind it.
  label.raycastTarget = false;
  return label;
}

// The screen's top safe-area inset in layout units (device pixels over the canvas scale).
float TopInsetUnits() {
  const EngineCore* engine = EngineCore::CurrentOrNull();
  // Without an engine or a positive scale there is nothing to divide by, so no inset is applied.
  // Otherwise 120 device pixels at a scale of 1.5 give 80 units, which puts the badge at -140
  // instead of -60.
  if (!engine || engine->CanvasScale() <= 0) return 0;
  return static_cast<float>(std::max(engine->Device().safeTop, 0)) / engine->CanvasScale();
}

}  // namespace

DemoAdView& DemoAdView::Create(Node& root, const Content& content) {
  Node& view = root.AddChild("DemoAd");
  view.StretchToParent();
  view.AddComponent<Image>().color = kBackdrop;  // takes every touch meant for the game beneath

  // The corner controls keep clear of a notch or camera cut-out, as a real ad's close button does.
  const float top = TopInsetUnits();
  Node& badge = Panel(view, "Badge", {0, 1}, {0, 1}, {300, 90}, kBadge);
  badge.SetPivot({0, 1});
  badge.SetAnchoredPosition({40, -60 - top});
  auto& badgeText = Label(badge, "Text", Localized("badge", "Demo ad"), 44, kInk, true);
  badgeText.SetWrap(false);
  // Wrapping is off, so the preferred width is that of a single line. A text 180 wide gives a
  // badge of 240, while one 100 wide gets the minimum of 200.
  badge.SetSizeDelta({std::max(200.0f, badgeText.PreferredWidth() + 60), 90});  // as wide as its language needs

  Node& card = view.AddChild("Card");
  card.SetAnchors({0.06f, 0.28f}, {0.94f, 0.82f});
  card.SetSizeDelta({0, 0});
  card.AddComponent<RawImage>().SetTexture(Gradient());
  Node& title = card.AddChild("Title");
  title.SetAnchors({0.05f, 0.64f}, {0.95f, 0.94f});
  title.SetSizeDelta({0, 0});
  Label(title, "Text", Localized("title", "DEMO ADVERTISEMENT"), 72, Color::White(), true);
  Node& body = card.AddChild("Body");
  body.SetAnchors({0.08f, 0.28f}, {0.92f, 0.62f});
  body.SetSizeDelta({0, 0});
  Label(body, "Text",
        Localized("body", "A stand-in for a real advertisement, shown by the desktop demo ad network. No ad network is contacted."),
        44, Color::White(), false);
  Node& unit = card.AddChild("Unit");
  unit.SetAnchors({0.05f, 0.04f}, {0.95f, 0.24f});
  unit.SetSizeDelta({0, 0});
  std::string unitLine = content.formatName + "\n" + content.adUnitId;
  if (content.testUnit) unitLine += " (" + Localized("testUnit", "test unit") + ")";
  Label(unit, "Text", unitLine, 32, Color{1, 1, 1, 0.85f}, false);

  Node& timer = Panel(view, "Timer", {1, 1}, {1, 1}, {150, 150}, Color{1, 1, 1, 0.12f});
  timer.SetPivot({1, 1});
  timer.SetAnchoredPosition({-40, -40 - top});
  timer.GetComponent<Image>()->raycastTarget = false;
  auto& countdown = Label(timer, "Text", "", 72, Color::White(), true);

  // Takes the same corner and size as the timer. The two are never meant to be seen together:
  // Refresh hides the timer when it shows this button.
  Node& close = Panel(view, "Close", {1, 1}, {1, 1}, {150, 150}, Color{1, 1, 1, 0.9f});
  close.SetPivot({1, 1});
  close.SetAnchoredPosition({-40, -40 - top});
  Label(close, "Text", "\u00D7", 110, kInk, true);
  close.SetActive(false);

  Node& status = view.AddChild("Status");
  status.SetAnchors({0.08f, 0.2f}, {0.92f, 0.26f});
  status.SetSizeDelta({0, 0});
  auto& statusText = Label(status, "Text", "", 48, Color::White(), true);

  Node& track = Panel(view, "Progress", {0.1f, 0.18f}, {0.9f, 0.18f}, {0, 28}, Color{1, 1, 1, 0.2f});
  track.GetComponent<Image>()->raycastTarget = false;
  Node& fill = track.AddChild("Fill");
  fill.StretchToParent();
  auto& fillImage = fill.AddComponent<Image>();
  fillImage.type = Image::Type::Filled;
  fillImage.fillMethod = Image::FillMethod::Horizontal;
  // Refresh moves this from 0 to 1 as the countdown runs, which fills the bar horizontally.
  fillImage.fillAmount = 0;
  fillImage.color = kBadge;
  fillImage.raycastTarget = false;

  // Stays null when the settings allow no skipping, so later uses have to test it.
  Node* skip = nullptr;
  if (content.skipSeconds >= 0) {
    skip = &Panel(view, "Skip", {0.5f, 0.08f}, {0.5f, 0.08f}, {640, 120}, Color{1, 1, 1, 0.15f});
    Label(*skip, "Text", Localized("skip", "Skip (no reward)"), 44, Color::White(), false);
    skip->SetActive(false);
  }

  auto& self = view.AddComponent<DemoAdView>();
  self.m_content = content;
  self.m_secondsLeft = std::max(0.0f, content.showSeconds);
  self.m_countdown = &countdown;
  self.m_status = &statusText;
  self.m_progress = &fillImage;
  self.m_closeButton = &close;
  self.m_skipButton = skip;
  self.m_timer = &timer;
  // The listeners look the view up at the moment of the click, so one that outlives the view does
  // nothing.
  WeakRef<DemoAdView> ref(&self);
  close.AddComponent<Button>().onClick.AddListener([ref] {
    if (DemoAdView* v = ref.Get(); v && v->onClosed) v->onClosed();
  });
  if (skip) {
    skip->AddComponent<Button>().onClick.AddListener([ref] {
      // A skip counts only before the countdown ends; after that the reward is due and the close
      // button takes over.
      if (DemoAdView* v = ref.Get(); v && !v->m_ended && v->onSkipped) v->onSkipped();
    });
  }
  // Sets the bar and buttons to their starting state, since Update has not run yet.
  self.Refresh();
  return self;
}

void DemoAdView::Update() {
  if (m_ended) return;
  // Unscaled time keeps the countdown at its real length whatever time scale the game sets.
  m_elapsed += Time::UnscaledDeltaTime();
  m_secondsLeft = std::max(0.0f, m_content.showSeconds - m_elapsed);
  if (m_secondsLeft <= 0) {
    // Set before Refresh, which needs it to swap the timer for the close button and to show the
    // final text. It also makes later updates return early, so the end is reported once. With a
    // show time of 0 this happens on the first Update.
    m_ended = true;
    Refresh();
    if (onCountdownEnded) onCountdownEnded();
    return;
  }
  Refresh();
}

void DemoAdView::Refresh() {
  // Rounded up, so 4.2 seconds left reads 5 and the label reaches 0 only when the time is really
  // over.
  int second = static_cast<int>(std::ceil(m_secondsLeft));
  float total = m_content.showSeconds;
  // A show time of 0 counts as a full bar, which avoids dividing by zero. With 5 seconds in total,
  // 2 elapsed fill 0.4 of it.
  m_progress->fillAmount = total > 0 ? std::clamp(m_elapsed / total, 0.0f, 1.0f) : 1.0f;
  // The button appears once the skip time is reached and goes when the countdown ends. With a skip
  // time of 10 and a show time of 5 it is never shown.
  if (m_skipButton) m_skipButton->SetActive(!m_ended && m_elapsed >= m_content.skipSeconds);
  if (m_ended) {
    m_progress->fillAmount = 1;
    m_timer->SetActive(false);
    m_closeButton->SetActive(true);
  }
  // The end must get past this check, because the status text changes then even if the number does
  // not.
  if (second == m_shownSecond && !m_ended) return;  // labels change once a second
  m_shownSecond = second;
  m_countdown->SetText(std::to_string(second));
  FormatArguments seconds;
  // Passed by position for the localized entry; the English fallback already has the number
  // formatted in.
  seconds.positional.push_back(static_cast<long long>(second));
  m_status->SetText(m_ended ? Localized("rewardEarned", "Reward earned. You can close the ad.")
                            : Localized("rewardIn", fmt::format("Reward in {} s", second), seconds));
}

}  // namespace Tovrin::Platform
