/*
 * Builds the coin and hint economy's objects: four popups, the wallet counter, the free coin pack,
 * the victory screen and the in-play hint offer, and connects a board to them. Nodes are held
 * inactive while their components receive references, so nothing wakes half wired. Views and
 * controllers reach the rest through callbacks. Those that open a popup ask the PopupManager at
 * call time, so popups may be built after the board; those aimed at an object built here hold a
 * weak reference and do nothing once it is gone.
 */
#include "app/EconomyScene.h"
#include "app/ScenePalette.h"
#include "app/SceneLabels.h"
#include "app/ScenePlacing.h"

#include <algorithm>
#include <cmath>

#include "ads/RewardedInterstitialAdPlacement.h"
#include "app/MenuScreens.h"
#include "app/SandboxIcons.h"
#include "app/SandboxToolIcons.h"
#include "economy/CoinText.h"
#include "economy/CoinsRewardPopup.h"
#include "economy/FreeCoinPack.h"
#include "economy/GetCoinPopup.h"
#include "economy/GetHintPopup.h"
#include "economy/GetHintRewardedInterstitialPopup.h"
#include "economy/RequestEarnHintsWhenPlayingButton.h"
#include "economy/RewardedAds.h"
#include "game/board/GameplaceController.h"
#include "game/board/IAdsOwner.h"
#include "game/board/RoundedImage.h"
#include "game/hints/HintButton.h"
#include "game/victory/VictoryView.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "screens/credits/CreditsView.h"
#include "screens/lists/FavoriteToggle.h"
#include "screens/mypuzzles/OtherPuzzleList.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"
#include "shell/fitting/SafeAreaLayout.h"
#include "shell/language/LocalizedManager.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/View.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
using namespace PanelPalette;

constexpr const char* kTable = "Economy";

TexturePtr CoinDisc(int size) {
  return SandboxIcons::Draw(size, [](float u, float v) { return std::hypot(u - 0.5f, v - 0.5f) < 0.48f; });
}
TexturePtr CoinRim(int size) {
  return SandboxIcons::Draw(size, [](float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    // Keeps a thin ring between 0.32 and 0.38 of the width from the centre, well inside the disc's
    // 0.48, so gold shows on both sides of the line.
    return r > 0.32f && r < 0.38f;
  });
}
TexturePtr Disc(int size) { return CoinDisc(size); }
TexturePtr Cross(int size) {
  return SandboxIcons::Draw(size, [](float u, float v) {
    const float a = std::fabs((u - 0.5f) - (v - 0.5f)), b = std::fabs((u - 0.5f) + (v - 0.5f));
    const bool inside = std::fabs(u - 0.5f) < 0.32f && std::fabs(v - 0.5f) < 0.32f;
    return inside && (a < 0.09f || b < 0.09f);
  });
}
TexturePtr Triangle(int size) { return SandboxIcons::Play(size); }

// A gold coin: a disc with a darker rim line.
Node& CoinIcon(Node& parent, const char* name, Vec2 anchor, float side, Vec2 offset = {0, 0}) {
  Node& coin = Placed(parent, name, anchor, {side, side}, offset);
  Icon(coin, CoinDisc(128), kGold);
  Node& rim = coin.AddChild("Rim");
  // The rim is a stretched child, so it draws over the disc and follows the coin's size.
  rim.StretchToParent();
  Icon(rim, CoinRim(128), kGoldDark);
  return coin;
}

// What a caller needs from a freshly made button. The pointers own nothing: the node tree holds
// the objects, and callers copy the ones a popup or view must keep.
struct ButtonParts {
  Node* node = nullptr;
  Button* button = nullptr;
  CanvasGroup* fade = nullptr;
  Node* caption = nullptr;
};

ButtonParts MakeButton(Node& parent, const char* name, Vec2 anchor, Vec2 size, Color color, int radius = 44) {
  ButtonParts parts;
  Node& n = Placed(parent, name, anchor, size);
  auto& back = Rounded(n, radius, color);
  parts.node = &n;
  parts.button = &n.AddComponent<Button>();
  parts.button->targetGraphic = &back;
  // The group sits on the button's own node, so one alpha fades face, caption and icons together.
  // Callers that need the fade take it from the returned parts.
  parts.fade = &n.AddComponent<CanvasGroup>();
  Node& caption = n.AddChild("Label");
  caption.StretchToParent();
  parts.caption = &caption;
  return parts;
}

