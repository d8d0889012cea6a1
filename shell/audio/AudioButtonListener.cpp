/*
 * Hooks a sound to a button's click in Start and unhooks it in OnDestroy. The manager is looked up
 * at each click, so none need exist when the hook is made.
 */
#include "shell/audio/AudioButtonListener.h"

#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void AudioButtonListener::Start() {
  if (!button) button = node().GetComponent<Button>();
  if (!button) return;
  m_hooked = WeakRef<Button>(button);
  const AudioManager::SoundType kind = soundType;
  // The kind is captured by value, so changing soundType later does not affect this listener.
  m_listener = button->onClick.AddListener([kind] {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(kind, 0);
  });
}

void AudioButtonListener::OnDestroy() {
  if (Button* hooked = m_hooked.Get(); hooked && m_listener) hooked->onClick.RemoveListener(m_listener);
  m_listener = 0;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
