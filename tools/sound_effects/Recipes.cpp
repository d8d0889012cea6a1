#include "Recipes.h"

#include <algorithm>

namespace SoundEffects {

namespace {

// Cuts a long ringing tail to `seconds`, fading out over its last `fade` seconds.
void FitLength(Samples& s, double seconds, double fade) {
  const int length = SamplesFor(seconds);
  if (static_cast<int>(s.size()) <= length) return;
  s.resize(length);
  const int fadeLength = SamplesFor(fade);
  for (int i = 0; i < fadeLength; ++i) s[length - 1 - i] *= static_cast<double>(i) / fadeLength;
}

// A struck small bell: a fundamental with the inharmonic overtones of a bar.
void AddBell(Samples& s, double frequency, double start, double amplitude, double decay) {
  AddPartial(s, {frequency, amplitude, decay, 0.001, start});
  AddPartial(s, {frequency * 2.76, amplitude * 0.35, decay * 0.45, 0.001, start});
  AddPartial(s, {frequency * 5.40, amplitude * 0.15, decay * 0.22, 0.001, start});
}

// A light button tap: a short bright tick with a little body.
Samples Click() {
  Samples s;
  AddNoiseBurst(s, 0, 3500, 1.2, 0.9, 0.0005, 0.005, 11);
  AddPartial(s, {1800, 0.5, 0.010, 0.0005});
  AddPartial(s, {900, 0.2, 0.012, 0.0008});
  return s;
}

// The picker's detent: a small glassy tick.
Samples Clink() {
  Samples s;
  AddNoiseBurst(s, 0, 6000, 2, 0.3, 0.0003, 0.003, 12);
  AddPartial(s, {2637, 0.6, 0.045, 0.0005});
  AddPartial(s, {3951, 0.35, 0.030, 0.0005});
  AddPartial(s, {6200, 0.18, 0.016, 0.0005});
  return s;
}

// A piece laid on the board: a soft wooden tap. Its body sits in the low middle, above what
// phone speakers lose, so it is heard on a phone and still sounds dull beside the click-in.
Samples PutPiece() {
  Samples s;
  AddNoiseBurst(s, 0, 1500, 0.8, 0.5, 0.0006, 0.004, 21);
  AddPartial(s, {380, 0.7, 0.028, 0.0012});
  AddPartial(s, {820, 0.6, 0.020, 0.0010});
  AddPartial(s, {1450, 0.3, 0.010, 0.0008});
  AddPartial(s, {2600, 0.1, 0.005, 0.0006});
  return s;
}

// A piece clicking into its place: a firmer, higher tap, a bright snap and a small ping.
Samples PutPieceCorrect() {
  Samples s;
  AddNoiseBurst(s, 0, 1600, 0.9, 0.5, 0.0005, 0.004, 31);
  AddPartial(s, {520, 0.7, 0.022, 0.0010});
  AddPartial(s, {1040, 0.5, 0.016, 0.0008});
  AddPartial(s, {1500, 0.25, 0.010, 0.0006});
  AddNoiseBurst(s, 0.035, 4500, 2, 0.5, 0.0003, 0.003, 32);
  AddPartial(s, {2400, 0.3, 0.018, 0.0004, 0.035});
  AddPartial(s, {1568, 0.32, 0.090, 0.0020, 0.040});
  AddPartial(s, {2349, 0.20, 0.070, 0.0020, 0.040});
  return s;
}

// A short brass fanfare rising to a held chord, with a sparkle on the last note.
Samples Victory() {
  Samples s;
  const double c5 = 523.25, e5 = 659.26, g5 = 783.99, c6 = 1046.5;
  const auto brass = [&](double f, double start, double length, double amplitude, double vibrato = 0) {
    AddNote(s, {f, start, length, amplitude, 1.25, 10, 0.025, 0.12, vibrato});
  };
  brass(c5, 0.00, 0.11, 0.30);
  brass(e5, 0.14, 0.11, 0.30);
  brass(g5, 0.28, 0.11, 0.30);
  brass(c6, 0.44, 0.95, 0.30, 0.06);
  AddNote(s, {c5, 0.44, 0.95, 0.16, 1.6, 8, 0.06, 0.45});
  AddNote(s, {e5, 0.44, 0.95, 0.13, 1.6, 8, 0.06, 0.45});
  AddNote(s, {g5, 0.44, 0.95, 0.13, 1.6, 8, 0.06, 0.45});
  AddNote(s, {c5 / 2, 0.44, 0.95, 0.14, 2.0, 6, 0.05, 0.45});
  AddBell(s, 2093, 0.44, 0.12, 0.25);
  AddBell(s, 3136, 0.60, 0.08, 0.20);
  FitLength(s, 2.0, 0.2);
  return s;
}

// Coins dropping into a purse: a quick jingle of small bright pings.
Samples CollectCoins() {
  Samples s;
  const double times[] = {0.00, 0.07, 0.12, 0.20, 0.26, 0.35};
  const double pitches[] = {1976, 2637, 2349, 3136, 2637, 3520};
  for (int i = 0; i < 6; ++i) {
    const double level = 0.5 - 0.04 * i;
    AddNoiseBurst(s, times[i], 7000, 2, level * 0.5, 0.0003, 0.002, 40u + i);
    AddPartial(s, {pitches[i], level, 0.10, 0.0008, times[i]});
    AddPartial(s, {pitches[i] * 2.4, level * 0.4, 0.045, 0.0005, times[i]});
    AddPartial(s, {pitches[i] * 4.1, level * 0.2, 0.025, 0.0005, times[i]});
  }
  FitLength(s, 1.3, 0.1);
  return s;
}

// A hint placing a piece: a quick rising sparkle.
Samples HintAutoCorrect() {
  Samples s;
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int i = 0; i < 4; ++i) AddBell(s, notes[i], 0.06 * i, 0.32, 0.09);
  AddNoiseBurst(s, 0, 8000, 1.5, 0.12, 0.06, 0.12, 61);
  FitLength(s, 1.2, 0.15);
  return s;
}

// The outline or the preview appearing: a soft airy swell with a gentle dyad.
Samples HintOverlay() {
  Samples s;
  AddNoiseBurst(s, 0, 900, 0.7, 0.35, 0.12, 0.08, 71);
  AddNoiseBurst(s, 0.02, 2200, 0.9, 0.20, 0.14, 0.06, 72);
  AddPartial(s, {880, 0.25, 0.12, 0.08, 0.04});
  AddPartial(s, {1318.5, 0.18, 0.11, 0.08, 0.06});
  FitLength(s, 1.2, 0.2);
  return s;
}

// A reward: one clear bell chime.
Samples Ding() {
  Samples s;
  AddBell(s, 1318.5, 0, 0.6, 0.32);
  AddPartial(s, {1318.5 * 2, 0.18, 0.2, 0.001});
  AddPartial(s, {659.25, 0.12, 0.3, 0.004});
  FitLength(s, 1.4, 0.3);
  return s;
}

}  // namespace

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes{
      {"Click", &Click},
      {"Clink", &Clink},
      {"PutPiece", &PutPiece},
      {"PutPieceCorrect", &PutPieceCorrect},
      {"Victory", &Victory},
      {"CollectCoins", &CollectCoins},
      {"HintAutoCorrect", &HintAutoCorrect},
      {"HintOverlay", &HintOverlay},
      {"Ding", &Ding},
  };
  return recipes;
}

}  // namespace SoundEffects
