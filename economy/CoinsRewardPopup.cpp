/*
 * Runs the reward popup as a chain of tweens, from the opening through an optional ad to the coins
 * counting up. OpenCoinReward resets the state and plays the opening; either button leads to
 * CloseAnimation, directly or through RequestTriple, and a delayed call then runs DelayedAnim,
 * which adds any bonus and plays the flight. The wallet must already hold the plain reward when
 * the popup opens, because the earlier total is worked out backwards from it. One sequence is held
 * at a time, and callbacks compare m_opening to drop out when the popup has been opened again.
 */
#include "economy/CoinsRewardPopup.h"

#include <string>

#include "ads/RewardedAdPlacement.h"
#include "economy/RewardedAds.h"
#include "economy/Wallet.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "services/GameAnalytics.h"
#include "shell/audio/AudioManager.h"
#include "shell/language/LocalizedManager.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

void SetButton(CanvasGroup* fade, Button* button, float alpha, bool interactable) {
  // The fader's input flags follow the button's, so a button at alpha 0 does not catch presses
  // meant for what lies behind it.
  if (fade) {
    fade->alpha = alpha;
    fade->interactable = interactable;
    fade->blocksRaycasts = interactable;
  }
  if (button) button->SetInteractable(interactable);
}

void Play(AudioManager::SoundType sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(sound);
}

// An integer count written into a label as prefix + value.
TweenPtr Count(Text* label, std::string prefix, int from, int to, float seconds) {
  // With no label the tween still takes its full time, so the steps after it in a sequence keep
  // their timing.
  auto tween = Tweens::To<int>([from] { return from; },
                               [label, prefix](int value) {
                                 if (label) label->SetText(prefix + std::to_string(value));
                               },
                               to, seconds);
  tween->From(from);
  return tween;
}

}  // namespace

CanvasGroup& CoinsRewardPopup::PopupFade() {
  if (!popupFade) {
    popupFade = node().GetComponent<CanvasGroup>();
    // Added on first use and kept in the field, so later calls return the same fader.
    if (!popupFade) popupFade = &node().AddComponent<CanvasGroup>();
  }
  return *popupFade;
}

void CoinsRewardPopup::Awake() {
  WeakRef<CoinsRewardPopup> self(this);
  if (claimButton)
    claimButton->onClick.AddListener([self] {
      if (auto* popup = self.Get(); popup && !popup->m_closing) popup->CloseAnimation();
    });
  if (claimx3Button)
    claimx3Button->onClick.AddListener([self] {
      if (auto* popup = self.Get(); popup && !popup->m_closing) popup->RequestTriple();
    });
}

void CoinsRewardPopup::OnDestroy() {
  StopSequence(false);
  if (m_closeDelay) m_closeDelay->Kill();
}

void CoinsRewardPopup::OpenCoinReward(int32_t coinReward) {
  // A flight of the previous opening still under way ends at once (its coins are already saved).
  if (m_closeDelay) {
    m_closeDelay->Kill();
    m_closeDelay = nullptr;
  }
  ++m_opening;
  node().SetActive(true);
  m_hasBonus = false;
  m_closing = false;
  m_coinReward = coinReward < 0 ? 0 : coinReward;
  // The reward is already in the wallet, so it is taken off for display: with 150 coins stored and
  // a reward of 50 the popup opens on 100 and "+50".
  if (coinText) coinText->SetText(std::to_string(Wallet::Add(SaveSystem::App().Coin, -m_coinReward)));
  if (addText) addText->SetText("+" + std::to_string(m_coinReward));
  OpenAnimation();
}

void CoinsRewardPopup::StopSequence(bool complete) {
  if (!sequence) return;
  // The field is emptied before the kill, so anything the kill sets off finds no sequence under
  // way and cannot stop the same one twice.
  TweenPtr previous = std::move(sequence);
  sequence = nullptr;
  previous->Kill(complete);
}

