#pragma once
// A mono signal at 44.1 kHz and the few building blocks the game's sounds are made of:
// decaying partials, filtered noise, envelopes and mixing.
#include <cmath>
#include <cstdint>
#include <vector>

namespace SoundEffects {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

inline int SamplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// A sine partial that starts at `start` seconds, rises over `attack` and decays exponentially
// with time constant `decay` (seconds to fall to 1/e).
struct Partial {
  double frequency;
  double amplitude;
  double decay;
  double attack = 0.002;
  double start = 0;
};

void AddPartial(Samples& out, const Partial& p);

// White noise (fixed seed, so every run writes the same files) through a two-pole band-pass
// at `centre` Hz with quality `q`, shaped by an attack and an exponential decay.
void AddNoiseBurst(Samples& out, double start, double centre, double q, double amplitude, double attack,
                   double decay, std::uint32_t seed);

// A note of a few harmonics with amplitudes falling as 1/n^rolloff: a soft brass or organ tone.
struct Note {
  double frequency;
  double start;
  double length;     // held, before the release
  double amplitude;
  double rolloff = 1.6;
  int harmonics = 8;
  double attack = 0.03;
  double release = 0.15;
  double vibrato = 0;  // depth in semitone fractions, at 5.5 Hz
};

void AddNote(Samples& out, const Note& note);

// Scales the clip so that its loudest 50 ms has the given RMS level (dB below full scale),
// lowered as needed to keep peaks under -1 dBFS; fades the last 5 ms to silence.
void Normalise(Samples& samples, double targetRmsDb);

double LoudestWindowRmsDb(const Samples& samples);
double PeakDb(const Samples& samples);

}  // namespace SoundEffects
