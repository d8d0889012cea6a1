#include "economy/download/DownloadImagePopup.h"

#include <memory>
#include <string>

#include "ads/RewardedAdPlacement.h"
#include "economy/RewardedAds.h"
#include "economy/Wallet.h"
#include "economy/download/DelayedPictureSave.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "save/SaveSystem.h"
#include "services/GameAnalytics.h"
#include "shell/language/LocalizedManager.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

// The removal as the puzzle keeps it: its progress record marked and saved, the screen that
// opened the popup told, the event logged. Runs even when the popup has gone meanwhile.
void RecordRemoval(const std::string& puzzleId, const std::function<void()>& onUserRemoveWatermark) {
  if (auto progress = SaveSystem::LoadPuzzleProgress(puzzleId)) {
    progress->HasRemoveWatermark = true;
    if (!SaveSystem::SavePuzzleProgress(progress))
      Tovrin::Log::Error("download: the watermark removal of '{}' could not be saved", puzzleId);
  } else {
    Tovrin::Log::Warning("download: '{}' has no progress record to keep the watermark removal in", puzzleId);
  }
  if (onUserRemoveWatermark) onUserRemoveWatermark();
  GameAnalytics::LogDownloadFullImage(puzzleId);
}

void CloseIfOpen(DownloadImagePopup* popup) {
  if (popup && popup->node().ActiveSelf()) popup->Close();
}

}  // namespace

void DownloadImagePopup::Awake() {
  WeakRef<DownloadImagePopup> self(this);
  if (watchAdButton)
    watchAdButton->onClick.AddListener([self] {
      if (auto* popup = self.Get()) popup->WatchAd();
    });
  if (useCoinButton)
    useCoinButton->onClick.AddListener([self] {
      if (auto* popup = self.Get()) popup->PayCoins();
    });
  if (cancelButton)
    cancelButton->onClick.AddListener([self] {
      if (auto* popup = self.Get(); popup && !popup->m_busy) popup->Close();
    });
  if (saveWithWatermarkButton)
    saveWithWatermarkButton->onClick.AddListener([self] {
      if (auto* popup = self.Get()) popup->SaveWithWatermark();
    });
  if (costText) {
    costText->stringReference.SetArguments(std::to_string(costToDownload));
    costText->RefreshString();
  }
}

void DownloadImagePopup::OnEnable() {
  ++m_opening;
  SetBusy(false);
  StartRoutine(CheckAd());
}

void DownloadImagePopup::OnDisable() {
  // The pictures are lent for one opening; saves under way hold their own.
  m_fullTexture.reset();
  m_watermarkTexture.reset();
  if (previewImage) previewImage->SetTexture(nullptr);
}

void DownloadImagePopup::Set(TexturePtr watermarkTexture, TexturePtr fullTexture, std::string puzzleId,
                             std::function<void()> onUserRemoveWatermark) {
  m_watermarkTexture = std::move(watermarkTexture);
  m_fullTexture = std::move(fullTexture);
  m_puzzleId = std::move(puzzleId);
  m_onUserRemoveWatermark = std::move(onUserRemoveWatermark);
  if (previewImage) previewImage->SetTexture(m_watermarkTexture ? m_watermarkTexture : m_fullTexture);
}

Routine DownloadImagePopup::CheckAd() {
  if (watchAdLoadingObj) watchAdLoadingObj->SetActive(true);
  if (watchAdAvailableObj) watchAdAvailableObj->SetActive(false);
  while (!IsRewardedAdAvailable()) co_await Seconds{kAdCheckSeconds};
  if (watchAdLoadingObj) watchAdLoadingObj->SetActive(false);
  if (watchAdAvailableObj) watchAdAvailableObj->SetActive(true);
}

void DownloadImagePopup::SetBusy(bool busy) {
  m_busy = busy;
  for (Button* button : {watchAdButton, useCoinButton, cancelButton, saveWithWatermarkButton})
    if (button) button->SetInteractable(!busy);
}

void DownloadImagePopup::PayCoins() {
  if (m_busy) return;
  if (SaveSystem::App().Coin < costToDownload) {
    if (LocalizedManager* texts = LocalizedManager::Instance())
      Toast::Show(texts->NotEnoughCoins().GetLocalizedString(), Wallet::kToastSeconds, true);
    return;
  }
  SetBusy(true);
  // The coins go only once the picture is in the album: a failed write charges nothing and the
  // popup stays open for another try.
  WeakRef<DownloadImagePopup> self(this);
  DelayedPictureSave::Start(m_fullTexture, m_puzzleId,
                            [self, opening = m_opening, price = costToDownload, puzzleId = m_puzzleId,
                             onRemoved = m_onUserRemoveWatermark](bool saved) {
                              DownloadImagePopup* popup = self.Get();
                              if (popup && popup->m_opening != opening) popup = nullptr;
                              if (!saved) {
                                if (popup) popup->SetBusy(false);
                                return;
                              }
                              RecordRemoval(puzzleId, onRemoved);
                              if (!Wallet::SpendCoins(price))
                                Tovrin::Log::Warning("download: the wallet no longer holds {} coins", price);
                              CloseIfOpen(popup);
                            });
}

void DownloadImagePopup::WatchAd() {
  if (m_busy) return;
  auto* placement = RewardedAd();
  if (!placement || !placement->IsAdAvailable()) return;  // the offer waits for an ad
  SetBusy(true);
  WeakRef<DownloadImagePopup> self(this);
  auto rewarded = std::make_shared<bool>(false);
  // The removal is recorded the moment the reward is earned (a kill then loses nothing); the
  // save starts once the ad is over, when the ad's own overlay has gone.
  auto reward = [rewarded, puzzleId = m_puzzleId, onRemoved = m_onUserRemoveWatermark] {
    if (*rewarded) return;  // one removal per ad, whatever the network reports
    *rewarded = true;
    RecordRemoval(puzzleId, onRemoved);
    GameAnalytics::LogWatchAdViaDownloadImage();
  };
  auto over = [self, rewarded, opening = m_opening, puzzleId = m_puzzleId, full = m_fullTexture] {
    DownloadImagePopup* popup = self.Get();
    if (popup && popup->m_opening != opening) popup = nullptr;
    if (!*rewarded) {
      if (popup) popup->SetBusy(false);  // closed without the reward: nothing changes
      return;
    }
    if (popup) popup->UserSaveTexture(full, puzzleId);
    else DelayedPictureSave::Start(full, puzzleId, nullptr);  // the earned removal is kept all the same
  };
  placement->ShowAd(reward, over, kRewardedShowDelay);
}

void DownloadImagePopup::SaveWithWatermark() {
  if (m_busy) return;
  UserSaveTexture(m_watermarkTexture, m_puzzleId);
}

void DownloadImagePopup::UserSaveTexture(TexturePtr texture, std::string imageName) {
  SetBusy(true);
  WeakRef<DownloadImagePopup> self(this);
  DelayedPictureSave::Start(std::move(texture), std::move(imageName), [self, opening = m_opening](bool) {
    DownloadImagePopup* popup = self.Get();
    if (popup && popup->m_opening == opening) CloseIfOpen(popup);
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
