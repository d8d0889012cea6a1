// make-sounds: writes the game's sound effects as mono 16-bit 44.1 kHz WAV files.
//   make-sounds [OUTPUT_FOLDER]     (default: the checkout's assets/Sounds)
// Each clip is normalised to the same loudness of its loudest 50 ms, so a short tap and a
// long chime sound equally present. Change a recipe in Recipes.cpp and run it again.
#include <cstdio>
#include <filesystem>

#include "Recipes.h"
#include "WavFile.h"

using namespace SoundEffects;

namespace {
constexpr double kLoudness = -18;  // dBFS, RMS of the loudest 50 ms
}

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(QJ_DEFAULT_ASSETS_DIR) / "Sounds";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  bool ok = true;
  for (const Recipe& recipe : Recipes()) {
    Samples samples = recipe.make();
    Normalise(samples, kLoudness);
    const auto file = folder / (recipe.name + ".wav");
    ok = WriteWav(file, samples) && ok;
    std::printf("%-16s %5.2f s  loudest %6.1f dBFS  peak %5.1f dBFS\n", recipe.name.c_str(),
                static_cast<double>(samples.size()) / kSampleRate, LoudestWindowRmsDb(samples), PeakDb(samples));
  }
  return ok ? 0 : 1;
}
