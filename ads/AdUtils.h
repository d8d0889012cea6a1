#pragma once
// What the placements ask of the rest of the game around a showing.
namespace Tovrin::Admob {

struct AdUtils {
  // Opens (true) or closes (false) the loading overlay, when the scene has one.
  static void OnLoadingChange(bool active);
  // A hook for muting the game's sound under an ad; the game needs nothing here.
  static void OnSoundTempChange(bool) {}
};

}  // namespace Tovrin::Admob
