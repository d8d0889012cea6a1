#include "app/SandboxHintOffer.h"

#include <string>

#include "ads/AdmobManager.h"
#include "ads/RewardedInterstitialAdPlacement.h"
#include "game/board/GameplaceController.h"
#include "game/board/IAdsOwner.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "shell/EventDispatcher.h"
#include "shell/audio/AudioManager.h"
#include "shell/language/LocalizedManager.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/LoadingRollingEffect.h"
#include "shell/popups/NormalPopup.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::Admob::AdmobManager;
using Tovrin::Admob::IAdmobManager;
using Tovrin::Admob::RewardedInterstitialAdPlacement;

namespace {

constexpr const char* kTable = "Hint Offer";
const Color kPanel = Color::FromHex("#FAF7F0");
const Color kInk = Color::FromHex("#2D3142");
const Color kAccent = Color::FromHex("#EF8354");

RewardedInterstitialAdPlacement* InterstitialPlacement() {
  IAdmobManager* owner = AdmobManager::Instance();
  return owner ? owner->GetAdPlacement<RewardedInterstitialAdPlacement>() : nullptr;
}

// The board's question "can a rewarded-interstitial ad be shown now", asked of the ads owner.
class AdmobAdsOwner : public Component, public IAdsOwner {
 public:
  bool IsRewardedInterstitialAvailable() override {
    auto* placement = InterstitialPlacement();
    return placement && placement->IsAdAvailable();
  }
};

// Counts down from `counter` to 0, a second each, then asks for the ad; 4 hints when it is watched.
class HintOfferPopup : public NormalPopup {
 public:
  int counter = 5;
  int hint = 4;
  LocalizedLabel* titleText = nullptr;
  LocalizedLabel* introText = nullptr;
  LocalizedLabel* videoStartInText = nullptr;
  Text* addText = nullptr;
  Button* noThanksButton = nullptr;

  void SetPercent(int percent) {
    titleText->stringReference.SetVariable("percent", percent);
    titleText->RefreshString();
  }

 protected:
  void Awake() override {
    WeakRef<HintOfferPopup> self(this);
    noThanksButton->onClick.AddListener([self] {
      if (auto* popup = self.Get()) popup->Close();
    });
  }
  void OnEnable() override {
    StartRoutine(Countdown());
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Ding);
  }

 private:
  Routine Countdown() {
    addText->SetText("x" + std::to_string(hint));
    introText->stringReference.SetVariable("hint", hint);
    introText->RefreshString();
    for (int i = counter; i >= 0; --i) {
      videoStartInText->stringReference.SetVariable("counter", i);
      videoStartInText->RefreshString();
      co_await Seconds{1};
    }
    auto* placement = InterstitialPlacement();
    WeakRef<HintOfferPopup> self(this);
    auto close = [self] {
      if (auto* popup = self.Get()) popup->Close();
    };
    if (!placement) {
      close();
      co_return;
    }
    const int granted = hint;
    placement->ShowAd([granted] { GrantHints(granted); }, close);
  }

  static void GrantHints(int granted) {
    AppSaveData& app = SaveSystem::App();
    app.Hint += granted;
    SaveSystem::SaveApp();
    EventDispatcher::PostEvent(EventID::OnHintUpdated, app.Hint);
    if (LocalizedManager* texts = LocalizedManager::Instance())
      Toast::Show(texts->ReceiveHintSuccess().GetLocalizedString(granted), 2.5f, false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Ding);
    Tovrin::Log::Info("sandbox: the mid-game offer's ad granted {} hints ({} now)", granted, app.Hint);
  }
};

Node& Area(Node& parent, const char* name, Vec2 min, Vec2 max) {
  Node& n = parent.AddChild(name);
  n.SetAnchors(min, max);
  n.SetSizeDelta({0, 0});
  return n;
}

Text& Label(Node& n, float size, Color color, bool bold) {
  auto& text = n.AddComponent<Text>();
  text.SetFontSize(size);
  text.SetBold(bold);
  text.color = color;
  text.raycastTarget = false;
  return text;
}

