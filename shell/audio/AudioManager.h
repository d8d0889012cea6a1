#pragma once
// The game's one sound player: short effects by kind, overlapping on one one-shot player.
// Two switches silence it: the player's sound setting (master) and a temporary one.
//
//   if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Ding);
//
// Instance() is null while the scene has no active AudioManager (tests of other parts).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/widgets/audio/AudioPlayer.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct AudioTypeClip;

class AudioManager : public Tovrin::Engine::Component {
 public:
  enum class SoundType : std::int32_t {
    Click = 0,
    Clink = 1,
    PutPiece = 2,
    PutPieceCorrect = 3,
    Victory = 4,
    CollectCoins = 5,
    HintAutoCorrect = 6,
    HintOverlay = 7,
    Ding = 8,
  };
  static constexpr int kSoundTypeCount = 9;
  static std::string SoundTypeName(SoundType type);  // "PutPiece"; "SoundType(12)" for others

  // Set with the scene.
  Tovrin::Engine::AudioPlayer* oneshotAudioSource = nullptr;
  std::vector<AudioTypeClip> audioTypeClips;

  static AudioManager* Instance();

  // Plays the kind's clip now, or after `delay` seconds of real time. Sounds already playing
  // go on. Silent while either switch is off. A kind missing from the list logs an error each
  // time; a listed kind whose file could not be loaded (logged when loading) stays silent.
  void PlayOneShot(SoundType soundType, float delay = 0);
  void SetActiveMasterSound(bool active);
  void SetActiveTemporarySound(bool active);
  bool ActiveMasterSound() const { return activeMasterSound; }
  bool ActiveTemporarySound() const { return activeTemporarySound; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const std::map<SoundType, const AudioTypeClip*>& Clips();
  void Play(const Tovrin::Engine::AudioClipPtr& clip);
  void ApplyMute();

  bool activeMasterSound = true;
  bool activeTemporarySound = true;
  std::optional<std::map<SoundType, const AudioTypeClip*>> _clips;
  static inline Tovrin::Engine::WeakRef<AudioManager> m_instance;
};

struct AudioTypeClip {
  AudioManager::SoundType audioType = AudioManager::SoundType::Click;
  Tovrin::Engine::AudioClipPtr audioClip;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
