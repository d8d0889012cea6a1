#pragma once
// 16-bit PCM mono WAV at the signal's sample rate.
#include <filesystem>

#include "Signal.h"

namespace SoundEffects {

// Samples are clamped to -1 ... 1. False (with a message on stderr) when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Samples& samples);

}  // namespace SoundEffects