// A popup's root: a veil over everything (taking the touches meant for what lies under it)
// holding the panel.
Node& PopupRoot(Node& layer, const char* name, Vec2 panelSize, Node*& panelOut) {
  Node& root = layer.AddChild(name);
  // Callers add the popup component to this root after it is switched off; adding it to an active
  // root would wake it before its fields are filled.
  root.SetActive(false);  // its components wake when it first opens, with their references set
  root.StretchToParent();
  root.AddComponent<Image>().color = kVeil;
  Node& panel = root.AddChild("Panel");
  panel.SetSizeDelta(panelSize);
  Rounded(panel, 48, kPanel);
  panelOut = &panel;
  return root;
}

// The cross in the panel's top right corner that closes `popup`.
template <typename Popup>
void CloseCross(Node& panel, Popup& popup) {
  Node& close = Placed(panel, "Close", {1, 1}, {110, 110}, {-70, -70});
  auto& image = Icon(close, Cross(96), kMuted);
  // The cross has no face behind it, so the icon itself must catch the touch.
  image.raycastTarget = true;
  auto& button = close.AddComponent<Button>();
  button.targetGraphic = &image;
  // Works for any popup type with a Close method. The weak reference turns a late click into
  // nothing if the popup has been destroyed.
  WeakRef<Popup> ref(&popup);
  button.onClick.AddListener([ref] {
    if (auto* p = ref.Get()) p->Close();
  });
}

// The "plays an ad" triangle at the left end of a button's caption, `side` units square.
void AdIcon(Node& caption, float side) {
  // `side` is used as size and as offset, so the icon's centre lies one side in from the left
  // edge: a 70 unit icon covers 35 to 105.
  Node& icon = Placed(caption, "AdIcon", {0, 0.5f}, {side, side}, {side, 0});
  Icon(icon, Triangle(96), Color::White());
}

// Placed from the panel's top edge, with the plain claim button on its bottom edge, so that
// without the tripling the panel loses the tripling's band and the claim button moves up into it.
constexpr float kCoinsRewardWidth = 900, kCoinsRewardHeight = 1040;
// The tripling covers 710 to 850 units from the top. The claim button is 120 tall and centred 104
// above the bottom, so in the 1040 unit panel it starts at 1040 - 164 = 876, which is 850 plus the
// gap of 26. Changing one of these numbers means checking the others.
constexpr float kTripleTop = 710, kTripleHeight = 140, kClaimGap = 26;

