/*
 * Finds the ads owner, configures the SDK and starts the placements that sit on the owner's
 * object. Awake sets the request configuration before initialising the SDK, and the SDK's callback
 * starts a routine that gives each placement the same test decision. Nothing is loaded before that
 * callback.
 */
#include "ads/AdmobManager.h"

#include <algorithm>

#include "ads/AdPacementBase.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/EngineCore.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"

namespace Tovrin::Admob {

using Tovrin::Engine::WeakRef;
using Tovrin::Platform::AdsSdk;

IAdmobManager* AdmobManager::Instance() {
  // The reference is weak, so once the cached owner is gone the scene is searched again.
  if (AdmobManager* cached = _instance.Get()) return cached;
  auto* engine = Tovrin::Engine::EngineCore::CurrentOrNull();
  AdmobManager* found = engine ? engine->FindObjectOfType<AdmobManager>(true) : nullptr;
  if (!found) return nullptr;
  _instance = found;
  found->node().SetActive(true);  // lives under the engine's root, which scene changes never replace
  return found;
}

void AdmobManager::Awake() {
  if (m_isInitialized) return;
  m_isInitialized = true;
  AdsSdk& sdk = AdsSdk::Instance();
  sdk.SetiOSAppPauseOnBackground(true);
  Tovrin::Platform::AdRequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = tagForChild;
  configuration.testDeviceIds = {"SIMULATOR"};
  sdk.SetRequestConfiguration(configuration);
  bool isTest = _forceTestAd;
  // A forced test run skips the device lookup; otherwise one exact match in testDevices is enough.
  if (!isTest && !testDevices.empty()) {
    const std::string& id = Tovrin::Platform::Services::Device().UniqueIdentifier();
    isTest = std::find(testDevices.begin(), testDevices.end(), id) != testDevices.end();
  }
  // The binding raises every ad event on the main thread, from its per-frame step.
  WeakRef<AdmobManager> self(this);
  // The callback may come after the owner is gone, so it holds a weak reference and then does
  // nothing.
  sdk.Initialize([self, isTest] {
    if (AdmobManager* manager = self.Get()) manager->StartRoutine(manager->InitializePlacements(isTest));
  });
}

Tovrin::Engine::Routine AdmobManager::InitializePlacements(bool isTest) {
  co_await Tovrin::Engine::NextFrame();
  for (AdPacementBase* placement : AdPlacements()) placement->Initialize(isTest);
}

std::vector<AdPacementBase*> AdmobManager::AdPlacements() const { return node().GetComponents<AdPacementBase>(); }

}  // namespace Tovrin::Admob
