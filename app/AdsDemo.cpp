/*
 * Builds a panel for trying the ads by hand: a status text, two buttons that show an ad and one
 * that starts loads. The buttons' callbacks write to a shared tally, and the status component
 * polls that tally and the placements in its Update, so nothing has to notify the label. The owner
 * is looked up at each use instead of being kept, and the panel still works, showing no placement,
 * when there is none.
 */
#include "app/AdsDemo.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/AdmobManager.h"
#include "ads/RewardedAdPlacement.h"
#include "ads/RewardedInterstitialAdPlacement.h"
#include "app/ProceduralArt.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::Admob::AdmobManager;
using Tovrin::Admob::RewardedAdPlacement;
using Tovrin::Admob::RewardedFormatPlacement;
using Tovrin::Admob::RewardedInterstitialAdPlacement;

namespace {

struct Tally {
  int rewards = 0;
  int continues = 0;
  std::string last = "nothing shown yet";
};

std::string Describe(const char* name, const RewardedFormatPlacement* placement) {
  if (!placement) return fmt::format("{}: no placement", name);
  // The order of the tests matters: during the delay before a show the ad is still available, so
  // showing must be tested before ready. What is left reads as waiting, such as the pause before a
  // first load or a retry, or a loaded ad while the device is offline.
  std::string state = placement->IsShowing()                         ? "showing"
                      : placement->IsAdAvailable()                   ? "ready"
                      : placement->IsRequestedAndWaitingForResponse() ? "loading"
                                                                      : "waiting";
  if (placement->RequestFailedContinousCount() > 0)
    state += fmt::format(", {} failed in a row", placement->RequestFailedContinousCount());
  return fmt::format("{}: {}", name, state);
}

// Refreshes the state lines; a label is rasterised again only when its text changes.
class AdsDemoStatus : public Component {
 public:
  Text* label = nullptr;
  // Shared with the button callbacks, which may still be held by a running show request.
  std::shared_ptr<Tally> tally;

 protected:
  void Update() override {
    auto* owner = AdmobManager::Instance();
    auto* network = Tovrin::Platform::DemoAdNetwork::Installed();
    std::string text = fmt::format(
        "Network: {}\n{}\n{}\nRewards earned: {}  Requests over: {}\nLast: {}",
        network ? "demo, " + Tovrin::Platform::DemoAdSettings::Describe(network->Settings()) : std::string("none (ads off)"),
        Describe("Rewarded", owner ? owner->GetAdPlacement<RewardedAdPlacement>() : nullptr),
        Describe("Rewarded interstitial", owner ? owner->GetAdPlacement<RewardedInterstitialAdPlacement>() : nullptr),
        tally->rewards, tally->continues, tally->last);
    if (text != label->text()) label->SetText(std::move(text));
  }
};

// Text ignores raycasts, so a caption that covers its button does not take the button's clicks.
Text& Label(Node& parent, const std::string& text, float size, Color color) {
  auto& label = parent.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.color = color;
  label.raycastTarget = false;
  return label;
}

void AddButton(Node& parent, const char* name, const std::string& text, float y, Color color, const Sprite& shape,
               std::function<void()> onClick) {
  Node& n = parent.AddChild(name);
  // Both anchors are the same point, so the size delta is the button's whole size; y is a fraction
  // of the parent's height.
  n.SetAnchors({0.5f, y}, {0.5f, y});
  n.SetSizeDelta({820, 130});
  auto& image = n.AddComponent<Image>();
  image.SetSprite(shape);
  image.type = Image::Type::Sliced;
  image.color = color;
  n.AddComponent<Button>().onClick.AddListener(std::move(onClick));
  Node& caption = n.AddChild("Label");
  caption.StretchToParent();
  Label(caption, text, 44, Color::White()).SetBold(true);
}

}  // namespace

