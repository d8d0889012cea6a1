#pragma once
// The game's nine sounds, each made from partials, noise and notes.
#include <string>
#include <vector>

#include "Signal.h"

namespace SoundEffects {

struct Recipe {
  std::string name;  // the sound kind, and the file name without extension
  Samples (*make)();
};

const std::vector<Recipe>& Recipes();

}  // namespace SoundEffects