void CoinsRewardPopup::OpenAnimation() {
  PopupFade().alpha = 0;
  SetButton(claimFade, claimButton, 0, false);
  SetButton(claimx3Fade, claimx3Button, 0, false);
  if (addTextFade) addTextFade->alpha = 1;
  StopSequence(false);
  // With the offer, the triple button starts to fade in at 1.4 s (0.4 + 1.0) and the claim button
  // at 2.9 s (after 0.5 + 1.0 more). Without it, the claim button starts at 1.4 s.
  auto seq = Tweens::MakeSequence();
  seq->Append(Tweens::Fade(PopupFade(), 1, 0.4f));
  WeakRef<CoinsRewardPopup> self(this);
  const bool offered = IsRewardedAdAvailable();
  if (onTripleOffered) onTripleOffered(offered);
  if (offered) {
    seq->AppendInterval(1.0f);
    // Placed before the fade, so the button can be pressed as soon as it starts to appear. The
    // current alpha is passed back in to leave the fade its starting point.
    seq->AppendCallback([self] {
      if (auto* popup = self.Get(); popup && !popup->m_closing && popup->claimx3Button)
        SetButton(popup->claimx3Fade, popup->claimx3Button, popup->claimx3Fade ? popup->claimx3Fade->alpha : 1, true);
    });
    if (claimx3Fade) seq->Append(Tweens::Fade(*claimx3Fade, 1, 0.5f));
    else seq->AppendInterval(0.5f);
  }
  seq->AppendInterval(1.0f);
  seq->AppendCallback([self] {
    if (auto* popup = self.Get(); popup && !popup->m_closing && popup->claimButton)
      SetButton(popup->claimFade, popup->claimButton, popup->claimFade ? popup->claimFade->alpha : 1, true);
  });
  if (claimFade) seq->Append(Tweens::Fade(*claimFade, 1, 0.5f));
  else seq->AppendInterval(0.5f);
  seq->SetLifeToken(LifeToken());
  sequence = seq;
}

void CoinsRewardPopup::RequestTriple() {
  m_closing = true;  // one request per opening; the claim button is out of use meanwhile
  SetButton(claimFade, claimButton, claimFade ? claimFade->alpha : 1, false);
  SetButton(claimx3Fade, claimx3Button, claimx3Fade ? claimx3Fade->alpha : 1, false);
  WeakRef<CoinsRewardPopup> self(this);
  const uint32_t opening = m_opening;
  // Only notes that the bonus was earned; the coins are added in DelayedAnim. A second call in the
  // same opening is ignored, so the ad is logged once.
  auto onUserEarnedReward = [self, opening] {
    auto* popup = self.Get();
    if (!popup || popup->m_opening != opening || popup->m_hasBonus) return;
    popup->m_hasBonus = true;
    GameAnalytics::LogWatchAdViaFinishGame();
  };
  // Closes the popup whether or not the reward was earned, so an ad that was broken off still
  // leads to the plain reward.
  auto onContinue = [self, opening] {
    if (auto* popup = self.Get(); popup && popup->m_opening == opening) popup->CloseAnimation();
  };
  auto* placement = RewardedAd();
  if (!placement) {
    onContinue();
    return;
  }
  placement->ShowAd(onUserEarnedReward, onContinue, kRewardedShowDelay);
}

void CoinsRewardPopup::CloseAnimation() {
  // m_closing cannot serve as the test here, because RequestTriple has already set it by the time
  // the ad continues.
  if (m_closeDelay && m_closeDelay->IsActive()) return;  // the close of this opening is under way
  m_closing = true;
  PopupFade().alpha = 1;
  SetButton(claimFade, claimButton, claimFade ? claimFade->alpha : 1, false);
  SetButton(claimx3Fade, claimx3Button, claimx3Fade ? claimx3Fade->alpha : 1, false);
  // The opening sequence may still be running when the first button is pressed. Left alive, it
  // would go on fading in the buttons that are now fading out.
  StopSequence(false);
  auto fades = Tweens::MakeSequence();
  if (claimFade) fades->Join(Tweens::Fade(*claimFade, 0, 1.0f));
  if (claimx3Fade) fades->Join(Tweens::Fade(*claimx3Fade, 0, 1.0f));
  fades->SetLifeToken(LifeToken());
  sequence = fades;
  WeakRef<CoinsRewardPopup> self(this);
  const uint32_t opening = m_opening;
  m_closeDelay = Tweens::DelayedCall(
      kCloseDelay,
      [self, opening] {
        if (auto* popup = self.Get(); popup && popup->m_opening == opening) popup->DelayedAnim();
      },
      true);
  m_closeDelay->SetLifeToken(LifeToken());
}

