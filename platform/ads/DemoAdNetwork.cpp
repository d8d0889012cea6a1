/*
 * Plays the part of an ad network with a queue of timed work. Requests and view events post
 * closures into the shared Core, and Step runs the ones that are due, so a caller gets its answer
 * after its own call has returned. A load produces a DemoAd; showing it posts Present, which
 * checks the ad, puts up a DemoAdView and wires that view's events back into the queue. The
 * network owns Core, while ads, closures and view hooks refer to it weakly and so do not keep it
 * alive.
 */
#include "platform/ads/DemoAdNetwork.h"

#include <algorithm>
#include <random>
#include <vector>

#include "platform/ads/DemoAdView.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"

namespace Tovrin::Platform {

using Tovrin::Engine::Time;

namespace {

// The ads SDK's error codes (load: 0 internal, 2 network, 3 no fill; show: 0 internal,
// 1 ad reused, 2 ad not ready).
constexpr int kInternalError = 0;
constexpr int kAdReused = 1;
constexpr int kNotReady = 2;
constexpr int kNetworkError = 2;
constexpr int kNoFill = 3;

// The ads SDK's public test units, which get a "test unit" mark on the demo ad.
bool IsPublicTestUnit(const std::string& unit) { return unit.rfind("ca-app-pub-3940256099942544/", 0) == 0; }

const char* FormatName(AdFormat format) {
  return format == AdFormat::Rewarded ? "rewarded" : "rewarded interstitial";
}

std::string LocalizedFormatName(AdFormat format) {
  const char* key = format == AdFormat::Rewarded ? "formatRewarded" : "formatRewardedInterstitial";
  const char* english = format == AdFormat::Rewarded ? "Rewarded ad" : "Rewarded interstitial ad";
  auto& localization = LocalizationSystem::Instance();
  return localization.HasEntry("Demo Ad Network", key) ? localization.GetLocalizedString("Demo Ad Network", key)
                                                       : std::string(english);
}

// Runs a copy, so the callback may replace or clear itself (or destroy its ad) while it runs.
void Fire(const std::function<void()>& callback) {
  if (auto copy = callback) copy();
}

class DemoAd;

}  // namespace

struct DemoAdNetwork::Core : std::enable_shared_from_this<DemoAdNetwork::Core> {
  // One piece of queued work: at is in real-time seconds, and order settles ties in favour of what
  // was posted first.
  struct Due {
    double at;
    uint64_t order;
    std::function<void()> run;
  };

  DemoAdSettings settings;
  AdRequestConfiguration configuration;
  std::mt19937 random;
  std::vector<Due> queue;
  uint64_t nextOrder = 0;
  bool initialized = false;
  int loadCount = 0;
  std::string lastUnit;
  // Tells Destroy whether the view on screen belongs to the ad being destroyed. It is not cleared
  // on close, so RemoveView has to cope with a view that is already gone.
  std::weak_ptr<FullScreenAd> showingAd;
  Engine::WeakRef<DemoAdView> view;

  // Work posted at 10.0 with a delay of 2 falls due at 12.0; a delay of 0 still waits for a Step.
  void Post(double delaySeconds, std::function<void()> run) {
    queue.push_back({Time::RealTime() + delaySeconds, nextOrder++, std::move(run)});
  }
  void Present(const std::shared_ptr<DemoAd>& ad);
  // Does nothing when no view is up, so closing, Destroy and the destructor can each call it.
  // Dropping the reference is what lets Present accept another ad.
  void RemoveView() {
    if (DemoAdView* v = view.Get()) v->node().Destroy();
    view = {};
  }
};

namespace {

// An ad gets one showing: the state moves from Ready to Showing to Used, a failed show also ends
// in Used, and nothing sets it back to Ready. It must be owned by a shared_ptr, because Show calls
// shared_from_this.
class DemoAd final : public FullScreenAd, public std::enable_shared_from_this<DemoAd> {
 public:
  enum class State { Ready, Showing, Used };

  DemoAd(std::weak_ptr<DemoAdNetwork::Core> core, AdFormat format, std::string unit, double lifetime)
      : core_(std::move(core)), format_(format), unit_(std::move(unit)), expiresAt_(Time::RealTime() + lifetime) {}

