/*
 * Builds sounds by addition in a buffer of doubles, then measures and scales the result. Each
 * generator turns its start time into a sample index, lengthens the buffer with zeros if needed
 * and adds its wave to what is there, so layers may overlap. Nothing limits the sum during mixing;
 * Normalise comes last and sets the gain from the loudness and peak measurements.
 */
#include "Signal.h"

#include <algorithm>

namespace SoundEffects {

namespace {
// The floor makes silence read as -180 dB instead of minus infinity, which keeps the gain
// arithmetic finite.
double Db(double linear) { return 20 * std::log10(std::max(linear, 1e-9)); }

void Grow(Samples& out, int size) {
  if (static_cast<int>(out.size()) < size) out.resize(size, 0.0);
}

// Envelope length: until an exponential decay is 80 dB down.
double DecayTail(double decay) { return decay * 9.2; }
}  // namespace

void AddPartial(Samples& out, const Partial& p) {
  const int begin = SamplesFor(p.start);
  const int length = SamplesFor(p.attack + DecayTail(p.decay));
  Grow(out, begin + length);
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // With a zero attack the first branch is never taken, so nothing divides by zero.
    const double rise = t < p.attack ? t / p.attack : 1.0;
    const double fall = t < p.attack ? 1.0 : std::exp(-(t - p.attack) / p.decay);
    out[begin + i] += p.amplitude * rise * fall * std::sin(2 * kPi * p.frequency * t);
  }
}

void AddNoiseBurst(Samples& out, double start, double centre, double q, double amplitude, double attack, double decay,
                   std::uint32_t seed) {
  const int begin = SamplesFor(start);
  const int length = SamplesFor(attack + DecayTail(decay));
  Grow(out, begin + length);
  // Band-pass biquad (constant peak gain), RBJ cookbook form.
  const double w = 2 * kPi * centre / kSampleRate;
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  // This band-pass has no b1 term, so x1 is kept only to become x2 on the next sample.
  const double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  std::uint32_t state = seed ? seed : 1;
  for (int i = 0; i < length; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same sequence on every platform.
    state = state * 1664525u + 1013904223u;
    const double x = static_cast<double>(state >> 8) / (1u << 24) * 2 - 1;
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    const double t = static_cast<double>(i) / kSampleRate;
    const double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    out[begin + i] += amplitude * env * y;
  }
}

void AddNote(Samples& out, const Note& n) {
  const int begin = SamplesFor(n.start);
  const int length = SamplesFor(n.length + n.release);
  Grow(out, begin + length);
  // Phase is accumulated because vibrato changes the frequency from sample to sample; frequency
  // times t would make the wave jump.
  double phase = 0;
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double env = 1;
    if (t < n.attack) env = t / n.attack;
    else if (t > n.length) env = std::max(0.0, 1 - (t - n.length) / n.release);
    const double vibrato = n.vibrato > 0 ? std::pow(2.0, n.vibrato * std::sin(2 * kPi * 5.5 * t) / 12) : 1;
    phase += 2 * kPi * n.frequency * vibrato / kSampleRate;
    double v = 0;
    for (int h = 1; h <= n.harmonics; ++h) v += std::sin(h * phase) / std::pow(h, n.rolloff);
    out[begin + i] += n.amplitude * env * v;
  }
}

double PeakDb(const Samples& samples) {
  double peak = 0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  return Db(peak);
}

// Slides a 2205-sample window by adding the newest square and dropping the oldest. A shorter clip
// is still divided by the full window: 441 samples at 0.5 read about -13 dB, not -6.
double LoudestWindowRmsDb(const Samples& samples) {
  const int window = SamplesFor(0.05);
  double sum = 0, best = 0;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    sum += samples[i] * samples[i];
    if (i >= window) sum -= samples[i - window] * samples[i - window];
    best = std::max(best, sum);
  }
  return Db(std::sqrt(best / window));
}

void Normalise(Samples& samples, double targetRmsDb) {
  double gainDb = targetRmsDb - LoudestWindowRmsDb(samples);
  // The smaller gain wins: a clip at -30 dB with target -18 asks for +12, but a peak of -8 allows
  // only +7.
  gainDb = std::min(gainDb, -1.0 - PeakDb(samples));
  const double gain = std::pow(10.0, gainDb / 20);
  for (double& s : samples) s *= gain;
  const int fade = std::min<int>(SamplesFor(0.005), static_cast<int>(samples.size()));
  for (int i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<double>(i) / fade;
}

}  // namespace SoundEffects
