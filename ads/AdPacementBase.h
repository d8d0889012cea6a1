#pragma once
// Base of the ad placements (components on the ads owner's object): which ad unit to load, and
// a delayed call in game time.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Tovrin::Admob {

class AdPacementBase : public Tovrin::Engine::Component {
 public:
  // --- settings ---
  std::string adUnit_Android;  // the real ad unit on Android
  std::string adUnit_IOS;      // the real ad unit on iOS
  bool isTesting = false;      // use the SDK's public test unit instead

  virtual std::string TestUnitAndroid() const = 0;
  virtual std::string TestUnitIOS() const = 0;
  // Called once the SDK has initialised.
  virtual void OnInitialize() = 0;

  void Initialize(bool useTestAd);
  std::string GetAdUnitID() const;
  bool IsAndroid() const { return true; }
  // Calls action after `delay` seconds of game time; a failure it throws is logged.
  void DelayCall(float delay, std::function<void()> action);

 private:
  Tovrin::Engine::Routine DoDelayCall(float delay, std::function<void()> action);
};

}  // namespace Tovrin::Admob