  AdFormat Format() const override { return format_; }
  bool CanShowAd() const override {
    // The limit is exclusive: an ad made at 12 s with a lifetime of 3600 s can be shown until just
    // before 3612 s.
    return !destroyed_ && state_ == State::Ready && Time::RealTime() < expiresAt_;
  }
  void Show(std::function<void(const AdReward&)> onUserEarnedReward) override {
    auto core = core_.lock();
    if (!core || destroyed_) return;
    reward_ = std::move(onUserEarnedReward);
    std::weak_ptr<DemoAd> self = shared_from_this();
    std::weak_ptr<DemoAdNetwork::Core> weakCore = core;
    // The checks wait for Present in a later Step, so a refusal also arrives as a failed event and
    // not inside this call. An ad released before then is simply not shown.
    core->Post(0, [self, weakCore] {
      auto ad = self.lock();
      auto c = weakCore.lock();
      if (ad && c) c->Present(ad);
    });
  }
  void Destroy() override {
    // Reward and close work may still be queued for this ad; the flag makes it return without
    // calling the owner.
    destroyed_ = true;
    onAdFullScreenContentOpened = nullptr;
    onAdFullScreenContentClosed = nullptr;
    onAdFullScreenContentFailed = nullptr;
    reward_ = nullptr;
    if (auto core = core_.lock(); core && core->showingAd.lock().get() == this) core->RemoveView();
  }

  bool Destroyed() const { return destroyed_; }
  State GetState() const { return state_; }
  void SetState(State s) { state_ = s; }
  const std::string& Unit() const { return unit_; }
  void Fail(const AdError& error) {
    // Marked before the callback, so CanShowAd is already false when the owner reacts. The
    // callback runs from a copy because Destroy, called inside it, clears the member.
    state_ = State::Used;
    Tovrin::Log::Info("demo ads: the {} ad failed to show: {}", FormatName(format_), error.message);
    if (auto copy = onAdFullScreenContentFailed) copy(error);
  }
  void EarnReward() {
    // Pays only while the ad is still up; once a close has marked it Used, no reward is given.
    if (destroyed_ || state_ != State::Showing) return;
    Tovrin::Log::Info("demo ads: the {} ad's reward is earned", FormatName(format_));
    if (auto copy = reward_) copy(AdReward{"Reward", 1});
  }
  void Closed() {
    state_ = State::Used;
    if (destroyed_) return;
    Tovrin::Log::Info("demo ads: the {} ad was closed", FormatName(format_));
    Fire(onAdFullScreenContentClosed);
  }

 private:
  std::weak_ptr<DemoAdNetwork::Core> core_;
  AdFormat format_;
  std::string unit_;
  double expiresAt_;
  State state_ = State::Ready;
  bool destroyed_ = false;
  std::function<void(const AdReward&)> reward_;
};

}  // namespace

// The first check that applies decides the error, so their order matters. A used ad would fail
// CanShowAd too; testing the state first reports it as reused and leaves expiry as the one cause
// of the next error.
void DemoAdNetwork::Core::Present(const std::shared_ptr<DemoAd>& ad) {
  if (ad->Destroyed()) return;
  auto* engine = Engine::EngineCore::CurrentOrNull();
  if (settings.forcedFailure == DemoAdSettings::Failure::Show)
    return ad->Fail({kInternalError, "Internal error: every show fails (demo ad network setting fail=show)"});
  if (ad->GetState() != DemoAd::State::Ready) return ad->Fail({kAdReused, "The ad has already been shown."});
  if (!ad->CanShowAd()) return ad->Fail({kNotReady, "The ad has expired."});
  // Fail marks the refused ad Used as well, so the owner needs a newly loaded one to try again.
  if (view.Get()) return ad->Fail({kNotReady, "Another full-screen ad is already showing."});
  if (!engine) return ad->Fail({kInternalError, "Internal error: there is no screen to show the ad on."});

  ad->SetState(DemoAd::State::Showing);
  showingAd = ad;
  DemoAdView::Content content;
  content.formatName = LocalizedFormatName(ad->Format());
  content.adUnitId = ad->Unit();
  content.testUnit = IsPublicTestUnit(ad->Unit());
  content.showSeconds = settings.showSeconds;
  content.skipSeconds = settings.skipSeconds;
  DemoAdView& shown = DemoAdView::Create(engine->Root(), content);
  view = &shown;
  std::weak_ptr<DemoAd> weakAd = ad;
  std::weak_ptr<Core> self = shared_from_this();
  // The view reports during the frame; the SDK's answers follow from the next Step().
  shown.onCountdownEnded = [self, weakAd] {
    if (auto core = self.lock())
      core->Post(0, [weakAd] {
        if (auto a = weakAd.lock()) a->EarnReward();
      });
  };
  // Serves both buttons. The view goes and the ad becomes Used at once, but the owner hears of it
  // from Step. A skip comes before the countdown has ended, when no reward has been posted, so
  // only the closed event follows.
  auto close = [self, weakAd] {
    auto core = self.lock();
    if (!core) return;
    core->RemoveView();
    if (auto a = weakAd.lock()) a->SetState(DemoAd::State::Used);
    core->Post(0, [weakAd] {
      if (auto a = weakAd.lock()) a->Closed();
    });
  };
  shown.onClosed = close;
  shown.onSkipped = close;
  Tovrin::Log::Info("demo ads: showing a {} ad for {} s", FormatName(ad->Format()), settings.showSeconds);
  // Can be called directly, since Present itself already runs from Step.
  Fire(ad->onAdFullScreenContentOpened);
}

DemoAdNetwork::DemoAdNetwork(DemoAdSettings settings) : core_(std::make_shared<Core>()) {
  core_->settings = settings;
  // A seed such as 7 repeats the same series of fill draws in each run; 0 takes one from the
  // random device.
  core_->random.seed(settings.seed ? settings.seed : std::random_device{}());
  Tovrin::Log::Info("demo ads: the desktop demo ad network is on ({})", DemoAdSettings::Describe(settings));
}

DemoAdNetwork::~DemoAdNetwork() { core_->RemoveView(); }

// The cast gives null for any other binding, including the inert one that Instance creates when
// none is installed.
DemoAdNetwork* DemoAdNetwork::Installed() { return dynamic_cast<DemoAdNetwork*>(&AdsSdk::Instance()); }

void DemoAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  core_->configuration = configuration;
}

