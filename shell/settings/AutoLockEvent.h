#pragma once
// The auto-lock switch of the settings: shows AppSaveData.IsAutoLock and sets the screen's
// sleep time-out from it (on: the system's own setting; off: never sleep), and stores, saves
// and applies each flip.
#include "platform/engine/Component.h"
#include "platform/services/DeviceInfo.h"

namespace Tovrin::Engine {
class Toggle;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class AutoLockEvent : public Tovrin::Engine::Component {
 public:
  // Set with the scene; the first switch among the children when not set.
  Tovrin::Engine::Toggle* autoLockToggle = nullptr;

  static Tovrin::Platform::ScreenSleep SleepTimeoutFor(bool autoLock);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int m_listener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
