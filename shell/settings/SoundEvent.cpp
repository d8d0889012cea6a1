/*
 * Carries the saved sound flag to the switch and the audio on waking, then each flip back to the
 * save and the audio.
 */
#include "shell/settings/SoundEvent.h"

#include "platform/engine/Node.h"
#include "platform/widgets/Toggle.h"
#include "save/SaveSystem.h"
#include "shell/audio/AudioManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
// Without an AudioManager nothing is applied, but a flip is still stored and saved.
void ApplySound(bool on) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetActiveMasterSound(on);
}
}  // namespace

void SoundEvent::Awake() {
  if (!soundToggle) soundToggle = node().GetComponentInChildren<Toggle>(true);
  const bool on = SaveSystem::App().IsSoundOn;
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(on);
  ApplySound(on);
}

void SoundEvent::Start() {
  if (!soundToggle) return;
  m_listener = soundToggle->onValueChanged.AddListener([](bool on) {
    SaveSystem::App().IsSoundOn = on;
    ApplySound(on);
    SaveSystem::SaveApp();
  });
}

void SoundEvent::OnDestroy() {
  // Zero means that Start added no listener.
  if (soundToggle && m_listener) soundToggle->onValueChanged.RemoveListener(m_listener);
  m_listener = 0;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
