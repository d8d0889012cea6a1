#pragma once
// Sound effects through SDL2_mixer: clips loaded from the assets by name, and a player
// component that plays one-shot clips overlapping each other, with its own mute and the
// process-wide master mute. Without an audio device everything stays silent (logged once).
#include "platform/engine/Component.h"

#include <filesystem>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Tovrin::Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  // A resource under the assets folder, named by its path without extension ("Sounds/click").
  static AudioClipPtr LoadResource(std::string_view name);
  // WAV or OGG bytes; null on failure. `what` names them in the log.
  static AudioClipPtr LoadBytes(std::span<const uint8_t> bytes, std::string_view what);
  static AudioClipPtr LoadFile(const std::filesystem::path& file);  // a file outside the assets
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  float LengthSeconds() const;

 private:
  friend class AudioPlayer;
  struct Impl;
  explicit AudioClip(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

class AudioPlayer : public Component {
 public:
  AudioPlayer();
  ~AudioPlayer() override;

  bool mute() const { return mute_; }
  void SetMute(bool mute);  // also silences what this player is playing
  // Starts the clip on a free channel; sounds already playing go on. False when muted,
  // without a clip or without an audio device.
  bool PlayOneShot(const AudioClipPtr& clip, float volume = 1);
  int PlayingCount() const;  // clips of this player still sounding

  // The master switch over every player.
  static void SetMasterMute(bool mute);
  static bool MasterMute();

  struct Device;  // the opened mixer, shared by clips and players

 protected:
  void OnDestroy() override;
  // the opened mixer, shared by clips and players

 private:
  std::shared_ptr<Device> device_;
  bool mute_ = false;
  mutable std::vector<int> channels_;
};

}  // namespace Tovrin::Engine
