/*
 * Gives each ads test a fresh engine and services, and helpers that move time, find the ad view
 * and touch it. A test installs an SDK, builds an owner and then steps; the frame hook passes each
 * step on to whichever SDK is installed at that moment. SDK, services and localisation are shared
 * by the whole process, so the destructor resets them for the next test.
 */
#pragma once
// A headless engine on a manual clock with the desktop services in a temporary folder, the ads
// SDK stepped once per frame as the app does, a loading overlay, and the ads owner built on demand.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdmobManager.h"
#include "ads/RewardedAdPlacement.h"
#include "ads/RewardedInterstitialAdPlacement.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "shell/popups/LoadingPopup.h"
#include "tests/support/DemoAds.h"
#include "tests/support/TempFolder.h"

namespace AdsTesting {

using namespace Tovrin::Engine;
using namespace Tovrin::Admob;
using Tovrin::Platform::AdsSdk;
using Tovrin::Platform::DemoAdNetwork;
using Tovrin::Platform::DemoAdSettings;

// Seconds per frame, 20 frames to a second; the finest time difference a test can see.
inline constexpr float kDt = 0.05f;

// Shorthand for the four values the tests vary; the other fields keep their defaults. The skip
// value of -1 is what the text skip=none is read as.
inline DemoAdSettings Settings(double fill, float load, float show = 2, float skip = -1) {
  DemoAdSettings s;
  s.fillRate = fill;
  s.loadSeconds = load;
  s.showSeconds = show;
  s.skipSeconds = skip;
  return s;
}

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    EngineOptions options;
    options.device.width = 270;
    options.device.height = 600;
    options.drawEveryFrame = false;
    engine = std::make_unique<EngineCore>(options);
    // Needs the engine's device, so the engine is created first.
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), Tovrin::Platform::Files::AssetsPath(), engine->Device());
    engine->AddFrameHook([] { AdsSdk::Instance().Step(); });
    Node& overlayNode = engine->Root().AddChild("Loading");
    overlayNode.StretchToParent();
    overlay = &overlayNode.AddComponent<QuirraStudios::QuirraJigsawPuzzle::LoadingPopup>();
    overlayNode.SetActive(false);
  }
  ~AdsTest() override {
    // The SDK goes while the engine still exists, and the services go last, after the nodes that
    // may use them.
    AdsSdk::Reset();
    engine.reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    Tovrin::Platform::Services::Reset();
  }

  DemoAdNetwork& InstallDemo(DemoAdSettings settings) { return Tovrin::Testing::InstallDemoAds(settings); }
  AdmobManager& BuildOwner(bool rewarded = true, bool interstitial = true) {
    return Tovrin::Testing::BuildAdsOwner(engine->Root(), rewarded, interstitial);
  }
  // Rounds to the nearest frame, so a quotient just under a whole number does not lose one: Run(1)
  // is 20 frames.
  void Run(float seconds) { engine->StepFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
  // The result must be checked, since running out of frames is reported only through it.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 120) {
    return engine->StepUntil(condition, static_cast<int>(maxSeconds / kDt), kDt);
  }
  Node* AdView() const { return engine->Root().Find("DemoAd"); }
  // A finger on the centre of the node, lifted a frame later.
  void Tap(const Node& node) {
    // Two opposite corners give the centre. It is taken before the first step, and the node is not
    // used afterwards, so the touch may destroy it.
    auto corners = node.WorldCorners();
    Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    engine->GetInput().InjectDown(0, centre);
    engine->Step(kDt);
    engine->GetInput().InjectUp(0, centre);
    engine->Step(kDt);
  }
  bool OverlayShown() const { return overlay->node().ActiveSelf(); }

  // Declared first and therefore destroyed last, so the folder outlasts the engine and the
  // services reset in the destructor.
  Tovrin::Testing::TempFolder folder;
  std::unique_ptr<EngineCore> engine;
  // Owned by its node in the engine.
  QuirraStudios::QuirraJigsawPuzzle::LoadingPopup* overlay = nullptr;
};

}  // namespace AdsTesting
