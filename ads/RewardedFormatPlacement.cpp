#include "ads/RewardedFormatPlacement.h"

#include <algorithm>

#include "ads/AdUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "shell/TryCatch.h"

namespace Tovrin::Admob {

using Tovrin::Engine::WeakRef;
using Tovrin::Platform::AdError;
using Tovrin::Platform::AdsSdk;
using Tovrin::Platform::FullScreenAd;

// One accepted show request: which ad it showed and whether its reward has been granted.
struct RewardedFormatPlacement::ShowRequest {
  std::function<void()> onUserEarnedReward;
  const FullScreenAd* ad = nullptr;  // set when the SDK is told to show it
  bool acceptsReward = true;
  bool rewarded = false;
};

namespace {
void RunLogged(const std::function<void()>& action) { Tovrin::Utils::TryCatch::TryCatch::Run(action, false); }
}  // namespace

RewardedFormatPlacement::RewardedFormatPlacement(Tovrin::Platform::AdFormat format, float firstRequestDelay)
    : delayFirstRequestCall(firstRequestDelay), m_format(format) {}

float RewardedFormatPlacement::RetryDelay(int32_t failureCount) {
  return std::min(20.0f + 5.0f * static_cast<float>(failureCount), 180.0f);
}

bool RewardedFormatPlacement::IsAdAvailable() const {
  return Tovrin::Platform::Services::Http().IsReachable() && m_ad && m_ad->CanShowAd();
}

void RewardedFormatPlacement::OnInitialize() {
  DelayCall(delayFirstRequestCall, [this] { RequestAndLoad(); });
}

void RewardedFormatPlacement::RequestAndLoad() {
  if (m_ad) {
    m_ad->Destroy();
    m_ad.reset();
  }
  WeakRef<RewardedFormatPlacement> self(this);
  AdsSdk::Instance().Load(m_format, GetAdUnitID(),
                          [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                            if (auto* placement = self.Get()) {
                              placement->OnAdLoaded(std::move(ad), std::move(error));
                            } else if (ad) {
                              ad->Destroy();  // its placement is gone
                            }
                          });
  m_isRequestedAndWaitForResponing = true;
}

void RewardedFormatPlacement::OnAdLoaded(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
  if (error || !ad) {
    Log("failed to load with error: " + (error ? error->message : std::string("no ad came back")));
    m_isRequestedAndWaitForResponing = false;
    m_isReadyToShow = false;
    RaiseFailureCount();
    RequestWhenAdFailed();
    return;
  }
  m_ad = std::move(ad);
  m_isRequestedAndWaitForResponing = false;
  m_isReadyToShow = true;
  m_heldAdToldToShow = false;
  StartRoutine(WatchForExpiry(++m_adGeneration));
  // Events of an ad this placement no longer holds are stale: they are ignored.
  WeakRef<RewardedFormatPlacement> self(this);
  const FullScreenAd* loaded = m_ad.get();
  m_ad->onAdFullScreenContentOpened = [self, loaded] {
    if (auto* p = self.Get()) p->HandleAdOpened(loaded);
  };
  m_ad->onAdFullScreenContentClosed = [self, loaded] {
    if (auto* p = self.Get(); p && p->m_show && p->m_show->ad == loaded) p->HandleAdClosedEvent(true);
  };
  m_ad->onAdFullScreenContentFailed = [self, loaded](const AdError& failure) {
    auto* p = self.Get();
    if (!p || !p->m_show || p->m_show->ad != loaded) return;
    p->Log("failed to show with error: " + failure.message);
    p->HandleAdFailedToShowEvent(failure);
  };
}

void RewardedFormatPlacement::RequestShow(std::function<void()> onUserEarnedReward, std::function<void()> onContinue,
                                          float delay) {
  if (m_show) {
    // One ad at a time: this request cannot show one, and the running request keeps its callbacks.
    Tovrin::Log::Info("ads: an ad of {} is already being shown; this request continues without one", node().Name());
    RunLogged(onContinue);
    return;
  }
  m_onContinue = std::move(onContinue);
  if (!IsAdAvailable()) {
    const bool expired = HeldAdExpired();
    m_isRequestedAndWaitForResponing = false;
    m_isReadyToShow = false;
    if (expired) ReplaceExpiredAd();
    AdUtils::OnLoadingChange(false);
    ContinueFlow();
    return;
  }
  m_show = std::make_shared<ShowRequest>();
  m_show->onUserEarnedReward = std::move(onUserEarnedReward);
  AdUtils::OnLoadingChange(true);
  DelayCall(delay, [this] { ShowLoadedAd(); });
}

void RewardedFormatPlacement::ShowLoadedAd() {
  if (!m_show) return;
  if (!m_ad) {
    HandleAdFailedToShowEvent(AdError{0, "the ad was released before it could be shown"});
    return;
  }
  m_show->ad = m_ad.get();
  m_heldAdToldToShow = true;
  std::weak_ptr<ShowRequest> show = m_show;
  m_ad->Show([show](const Tovrin::Platform::AdReward&) {
    // At most once per show, and only while the request is still open.
    auto request = show.lock();
    if (!request || !request->acceptsReward || request->rewarded) return;
    request->rewarded = true;
    RunLogged(request->onUserEarnedReward);
  });
}

void RewardedFormatPlacement::HandleAdOpened(const FullScreenAd* ad) {
  if (ad != m_ad.get()) return;
  m_isRequestedAndWaitForResponing = false;
  m_isReadyToShow = false;
}

void RewardedFormatPlacement::HandleAdClosedEvent(bool) {
  std::shared_ptr<ShowRequest> show = std::move(m_show);
  m_isRequestedAndWaitForResponing = false;
  m_isReadyToShow = false;
  m_requestFailedContinousCount = 0;
  StartRoutine(RequestAfterDelay(kReloadAfterShowSeconds));
  AdUtils::OnLoadingChange(false);
  // A reward reported just after the close still counts: the caller hears the end a frame later.
  std::function<void()> onContinue = std::move(m_onContinue);
  m_onContinue = nullptr;
  StartRoutine(ContinueAtNextFrame(std::move(show), std::move(onContinue)));
}

void RewardedFormatPlacement::HandleAdFailedToShowEvent(const AdError&) {
  if (m_show) m_show->acceptsReward = false;
  m_show.reset();
  m_isRequestedAndWaitForResponing = false;
  m_isReadyToShow = false;
  RaiseFailureCount();
  AdUtils::OnLoadingChange(false);
  ContinueFlow();
  RequestWhenAdFailed();
}

Tovrin::Engine::Routine RewardedFormatPlacement::ContinueAtNextFrame(std::shared_ptr<ShowRequest> show,
                                                                      std::function<void()> onContinue) {
  co_await Tovrin::Engine::NextFrame();
  if (show) show->acceptsReward = false;
  RunLogged(onContinue);
}

void RewardedFormatPlacement::RaiseFailureCount() {
  m_requestFailedContinousCount = std::min(m_requestFailedContinousCount + 1, kMaxFailureCount);
}

void RewardedFormatPlacement::RequestWhenAdFailed() {
  StartRoutine(RequestAfterDelay(RetryDelay(m_requestFailedContinousCount)));
}

bool RewardedFormatPlacement::HeldAdExpired() const { return m_ad && !m_heldAdToldToShow && !m_ad->CanShowAd(); }

// Nothing else would ever load another ad: the reloads follow only a load, a close or a failed
// show, and the offers only ask whether one is available.
void RewardedFormatPlacement::ReplaceExpiredAd() {
  if (!HeldAdExpired()) return;
  m_ad->Destroy();
  m_ad.reset();
  m_isRequestedAndWaitForResponing = false;
  m_isReadyToShow = false;
  RaiseFailureCount();  // an ad that could not be shown, as a failed show
  Tovrin::Log::Info("ads: the loaded {} ad can no longer be shown; another is loaded in {} s",
                    m_format == Tovrin::Platform::AdFormat::Rewarded ? "rewarded" : "rewarded interstitial",
                    RetryDelay(m_requestFailedContinousCount));
  RequestWhenAdFailed();
}

Tovrin::Engine::Routine RewardedFormatPlacement::WatchForExpiry(uint64_t generation) {
  while (true) {
    co_await Tovrin::Engine::Seconds{kExpiryCheckSeconds};
    if (generation != m_adGeneration || !m_ad || m_heldAdToldToShow) co_return;  // not the ad it watched
    if (HeldAdExpired()) {
      ReplaceExpiredAd();
      co_return;
    }
  }
}

Tovrin::Engine::Routine RewardedFormatPlacement::RequestAfterDelay(float delay) {
  // One wake-up after `delay` seconds of game time rather than a look every frame, so the
  // engine can idle meanwhile; a load started or an ad readied in between is seen here.
  co_await Tovrin::Engine::Seconds{delay};
  // Several of these may run at once; the flags let only one of them load.
  if (!m_isRequestedAndWaitForResponing && !m_isReadyToShow) RequestAndLoad();
}

void RewardedFormatPlacement::ContinueFlow() {
  std::function<void()> onContinue = std::move(m_onContinue);
  m_onContinue = nullptr;
  RunLogged(onContinue);
}

}  // namespace Tovrin::Admob
