/*
 * Decodes sounds into mixer chunks and plays them on a common pool of channels. Clips and players
 * each hold the same reference-counted device, so the mixer stays open until the last holder is
 * gone. A player notes the channels it started, which is how it silences and counts sounds. When
 * the device cannot open, loading gives null and playing gives false.
 */
#include "platform/widgets/audio/AudioPlayer.h"

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace Tovrin::Engine {
namespace {
constexpr int kChannels = 24;
std::atomic<bool> g_masterMute{false};  // the audio service's master switch
}  // namespace

// The opened mixer, shared by clips and players and closed when the last one goes.
struct AudioPlayer::Device {
  bool ok = false;
  Device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning("audio: no audio device ({}); sounds are silent", SDL_GetError());
      return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      Log::Warning("audio: mixer could not open ({}); sounds are silent", Mix_GetError());
      // Gives back the subsystem here, because the destructor does nothing while ok is false.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    Mix_AllocateChannels(kChannels);
    ok = true;
  }
  ~Device() {
    if (!ok) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  static std::shared_ptr<Device> Shared() {
    static std::mutex lock;
    // Held weakly, so this static does not keep the mixer open; a request after the last release
    // opens a new one.
    static std::weak_ptr<Device> shared;
    std::lock_guard guard(lock);
    static std::shared_ptr<Device> failed;  // a device that would not open is not tried (and logged) again
    if (failed) return failed;
    auto d = shared.lock();
    if (!d) shared = d = std::make_shared<Device>();
    if (!d->ok) failed = d;
    return d;
  }
};

struct AudioClip::Impl {
  std::shared_ptr<AudioPlayer::Device> device;
  Mix_Chunk* chunk = nullptr;
  ~Impl() {
    // Runs before the members are destroyed, so the mixer is still open when the chunk is freed.
    // Freeing also stops channels playing the chunk, so a clip must be kept for as long as it
    // should sound.
    if (chunk) Mix_FreeChunk(chunk);
  }
};

AudioClip::AudioClip(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioClip::~AudioClip() = default;

AudioClipPtr AudioClip::LoadBytes(std::span<const uint8_t> bytes, std::string_view what) {
  auto impl = std::make_unique<Impl>();
  impl->device = AudioPlayer::Device::Shared();
  // Decoding converts to the format of the opened mixer, so nothing can be loaded without one.
  if (!impl->device->ok) return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) {
    Log::Error("audio: cannot read {}: {}", what, SDL_GetError());
    return nullptr;
  }
  // The mixer decodes into its own buffer; it leaves the source open when the bytes are not a
  // sound, so the source is closed here in every case.
  impl->chunk = Mix_LoadWAV_RW(source, 0);
  SDL_RWclose(source);
  if (!impl->chunk) {
    Log::Error("audio: cannot load {}: {}", what, Mix_GetError());
    return nullptr;
  }
  return AudioClipPtr(new AudioClip(std::move(impl)));
}

AudioClipPtr AudioClip::LoadFile(const std::filesystem::path& file) {
  auto bytes = Platform::Files::ReadBytes(file);
  if (!bytes) {
    Log::Error("audio: cannot open {}", file.string());
    return nullptr;
  }
  return LoadBytes(*bytes, file.string());
}

AudioClipPtr AudioClip::LoadResource(std::string_view name) {
  auto bytes = Platform::Files::LoadResourceBytes(name);
  if (!bytes) {
    Log::Error("audio: no sound resource \"{}\"", name);
    return nullptr;
  }
  return LoadBytes(*bytes, name);
}

float AudioClip::LengthSeconds() const {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!impl_->chunk || !Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0) return 0;
  // The chunk is already in the mixer's format, so that format gives its length: 16-bit stereo
  // takes 4 bytes per frame, and 176400 bytes at 44100 Hz last 1 second.
  int bytesPerSample = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
  return bytesPerSample > 0 ? static_cast<float>(impl_->chunk->alen) / bytesPerSample / frequency : 0.0f;
}

AudioPlayer::AudioPlayer() = default;
// Repeats the cleanup harmlessly if OnDestroy has already run, as the channel list is then empty.
AudioPlayer::~AudioPlayer() { OnDestroy(); }

void AudioPlayer::OnDestroy() {
  if (device_ && device_->ok)
    for (int ch : channels_) Mix_HaltChannel(ch);
  channels_.clear();
}

void AudioPlayer::SetMute(bool mute) {
  mute_ = mute;
  // Sounds are stopped, not paused, so unmuting does not bring them back.
  if (mute && device_ && device_->ok) {
    for (int ch : channels_) Mix_HaltChannel(ch);
    channels_.clear();
  }
}

void AudioPlayer::SetMasterMute(bool mute) {
  g_masterMute = mute;
  // The query returns 0 while no mixer is open, which keeps the halt of all channels from running
  // without one.
  if (mute && Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_HaltChannel(-1);
}

bool AudioPlayer::MasterMute() { return g_masterMute; }

bool AudioPlayer::PlayOneShot(const AudioClipPtr& clip, float volume) {
  if (mute_ || g_masterMute || !clip || !clip->impl_->chunk) return false;
  // A player takes hold of the device on its first sound, not when it is created.
  if (!device_) device_ = Device::Shared();
  if (!device_->ok) return false;
  int channel = Mix_PlayChannel(-1, clip->impl_->chunk, 0);
  // Asking for -1 channels only reports the count, so a full pool of 24 grows to 32, and it is not
  // shrunk afterwards.
  if (channel < 0) {
    // Every channel busy: make room rather than drop the newest sound.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
    channel = Mix_PlayChannel(-1, clip->impl_->chunk, 0);
  }
  if (channel < 0) {
    Log::Warning("audio: cannot play: {}", Mix_GetError());
    return false;
  }
  // Set for every sound, since a channel keeps the volume of the one before it. A volume of 0.5
  // becomes 64 of 128.
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  // The mixer hands out finished channels again; without this the same number would be listed and
  // counted twice.
  std::erase(channels_, channel);
  channels_.push_back(channel);
  return true;
}

int AudioPlayer::PlayingCount() const {
  if (!device_ || !device_->ok) return 0;
  // Finished channels are dropped only when someone asks, which is why the list is mutable.
  std::erase_if(channels_, [](int ch) { return Mix_Playing(ch) == 0; });
  return static_cast<int>(channels_.size());
}

}  // namespace Tovrin::Engine