void CoinsRewardPopup::DelayedAnim() {
  AppSaveData& app = SaveSystem::App();
  const int32_t reward = m_coinReward;
  // Worked out before the bonus goes in. With 150 coins stored and a reward of 50 this is 100,
  // where the wallet count starts in both cases.
  const int32_t before = Wallet::Add(app.Coin, -reward);  // the total before this reward
  Vec2 home{0, 0};
  if (addText) home = addText->node().Position();
  // Completes the button fades, so both buttons end fully hidden even if the delay ran out first.
  StopSequence(true);
  auto seq = Tweens::MakeSequence();
  // The first share is already in the wallet, so tripling adds twice the reward: 50 brings 100
  // more, and 150 stored coins become 250. The doubling is done in 64 bits and capped, since a
  // reward of 1,500,000,000 would overflow 32 bits.
  if (m_hasBonus) {
    // The bonus is written and saved before it is announced, so a kill now loses nothing shown.
    const int32_t extra = Wallet::Add(0, static_cast<int32_t>(std::min<int64_t>(int64_t{2} * reward, INT32_MAX)));
    app.Coin = Wallet::Add(app.Coin, extra);
    if (!SaveSystem::SaveApp()) Tovrin::Log::Error("coin reward: the app record could not be saved");
    seq->Append(Count(addText, "+", reward, Wallet::Add(reward, extra), 0.7f));
    // From here on the field holds the tripled amount, which the wallet count and the toast below
    // both use.
    m_coinReward = Wallet::Add(reward, extra);
    seq->AppendInterval(0.6f);
    Tovrin::Log::Info("coin reward: tripled to {} ({} coins now)", m_coinReward, app.Coin);
  }
  Wallet::PostCoins();
  if (addText && coinText) {
    auto move = Tweens::Move(addText->node(), coinText->node().Position(), 1.0f);
    move->SetEase(Ease::OutQuad);
    seq->Append(move);
  } else {
    seq->AppendInterval(1.0f);
  }
  if (addTextFade) seq->Append(Tweens::Fade(*addTextFade, 0, 0.3f));
  else seq->AppendInterval(0.3f);
  WeakRef<Text> flying(addText);
  // The flight moves the label itself, so it is put back where it started, after its fade so that
  // the jump is not seen.
  seq->AppendCallback([flying, home] {
    if (Text* label = flying.Get()) label->node().SetPosition(home);
  });
  // Ends at the old total plus the final reward: 100 to 150 for the plain 50, or 100 to 250 when
  // tripled.
  seq->Append(Count(coinText, "", before, Wallet::Add(before, m_coinReward), 1.0f));
  seq->AppendCallback([] { Play(AudioManager::SoundType::CollectCoins); });
  seq->Append(Tweens::Fade(PopupFade(), 0, 0.35f));
  WeakRef<CoinsRewardPopup> self(this);
  // Copied now, so the toast names the amount of this flight without needing the popup.
  const int32_t named = m_coinReward;
  seq->AppendCallback([self] {
    if (auto* popup = self.Get()) popup->node().SetActive(false);
  });
  seq->AppendCallback([named] {
    if (LocalizedManager* texts = LocalizedManager::Instance())
      Toast::Show(texts->ReceiveCoinSuccess().GetLocalizedString(named), Wallet::kToastSeconds, true);
    Play(AudioManager::SoundType::Ding);
  });
  seq->SetLifeToken(LifeToken());
  sequence = seq;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