Image& Rounded(Node& n, int radius, Color color) {
  auto& image = n.AddComponent<Image>();
  image.SetSprite(RoundedImage::RoundedSprite(radius));
  image.type = Image::Type::Sliced;
  image.color = color;
  return image;
}

LocalizedLabel& Bound(Node& n, const char* key, float size, Color color, bool bold) {
  Label(n, size, color, bold);
  auto& label = n.AddComponent<LocalizedLabel>();
  label.SetEntry(kTable, key);
  return label;
}

HintOfferPopup& BuildOffer(Node& screen) {
  Node& root = screen.AddChild("HintOffer");
  root.StretchToParent();
  root.SetActive(false);
  root.AddComponent<Image>().color = Color{0, 0, 0, 0.6f};  // takes the touches meant for the board
  Node& panel = root.AddChild("Panel");
  panel.SetSizeDelta({900, 980});
  Rounded(panel, 48, kPanel);

  auto& popup = root.AddComponent<HintOfferPopup>();
  popup.panel = &panel;
  popup.titleText = &Bound(Area(panel, "Title", {0.06f, 0.8f}, {0.94f, 0.95f}), "title", 60, kInk, true);
  popup.introText = &Bound(Area(panel, "Intro", {0.08f, 0.6f}, {0.92f, 0.8f}), "intro", 42, kInk, false);
  popup.addText = &Label(Area(panel, "Reward", {0.1f, 0.4f}, {0.9f, 0.6f}), 130, kAccent, true);
  popup.videoStartInText = &Bound(Area(panel, "VideoStartsIn", {0.08f, 0.28f}, {0.92f, 0.4f}), "videoStartsIn", 40,
                                  Color::FromHex("#4F5D75"), false);
  Node& noThanks = panel.AddChild("NoThanks");
  noThanks.SetAnchors({0.5f, 0.13f}, {0.5f, 0.13f});
  noThanks.SetSizeDelta({560, 130});
  auto& buttonImage = Rounded(noThanks, 40, Color::FromHex("#B0B7C3"));
  Node& caption = noThanks.AddChild("Label");
  caption.StretchToParent();
  Bound(caption, "noThanks", 44, Color::White(), true);
  popup.noThanksButton = &noThanks.AddComponent<Button>();
  popup.noThanksButton->targetGraphic = &buttonImage;
  return popup;
}

// The veil under which the ad is requested (found by the ads owner's placements).
void BuildLoadingOverlay(Node& screen) {
  if (LoadingPopup::Instance()) return;
  Node& veil = screen.AddChild("Loading");
  veil.StretchToParent();
  veil.AddComponent<Image>().color = Color{0.05f, 0.06f, 0.1f, 0.7f};
  Node& spinner = veil.AddChild("Indicator");
  spinner.SetSizeDelta({140, 140});
  Rounded(spinner, 30, kAccent).raycastTarget = false;
  spinner.AddComponent<LoadingRollingEffect>().rolling = &spinner;
  veil.AddComponent<LoadingPopup>();
  veil.SetActive(false);
}

}  // namespace

void WireMidGameOffer(Node& screen, GameplaceController& controller) {
  controller.adsOwner = &screen.AddComponent<AdmobAdsOwner>();
  if (!LocalizedManager::Instance()) screen.AddComponent<LocalizedManager>().BindGameTexts();  // the reward's toast
  HintOfferPopup& offer = BuildOffer(screen);
  BuildLoadingOverlay(screen);
  // Toasts stay in front: the reward's toast shows while the offer closes.
  if (Node* toast = screen.Find("Toast")) toast->SetAsLastSibling();
  WeakRef<HintOfferPopup> ref(&offer);
  controller.openHintOffer = [ref](int percent) {
    HintOfferPopup* popup = ref.Get();
    if (!popup) return;
    Tovrin::Log::Info("sandbox: the mid-game offer opens at {}% solved", percent);
    popup->SetPercent(percent);
    popup->Open();
  };
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
