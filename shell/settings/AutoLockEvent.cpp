/*
 * Keeps the saved flag, the switch and the device's sleep time-out in step. Awake carries the
 * saved value to the other two; from Start on, a flip goes from the switch to the save and the
 * device.
 */
#include "shell/settings/AutoLockEvent.h"

#include "platform/engine/Node.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "platform/widgets/Toggle.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::Platform::DeviceInfo;
using Tovrin::Platform::Services;

Tovrin::Platform::ScreenSleep AutoLockEvent::SleepTimeoutFor(bool autoLock) {
  return autoLock ? DeviceInfo::kSystemSetting : DeviceInfo::kNeverSleep;
}

void AutoLockEvent::Awake() {
  if (!autoLockToggle) autoLockToggle = node().GetComponentInChildren<Toggle>(true);
  const bool autoLock = SaveSystem::App().IsAutoLock;
  // Set without notifying, as the value comes from the save and needs no storing again.
  if (autoLockToggle) autoLockToggle->SetIsOnWithoutNotify(autoLock);
  Services::Device().SetSleepTimeout(SleepTimeoutFor(autoLock));
}

void AutoLockEvent::Start() {
  if (!autoLockToggle) return;
  m_listener = autoLockToggle->onValueChanged.AddListener([](bool autoLock) {
    SaveSystem::App().IsAutoLock = autoLock;
    SaveSystem::SaveApp();
    Services::Device().SetSleepTimeout(SleepTimeoutFor(autoLock));
  });
}

void AutoLockEvent::OnDestroy() {
  // m_listener is 0 when Start found no switch to listen to.
  if (autoLockToggle && m_listener) autoLockToggle->onValueChanged.RemoveListener(m_listener);
  m_listener = 0;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
