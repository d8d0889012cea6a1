/*
 * Maps sound kinds to clips and plays them through one audio source. Awake caches the manager for
 * Instance() and takes the master switch from the save; each switch change is then pushed to the
 * source as its mute state. PlayOneShot checks the switches, finds the clip in a table built on
 * first use, and plays it at once or through a delayed call.
 */
#include "shell/audio/AudioManager.h"

#include <array>
#include <string>

#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

std::string AudioManager::SoundTypeName(SoundType type) {
  static constexpr std::array<std::string_view, kSoundTypeCount> kNames{
      "Click", "Clink", "PutPiece", "PutPieceCorrect", "Victory", "CollectCoins", "HintAutoCorrect", "HintOverlay", "Ding"};
  const auto value = static_cast<std::int32_t>(type);
  // Guards the array index: 8 gives "Ding", while 9 or -1 falls through to the numbered form.
  if (value >= 0 && value < kSoundTypeCount) return std::string(kNames[value]);
  return "SoundType(" + std::to_string(value) + ")";
}

AudioManager* AudioManager::Instance() {
  if (AudioManager* cached = m_instance.Get()) return cached;
  EngineCore* engine = EngineCore::CurrentOrNull();
  if (!engine) return nullptr;
  // Everything lives under the engine's root, which no scene change replaces, so the found
  // object survives as it is.
  m_instance = WeakRef<AudioManager>(engine->FindObjectOfType<AudioManager>());
  return m_instance.Get();
}

void AudioManager::Awake() {
  // A live manager that is already cached keeps its place when a second one wakes.
  if (!m_instance.Get()) m_instance = WeakRef<AudioManager>(this);
  SetActiveTemporarySound(true);
  SetActiveMasterSound(SaveSystem::App().IsSoundOn);
}

void AudioManager::OnDestroy() {
  // Only the cached manager clears the reference, so destroying a spare one leaves Instance()
  // working.
  if (m_instance.Get() == this) m_instance = {};
}

const std::map<AudioManager::SoundType, const AudioTypeClip*>& AudioManager::Clips() {
  if (!_clips) {
    _clips.emplace();
    // The map points into audioTypeClips and is not rebuilt, so that vector must not change after
    // the first lookup.
    for (const AudioTypeClip& pair : audioTypeClips) _clips->try_emplace(pair.audioType, &pair);  // the first pair wins
  }
  return *_clips;
}

void AudioManager::PlayOneShot(SoundType soundType, float delay) {
  // The switches are tested at the time of the request. A delayed sound silenced in the meantime
  // still reaches the source, which is muted by then.
  if (!activeMasterSound || !activeTemporarySound) return;
  const auto& clips = Clips();
  auto it = clips.find(soundType);
  if (it == clips.end()) {
    Tovrin::Log::Error("{} sound not found!", SoundTypeName(soundType));
    return;
  }
  AudioClipPtr clip = it->second->audioClip;
  if (!clip) return;  // its file failed to load, which was logged then
  if (delay > 0) {
    WeakRef<AudioManager> self(this);
    Tweens::DelayedCall(delay, [self, clip] {
      if (AudioManager* audio = self.Get()) audio->Play(clip);
    }, true)->SetLifeToken(LifeToken());
  } else {
    Play(clip);
  }
}

void AudioManager::Play(const AudioClipPtr& clip) {
  if (oneshotAudioSource) oneshotAudioSource->PlayOneShot(clip);
}

void AudioManager::SetActiveMasterSound(bool active) {
  activeMasterSound = active;
  ApplyMute();
}

void AudioManager::SetActiveTemporarySound(bool active) {
  activeTemporarySound = active;
  ApplyMute();
}

// Heard only while both switches are on; muting also stops what is sounding.
void AudioManager::ApplyMute() {
  if (oneshotAudioSource) oneshotAudioSource->SetMute(!activeMasterSound || !activeTemporarySound);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