void BuildAdsDemo(Node& parent) {
  Sprite rounded = ProceduralArt::RoundedRect(40);
  Node& demo = parent.AddChild("AdsDemo");
  demo.StretchToParent();
  demo.AddComponent<Image>().color = Color::FromHex("#1B2A3A");

  Node& title = demo.AddChild("Title");
  // Here the anchors span an area and the zero size delta adds nothing to it: the title takes the
  // band from 86% to 96% of the height.
  title.SetAnchors({0, 0.86f}, {1, 0.96f});
  title.SetSizeDelta({0, 0});
  Label(title, "Ads", 72, Color::White()).SetBold(true);

  auto tally = std::make_shared<Tally>();
  Node& status = demo.AddChild("Status");
  status.SetAnchors({0.06f, 0.6f}, {0.94f, 0.85f});
  status.SetSizeDelta({0, 0});
  auto& statusLabel = Label(status, "", 38, Color::FromHex("#D6E4F0"));
  statusLabel.SetAlignment(TextAnchor::MiddleLeft);
  auto& updater = status.AddComponent<AdsDemoStatus>();
  // Update uses label and tally without a null check, so both must be set before its first run.
  updater.label = &statusLabel;
  updater.tally = tally;

  // Makes the reward and continue callbacks for one press. The reward count is copied at the
  // press: if it was 2 and a reward makes it 3, the continue callback leaves "reward earned" in
  // place; if it is still 2, it reports that no reward came. This relies on the placement running
  // the reward before the continue callback. what is kept as a bare pointer, so pass string
  // literals.
  auto request = [tally](const char* what) {
    return std::make_pair(
        [tally, what] {
          ++tally->rewards;
          tally->last = fmt::format("{}: reward earned", what);
        },
        [tally, what, rewardsBefore = tally->rewards] {
          // Refused requests count too: a second press while the same placement is showing
          // continues at once without an ad.
          ++tally->continues;
          if (tally->rewards == rewardsBefore) tally->last = fmt::format("{}: continued without a reward", what);
        });
  };
  AddButton(demo, "WatchRewarded", "Watch a rewarded ad", 0.48f, Color::FromHex("#2A9D8F"), rounded, [request] {
    auto* owner = AdmobManager::Instance();
    auto* placement = owner ? owner->GetAdPlacement<RewardedAdPlacement>() : nullptr;
    // Without a placement the press leaves the tally untouched, since no callbacks are made.
    if (!placement) return;
    auto [earned, done] = request("rewarded");
    placement->ShowAd(earned, done, 1.0f);
  });
  AddButton(demo, "WatchInterstitial", "Watch a rewarded interstitial", 0.38f, Color::FromHex("#3F7CAC"), rounded,
            [request] {
              auto* owner = AdmobManager::Instance();
              auto* placement = owner ? owner->GetAdPlacement<RewardedInterstitialAdPlacement>() : nullptr;
              if (!placement) return;
              auto [earned, done] = request("rewarded interstitial");
              placement->ShowAd(earned, done);
            });
  AddButton(demo, "LoadNow", "Load both now", 0.25f, Color::FromHex("#6C757D"), rounded, [] {
    auto* owner = AdmobManager::Instance();
    if (!owner) return;
    // The casts give both list entries one pointer type. RequestAndLoad destroys the held ad
    // first, so a placement that is showing or has an ad ready is passed over, as is one whose
    // load is still running.
    for (RewardedFormatPlacement* p : {static_cast<RewardedFormatPlacement*>(owner->GetAdPlacement<RewardedAdPlacement>()),
                                       static_cast<RewardedFormatPlacement*>(owner->GetAdPlacement<RewardedInterstitialAdPlacement>())})
      if (p && !p->IsRequestedAndWaitingForResponse() && !p->IsAdAvailable() && !p->IsShowing()) p->RequestAndLoad();
  });
  Node& hint = demo.AddChild("Hint");
  hint.SetAnchors({0.06f, 0.06f}, {0.94f, 0.18f});
  hint.SetSizeDelta({0, 0});
  // The 20 s and 30 s are written out here; they match each placement's kDefaultFirstRequestDelay
  // and must be changed along with it.
  Label(hint, "First loads come 20 s (rewarded) and 30 s (interstitial) after start. Settings: --ads or QUIRRA_ADS.",
        34, Color::FromHex("#8FA3B8"));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
