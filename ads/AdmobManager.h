#pragma once
// The ads owner: one object in the first scene, kept for the app's life, whose components are
// the placements. When created it configures and initialises the ads SDK; once the SDK is
// ready, each placement is initialised (and loads its first ad after its delay).
#include <string>
#include <vector>

#include "ads/IAdmobManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"

namespace Tovrin::Admob {

class AdmobManager : public Tovrin::Engine::Component, public IAdmobManager {
 public:
  // The cached owner; else the one in the scene (inactive ones included), which is activated
  // and cached. Null when the scene has none.
  static IAdmobManager* Instance();

  // --- settings (set before the object is first activated) ---
  std::vector<std::string> testDevices;  // device identifiers that get test ads
  int tagForChild = -1;                  // child-directed treatment: -1 unspecified, 0 no, 1 yes
  bool _forceTestAd = false;             // every device gets test ads

  bool IsInitialized() const { return m_isInitialized; }

 protected:
  void Awake() override;
  std::vector<AdPacementBase*> AdPlacements() const override;

 private:
  Tovrin::Engine::Routine InitializePlacements(bool isTest);

  static inline Tovrin::Engine::WeakRef<AdmobManager> _instance;
  bool m_isInitialized = false;
};

}  // namespace Tovrin::Admob