CoinsRewardPopup& BuildCoinsRewardPopup(Node& layer) {
  Node* panel = nullptr;
  Node& root = PopupRoot(layer, "CoinsRewardPopup", {kCoinsRewardWidth, kCoinsRewardHeight}, panel);
  auto& popup = root.AddComponent<CoinsRewardPopup>();
  popup.popupFade = &root.AddComponent<CanvasGroup>();

  // The strips follow each other from the panel's top: the title ends at 52 + 124.8 = 176.8, where
  // the subtitle starts. Fixed distances rather than fractions keep them in place when the panel
  // gets shorter.
  Bound(Strip(*panel, "Title", 52, 124.8f, 54), kTable, "reward title", 64, kInk, true);
  Bound(Strip(*panel, "Subtitle", 176.8f, 83.2f, 72), kTable, "reward subtitle", 40, kMuted, false);

  Node& wallet = Placed(*panel, "Wallet", {0.5f, 1}, {420, 100}, {0, -353.6f});
  Rounded(wallet, 50, Color{0, 0, 0, 0.07f}).raycastTarget = false;
  CoinIcon(wallet, "Coin", {0, 0.5f}, 80, {60, 0});
  Node& total = Placed(wallet, "CoinText", {0.5f, 0.5f}, {260, 100}, {40, 0});
  popup.coinText = &Label(total, 52, kInk, true);
  // Left alignment keeps the total next to the coin however many digits it has.
  popup.coinText->SetAlignment(TextAnchor::MiddleLeft);

  Node& amount = Placed(*panel, "AddText", {0.5f, 1}, {700, 180}, {0, -572});
  popup.addText = &Label(amount, 140, kGoldDark, true);
  popup.addTextFade = &amount.AddComponent<CanvasGroup>();

  ButtonParts triple = MakeButton(*panel, "Claimx3Button", {0.5f, 1}, {640, kTripleHeight},
                                  kAccent);
  // MakeButton places without an offset, so the position is set here, measured to the button's
  // centre: 710 + 70 = 780 units below the top.
  triple.node->SetAnchoredPosition({0, -(kTripleTop + kTripleHeight / 2)});
  AdIcon(*triple.caption, 70);
  Bound(*triple.caption, kTable, "claim triple", 46, Color::White(), true);
  popup.claimx3Button = triple.button;
  popup.claimx3Fade = triple.fade;

  ButtonParts claim = MakeButton(*panel, "ClaimButton", {0.5f, 0}, {480, 120}, kGrey);
  // Anchored to the bottom edge, so the button rises by itself when the panel shrinks.
  claim.node->SetAnchoredPosition({0, 104});
  Bound(*claim.caption, kTable, "claim", 44, Color::White(), true);
  popup.claimButton = claim.button;
  popup.claimFade = claim.fade;

  WeakRef<Node> panelRef(panel), tripleRef(triple.node);
  // The popup reports whether tripling is on offer and the layout answers here, which keeps sizes
  // out of the popup. Without the offer the panel is 1040 - 140 - 26 = 874 tall, and the claim
  // button then starts at 874 - 164 = 710, exactly where the tripling stood. If either node is
  // gone, nothing is changed.
  popup.onTripleOffered = [panelRef, tripleRef](bool offered) {
    Node* p = panelRef.Get();
    Node* t = tripleRef.Get();
    if (!p || !t) return;
    t->SetActive(offered);
    p->SetSizeDelta({kCoinsRewardWidth, offered ? kCoinsRewardHeight : kCoinsRewardHeight - kTripleHeight - kClaimGap});
  };
  root.SetActive(false);
  return popup;
}

GetHintPopup& BuildGetHintPopup(Node& layer) {
  Node* panel = nullptr;
  Node& root = PopupRoot(layer, "GetHintPopup", {900, 980}, panel);
  auto& popup = root.AddComponent<GetHintPopup>();
  popup.panel = panel;
  Bound(Area(*panel, "Title", {0.06f, 0.82f}, {0.94f, 0.95f}), kTable, "get hint title", 60, kInk, true);
  Node& bulb = Placed(*panel, "Bulb", {0.5f, 0.66f}, {170, 170});
  Icon(bulb, SandboxToolIcons::Bulb(160), kGold);
  popup.localizeString =
      &Bound(Area(*panel, "Offer", {0.08f, 0.46f}, {0.92f, 0.57f}), kTable, "get hint offer", 44, kInk, false);

  ButtonParts ad = MakeButton(*panel, "WatchAdButton", {0.5f, 0.32f}, {640, 130}, kAccent);
  Node& shine = ad.node->AddChild("Shine");
  shine.SetAnchors({0.04f, 0.55f}, {0.96f, 0.92f});
  shine.SetSizeDelta({0, 0});
  Rounded(shine, 30, Color{1, 1, 1, 0.22f}).raycastTarget = false;
  // The caption was added before the shine, so the shine would draw over the text; moving it to
  // the front of the child list puts it beneath.
  shine.SetSiblingIndex(0);
  popup.uiShiny = &shine;
  AdIcon(*ad.caption, 64);
  // The label starts with the waiting text from the shared table, and the popup holds it so that
  // the text can change later.
  popup.watchadText = &Bound(*ad.caption, LocalizedManager::kTable.data(), "wait", 44, Color::White(), true);
  popup.watchadButton = ad.button;

  ButtonParts coins = MakeButton(*panel, "CoinButton", {0.5f, 0.15f}, {640, 130}, kInk);
  // Coin and price are placed around the button's middle: the coin ends 26 units left of it and
  // the price begins 14 units left, a gap of 12. The left-aligned price keeps that gap for short
  // and long numbers.
  CoinIcon(*coins.caption, "Coin", {0.5f, 0.5f}, 76, {-64, 0});
  Node& price = Placed(*coins.caption, "Price", {0.5f, 0.5f}, {160, 100}, {66, 0});
  popup.coinConsumeText = &Label(price, 50, Color::White(), true);
  popup.coinConsumeText->SetAlignment(TextAnchor::MiddleLeft);
  popup.coinButton = coins.button;

  CloseCross(*panel, popup);
  root.SetActive(false);
  return popup;
}

