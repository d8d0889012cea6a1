#pragma once
// The economy's popups as the game builds them, on the real headless engine with the desktop
// services in a temporary folder, the demo ad network and the ads owner; analytics events,
// posted totals (with what the store held at the moment of each post) and toasts are recorded.
#include <any>
#include <string>
#include <vector>

#include "app/EconomyScene.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveOI.h"
#include "save/SaveSystem.h"
#include "shell/EventDispatcher.h"
#include "shell/language/LocalizedManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"
#include "tests/ads/AdsFixture.h"

namespace EconomyTesting {

using namespace AdsTesting;
using namespace QuirraStudios::QuirraJigsawPuzzle;

class RecordingAnalytics : public Tovrin::Platform::AnalyticsLogger {
 public:
  explicit RecordingAnalytics(std::vector<std::string>& names) : names_(names) {}
  void LogEvent(std::string_view name, const std::vector<Tovrin::Platform::AnalyticsParameter>&) override {
    names_.emplace_back(name);
  }

 private:
  std::vector<std::string>& names_;
};

struct Post {
  int32_t total;
  int32_t stored;  // the value in the store when the event was posted
};

inline std::vector<Post> g_coinPosts, g_hintPosts;

inline int32_t StoredCoin() {
  auto app = SaveOI::Load<AppSaveData>("app");
  return app ? app->Coin : -1;
}
inline int32_t StoredHint() {
  auto app = SaveOI::Load<AppSaveData>("app");
  return app ? app->Hint : -1;
}
inline void RecordCoin(const Tovrin::Utils::EventParam& p) {
  if (auto* v = std::any_cast<int32_t>(&p)) g_coinPosts.push_back({*v, StoredCoin()});
}
inline void RecordHint(const Tovrin::Utils::EventParam& p) {
  if (auto* v = std::any_cast<int32_t>(&p)) g_hintPosts.push_back({*v, StoredHint()});
}

class EconomyTest : public AdsTest {
 protected:
  EconomyTest() {
    Tovrin::Platform::AnalyticsLogger::Install(std::make_unique<RecordingAnalytics>(events));
    g_coinPosts.clear();
    g_hintPosts.clear();
    EventDispatcher::RegisterListener(EventID::OnCoinUpdated, EventCallback(&RecordCoin));
    EventDispatcher::RegisterListener(EventID::OnHintUpdated, EventCallback(&RecordHint));
    Node& screen = engine->Root().AddChild("Screen");
    screen.StretchToParent();
    screen.AddComponent<LocalizedManager>().BindGameTexts();
    popups = &screen.AddChild("Popups").AddComponent<PopupManager>();
    BuildEconomyPopups(screen, *popups);
    Node& toastNode = screen.AddChild("Toast");
    toastNode.SetSizeDelta({900, 100});
    toastNode.AddChild("Message").AddComponent<Text>();
    toastNode.AddComponent<Toast>();
    toastNode.SetActive(false);
    overlay->node().SetAsLastSibling();
  }
  ~EconomyTest() override {
    EventDispatcher::RemoveListener(EventID::OnCoinUpdated, EventCallback(&RecordCoin));
    EventDispatcher::RemoveListener(EventID::OnHintUpdated, EventCallback(&RecordHint));
    Tovrin::Platform::AnalyticsLogger::Reset();
    SaveSystem::Reset();
  }

  void SetWallet(int32_t coins, int32_t hints) {
    SaveSystem::App().Coin = coins;
    SaveSystem::App().Hint = hints;
    ASSERT_TRUE(SaveSystem::SaveApp());
  }
  // As the next start of the game reads it.
  AppSaveData Restarted() {
    SaveSystem::Reset();
    return SaveSystem::App();
  }
  std::string ToastText() {
    Node* toast = engine->Root().Find("Screen/Toast");
    if (!toast || !toast->ActiveSelf()) return "";
    return toast->Find("Message")->GetComponent<Text>()->text();
  }
  // Runs until the demo ad is up, lets it run to its reward and closes it.
  void WatchAd(float timeout = 10) {
    ASSERT_TRUE(RunUntil([&] { return AdView() && AdView()->Find("Close")->ActiveSelf(); }, timeout));
    Tap(*AdView()->Find("Close"));
  }
  using AdsTest::Tap;
  void Tap(const Button& button) { AdsTest::Tap(button.node()); }
  int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
  Node& Find(const std::string& path) {
    Node* n = engine->Root().Find("Screen/" + path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
  }

  std::vector<std::string> events;
  PopupManager* popups = nullptr;
};

}  // namespace EconomyTesting