void DemoAdNetwork::Initialize(std::function<void()> onInitialized) {
  std::weak_ptr<Core> weak = core_;
  core_->Post(0, [weak, onInitialized = std::move(onInitialized)] {
    // Set before the callback, so IsInitialized is already true inside it.
    if (auto core = weak.lock()) core->initialized = true;
    if (onInitialized) onInitialized();
  });
}

void DemoAdNetwork::Load(AdFormat format, const std::string& adUnitId, AdLoadCallback done) {
  ++core_->loadCount;
  core_->lastUnit = adUnitId;
  std::weak_ptr<Core> weak = core_;
  // The delay is read now, but failure, fill and expiry are read when the answer falls due.
  // Settings changed in between alter the outcome, not the wait.
  core_->Post(core_->settings.loadSeconds, [weak, format, adUnitId, done = std::move(done)] {
    auto core = weak.lock();
    if (!core || !done) return;
    auto fail = [&](AdError error) {
      Tovrin::Log::Info("demo ads: no {} ad for {}: {}", FormatName(format), adUnitId, error.message);
      done(nullptr, std::move(error));
    };
    if (core->settings.forcedFailure == DemoAdSettings::Failure::Load)
      return fail({kInternalError, "Internal error: every load fails (demo ad network setting fail=load)"});
    if (!Services::Http().IsReachable()) return fail({kNetworkError, "Network error: the device is offline."});
    std::uniform_real_distribution<double> draw(0, 1);
    // The draw lies in [0, 1): at a fill rate of 0.25, a draw of 0.10 brings an ad and 0.30 does
    // not, and a rate of 0 never fills. At a rate of 1 no number is drawn.
    if (core->settings.fillRate < 1 && draw(core->random) >= core->settings.fillRate)
      return fail({kNoFill, "No fill: the demo network had no ad for this request."});
    Tovrin::Log::Info("demo ads: a {} ad is loaded for {}", FormatName(format), adUnitId);
    done(std::make_shared<DemoAd>(core, format, adUnitId, core->settings.expireSeconds), std::nullopt);
  });
}

void DemoAdNetwork::Step() {
  Core& core = *core_;
  // Repeated each Step, even with an empty queue, so nodes added to the root later do not end up
  // after the ad.
  if (DemoAdView* v = core.view.Get(); v && v->node().Parent()) v->node().SetAsLastSibling();
  if (core.queue.empty()) return;
  const double now = Time::RealTime();
  std::vector<Core::Due> due;
  // Due work is moved to its own list before any of it runs, because callbacks may post and so
  // reallocate the queue.
  auto split = std::stable_partition(core.queue.begin(), core.queue.end(), [now](const Core::Due& d) { return d.at > now; });
  std::move(split, core.queue.end(), std::back_inserter(due));
  core.queue.erase(split, core.queue.end());
  std::sort(due.begin(), due.end(), [](const Core::Due& a, const Core::Due& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
  // Work posted from here waits for the next Step, even when it is due at once.
  auto keepAlive = core_;
  // A callback may install another SDK and so destroy this network; keepAlive holds Core until the
  // loop is done.
  for (auto& d : due) d.run();
}

const DemoAdSettings& DemoAdNetwork::Settings() const { return core_->settings; }
void DemoAdNetwork::SetSettings(const DemoAdSettings& settings) { core_->settings = settings; }
const AdRequestConfiguration& DemoAdNetwork::RequestConfiguration() const { return core_->configuration; }
bool DemoAdNetwork::IsInitialized() const { return core_->initialized; }
int DemoAdNetwork::LoadCount() const { return core_->loadCount; }
const std::string& DemoAdNetwork::LastRequestedUnit() const { return core_->lastUnit; }
DemoAdView* DemoAdNetwork::ShowingView() const { return core_->view.Get(); }

}  // namespace Tovrin::Platform