GetCoinPopup& BuildGetCoinPopup(Node& layer) {
  Node* panel = nullptr;
  Node& root = PopupRoot(layer, "GetCoinPopup", {900, 860}, panel);
  auto& popup = root.AddComponent<GetCoinPopup>();
  popup.panel = panel;
  Bound(Area(*panel, "Title", {0.06f, 0.8f}, {0.94f, 0.94f}), kTable, "get coin title", 60, kInk, true);
  CoinIcon(*panel, "Coin", {0.5f, 0.62f}, 180);
  popup.localizedString =
      &Bound(Area(*panel, "Offer", {0.08f, 0.36f}, {0.92f, 0.5f}), kTable, "get coin offer", 44, kInk, false);
  ButtonParts ad = MakeButton(*panel, "WatchAdButton", {0.5f, 0.18f}, {640, 130}, kAccent);
  AdIcon(*ad.caption, 64);
  // This caption is fixed, so the popup is given the button but not its label.
  Bound(*ad.caption, LocalizedManager::kTable.data(), "watch ad", 44, Color::White(), true);
  popup.watchAdButton = ad.button;
  CloseCross(*panel, popup);
  root.SetActive(false);
  return popup;
}

GetHintRewardedInterstitialPopup& BuildHintOfferPopup(Node& layer) {
  Node* panel = nullptr;
  Node& root = PopupRoot(layer, "HintOffer", {900, 980}, panel);
  auto& popup = root.AddComponent<GetHintRewardedInterstitialPopup>();
  popup.panel = panel;
  popup.titleText = &Bound(Area(*panel, "Title", {0.06f, 0.8f}, {0.94f, 0.95f}), kTable, "offer title", 60, kInk, true);
  popup.introText = &Bound(Area(*panel, "Intro", {0.08f, 0.6f}, {0.92f, 0.8f}), kTable, "offer intro", 42, kInk, false);
  Node& bulb = Placed(*panel, "Bulb", {0.5f, 0.5f}, {150, 150}, {-150, 0});
  Icon(bulb, SandboxToolIcons::Bulb(160), kGold);
  popup.addText = &Label(Area(*panel, "Reward", {0.35f, 0.4f}, {0.9f, 0.6f}), 130, kAccent, true);
  popup.videoStartInText = &Bound(Area(*panel, "VideoStartsIn", {0.08f, 0.28f}, {0.92f, 0.4f}), kTable,
                                  "offer video starts in", 40, kMuted, false);
  // No closing cross is built for this popup; its one button is the refusal.
  ButtonParts noThanks = MakeButton(*panel, "NoThanks", {0.5f, 0.13f}, {560, 130}, kGrey, 40);
  Bound(*noThanks.caption, kTable, "offer no thanks", 44, Color::White(), true);
  popup.noThanksButton = noThanks.button;
  root.SetActive(false);
  return popup;
}

// The scene's popups, found when needed (they may be built after the board).
PopupManager* Popups() { return PopupManager::Instance(); }

// The board's question "can a rewarded-interstitial ad be shown now", asked of the ads owner.
class AdmobAdsOwner : public Component, public IAdsOwner {
 public:
  // The placement is fetched anew on each question, so an ads setup that arrives later is noticed.
  // With no placement the answer is simply false.
  bool IsRewardedInterstitialAvailable() override {
    auto* placement = RewardedInterstitialAd();
    return placement && placement->IsAdAvailable();
  }
};

}  // namespace

Node& BuildCoinCounter(Node& parent, const std::string& name, float height, bool onLightPage) {
  Node& counter = parent.AddChild(name);
  // The parent's children may be wanted active or not, so the state found is put back at the end.
  // In between the counter is off, and CoinText wakes when the label on its node already exists.
  const bool wasActive = counter.ActiveSelf();
  counter.SetActive(false);
  counter.SetAnchors({1, 1}, {1, 1});
  counter.SetPivot({1, 1});
  // All parts scale with the height. At 100 units the counter is 320 wide, the coin covers 10 to
  // 90 and the total starts at 102.4.
  counter.SetSizeDelta({height * 3.2f, height});
  Rounded(counter, static_cast<int>(height / 2), onLightPage ? Color::White() : Color{0, 0, 0, 0.28f}).raycastTarget =
      false;
  CoinIcon(counter, "Coin", {0, 0.5f}, height * 0.8f, {height * 0.5f, 0});
  Node& total = Area(counter, "Total", {0.32f, 0}, {0.94f, 1});
  Label(total, height * 0.5f, onLightPage ? kInk : Color::White(), true).SetAlignment(TextAnchor::MiddleLeft);
  total.AddComponent<CoinText>();
  counter.SetActive(wasActive);
  return counter;
}

FreeCoinPack& BuildFreeCoinPack(Node& parent, float height) {
  ButtonParts parts = MakeButton(parent, "FreeCoinPack", {1, 1}, {height * 3.6f, height}, kAccent,
                                 static_cast<int>(height / 2));
  const bool wasActive = parts.node->ActiveSelf();
  // Switched off before FreeCoinPack is added, so the pack wakes with its button and label set;
  // the earlier state is restored afterwards.
  parts.node->SetActive(false);
  parts.node->SetPivot({1, 1});
  CoinIcon(*parts.caption, "Coin", {0, 0.5f}, height * 0.62f, {height * 0.55f, 0});
  Node& caption = Area(*parts.caption, "Text", {0.3f, 0}, {0.96f, 1});
  auto& label = Bound(caption, LocalizedManager::kTable.data(), "wait", height * 0.34f, Color::White(), true);
  auto& pack = parts.node->AddComponent<FreeCoinPack>();
  pack.getButton = parts.button;
  pack.buttonText = &label;
  parts.node->SetActive(wasActive);
  return pack;
}

void BuildEconomyPopups(Node& layer, PopupManager& popups) {
  // The popups' labels are bound to text tables while they are built, so a manager is made first
  // if the scene has none.
  if (!LocalizedManager::Instance()) layer.AddComponent<LocalizedManager>().BindGameTexts();
  popups._getHintPopup = &BuildGetHintPopup(layer);
  popups._getCoinPopup = &BuildGetCoinPopup(layer);
  popups._getHintRewardedInterstitialPopup = &BuildHintOfferPopup(layer);
  popups._coinsRewardPopup = &BuildCoinsRewardPopup(layer);
}

VictoryView& BuildVictoryView(Node& screens) {
  Node& screen = screens.AddChild("VictoryView");
  screen.SetActive(false);
  screen.StretchToParent();
  screen.AddComponent<Image>().color = Color::FromHex("#1F2433");
  auto& view = screen.AddComponent<VictoryView>();
  const bool tablet = DeviceScreenTypeChecker::GetDeviceScreenType() == DeviceScreenType::Tablet;
  // Everything keeps clear of the notch and the home indicator: the layout below is measured
  // from the safe area's edges.
  const auto& insets = screen.AddComponent<SafeAreaLayout>();
  // The bands are read once and worked into every offset below, so the layout fits the safe area
  // as it is when the screen is built.
  const float top = insets.TopBandHeight(), bottom = insets.BottomBandHeight();

  // Top: back on the left; the wallet and the free coin pack on the right.
  Node& back = Placed(screen, "BackButton", {0, 1}, {150, 150}, {120, -130 - top});
  auto& backTile = Rounded(back, 40, Color{1, 1, 1, 0.12f});
  Node& arrow = back.AddChild("Icon");
  arrow.StretchToParent();
  // The play triangle points right; half a turn makes it a back arrow.
  arrow.SetLocalRotation(180);
  Icon(arrow, Triangle(96), Color::White());
  view.backButton = &back.AddComponent<Button>();
  view.backButton->targetGraphic = &backTile;

  Node& wallet = BuildCoinCounter(screen, "CoinObj", 100);
  wallet.SetAnchoredPosition({-50, -80 - top});
  view.coinObj = &wallet;
  // On the phone the pack's top is at 200, 20 units under the counter's lower edge at 180. On the
  // tablet it moves left by the counter's 320 units plus 24, and its top at 85 centres its 90
  // units on the counter's 100.
  FreeCoinPack& pack = BuildFreeCoinPack(screen);
  // Under the counter on the phone; beside it on the tablet, whose screen is shorter.
  pack.node().SetAnchoredPosition(tablet ? Vec2{-50 - wallet.Size().x - 24, -85 - top} : Vec2{-50, -200 - top});

  // From the top down: title, picture (as large as the height allows), time; the other
  // puzzles' row keeps to the bottom, and the room between is left for the picture's actions.
  const float height = screen.Size().y - top - bottom;
  const float titleTop = top + (tablet ? 200 : 300);
  const float pictureTop = top + (tablet ? 320 : 440);
  const float tileSide = tablet ? 200 : 260;
  constexpr float kTime = 90, kActions = 170, kCaption = 80, kBottom = 50;
  // The space reserved under the picture: a gap, the time row, the picture's actions, the row's
  // caption, the tiles and the bottom margin. That is 674 units on the phone and 614 on the
  // tablet.
  const float below = 24 + kTime + kActions + kCaption + tileSide + kBottom;
  // `height` already lacks the top band, so the band is taken out of pictureTop too, or it would
  // count twice. Without bands, a 1920 unit phone gives 1920 - 440 - 674 = 806 and a 1440 unit
  // tablet 1440 - 320 - 614 = 506. At the 360 floor the picture no longer shrinks and may run into
  // the room reserved below it.
  const float side = std::clamp(height - (pictureTop - top) - below, 360.0f, 900.0f);

  Node& title = Placed(screen, "Title", {0.5f, 1}, {620, 110}, {0, -titleTop - 55});
  Bound(title, kTable, "victory title", 80, kGold, true);

  // The download buttons find this node by the name "Picture" and size their icon from its width,
  // so the name must stay in step with AddVictoryDownloadButtons.
  Node& frame = Placed(screen, "Picture", {0.5f, 1}, {side, side}, {0, -pictureTop - side / 2});
  RoundedImage& picture = RoundedImage::Create(frame, 60);
  if (picture.mask) picture.mask->raycastTarget = false;
  if (picture.image) picture.image->raycastTarget = false;
  view.image = &picture;
  Node& heart = Placed(frame, "Favorite", {1, 1}, {120, 120}, {-80, -80});
  FavoriteToggle& favorite = BuildFavoriteHeart(heart);

  // Also found by name: the download pill hangs under "Time", in the room kept by kActions.
  Node& timeRow = Placed(screen, "Time", {0.5f, 1}, {900, kTime}, {0, -pictureTop - side - 24 - kTime / 2});
  // Caption and value meet near the middle: the caption is right-aligned up to 450 units, the
  // value left-aligned from 477, so the gap stays the same for any language or time.
  Bound(Area(timeRow, "Caption", {0, 0}, {0.5f, 1}), kTable, "victory time", 44, kGrey, false)
      .target->SetAlignment(TextAnchor::MiddleRight);
  Node& value = Area(timeRow, "Value", {0.53f, 0}, {1, 1});
  view.completionTimeText = &Label(value, 52, Color::White(), true);
  view.completionTimeText->SetAlignment(TextAnchor::MiddleLeft);

  // Built up from the bottom edge: 50 of margin, the tiles, then half the caption's height. With
  // 260 unit tiles its centre is 350 above the bottom band.
  Node& othersTitle = Placed(screen, "OthersTitle", {0.5f, 0}, {1080 - 2 * 48.0f, kCaption},
                             {0, bottom + kBottom + tileSide + kCaption / 2});
  Bound(othersTitle, CreditsView::kTable, "other puzzles", 46, Color::White(), true)
      .target->SetAlignment(TextAnchor::MiddleLeft);
  Node& row = Placed(screen, "OtherPuzzles", {0.5f, 0}, {1080, tileSide}, {0, bottom + kBottom + tileSide / 2});
  OtherPuzzleList& others = BuildOtherPuzzlesRow(row, tileSide);

  // The view knows nothing of the list or the heart; these hooks pass its requests on and hold
  // both weakly.
  WeakRef<OtherPuzzleList> othersRef(&others);
  view.clearOtherPuzzles = [othersRef] {
    if (OtherPuzzleList* list = othersRef.Get()) list->ClearPuzzles();
  };
  view.loadOtherPuzzles = [othersRef] {
    if (OtherPuzzleList* list = othersRef.Get()) list->LoadPuzzles();
  };
  WeakRef<FavoriteToggle> favoriteRef(&favorite);
  view.setFavorite = [favoriteRef](const std::string& puzzleId) {
    if (FavoriteToggle* toggle = favoriteRef.Get()) toggle->SetData(puzzleId);
  };
  // The manager is looked up when the reward is due. If there is no manager or no registered
  // popup, the call ends quietly without opening anything.
  view.openCoinReward = [](int32_t coin) {
    PopupManager* popups = Popups();
    if (CoinsRewardPopup* popup = popups ? popups->CoinsRewardPopup() : nullptr) popup->OpenCoinReward(coin);
  };
  // The view stores this callback itself, and a weak reference to its own view avoids relying on
  // the view still being alive when it runs.
  WeakRef<VictoryView> ref(&view);
  view.openMainView = [ref] {
    if (VictoryView* victory = ref.Get()) MoveTransition::Close(MoveTransitionType::Right, *victory, nullptr, true);
  };
  screen.SetActive(false);
  return view;
}

RequestEarnHintsWhenPlayingButton& BuildEarnHintsButton(Node& screen) {
  Node& widget = Placed(screen, "EarnHints", {1, 1}, {170, 170}, {-110, -470});
  // Kept off until the offer component has its text, ring and button.
  widget.SetActive(false);
  auto& offer = widget.AddComponent<RequestEarnHintsWhenPlayingButton>();
  Node& face = widget.AddChild("Button");
  face.StretchToParent();
  Node& ring = face.AddChild("Ring");
  ring.StretchToParent();
  auto& fill = Icon(ring, Disc(160), kAccent);
  // The ring is a full disc drawn as a radial fill. The dark disc above it covers the middle 84%,
  // so what shows of the fill is a band 0.08 * 170 = 13.6 units wide around the edge.
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Radial360;
  fill.fillOrigin = 2;
  Node& disc = Area(face, "Disc", {0.08f, 0.08f}, {0.92f, 0.92f});
  auto& discImage = Icon(disc, Disc(160), kInk);
  // The button sits on the face node, which has no graphic of its own, so the dark disc takes the
  // touches for it.
  discImage.raycastTarget = true;
  Node& bulb = Area(disc, "Bulb", {0.18f, 0.3f}, {0.82f, 0.94f});
  Icon(bulb, SandboxToolIcons::Bulb(96), kGold);
  Node& amount = Area(disc, "AddText", {0, 0.02f}, {1, 0.42f});
  offer.addText = &Label(amount, 40, Color::White(), true);
  offer.fillCounter = &fill;
  offer.button = &face.AddComponent<Button>();
  offer.button->targetGraphic = &discImage;
  // The widget goes on while its face stays off: the offer component can run from the start, and
  // the player sees no button until the face is switched on.
  face.SetActive(false);
  widget.SetActive(true);
  return offer;
}

void WireBoardEconomy(Node& screen, GameplaceController& controller) {
  controller.adsOwner = &screen.AddComponent<AdmobAdsOwner>();
  // Comes before the in-play offer is built, and covers scenes where the board is made before the
  // popups; whichever is built first makes the manager.
  if (!LocalizedManager::Instance()) screen.AddComponent<LocalizedManager>().BindGameTexts();
  // A board without a hint button skips this hook and still gets the offers below.
  if (controller.hintButton)
    controller.hintButton->openGetHintPopup = [] {
      PopupManager* popups = Popups();
      if (GetHintPopup* popup = popups ? popups->GetHintPopup() : nullptr) popup->Open();
    };
  controller.openHintOffer = [](int percent) {
    PopupManager* popups = Popups();
    GetHintRewardedInterstitialPopup* popup = popups ? popups->GetHintRewardedInterstitialPopup() : nullptr;
    if (!popup) return;
    Tovrin::Log::Info("economy: the mid-game offer opens at {}% solved", percent);
    // The percentage is handed over before opening, so the popup has it by the time it wakes.
    // Without a manager or popup the offer is dropped before this point, and nothing is logged.
    popup->SetPercent(percent);
    popup->Open();
  };
  controller.earnHintsButton = &BuildEarnHintsButton(screen);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
