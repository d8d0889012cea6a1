#pragma once
// The frame clock: game time (scaled by the time scale), real time and the frame count.
// The engine advances it once per frame; a test drives it with a manual clock.
#include <cstdint>

namespace Tovrin::Engine {

class Time {
 public:
  static float DeltaTime();          // game seconds of the current frame
  static float UnscaledDeltaTime();  // real seconds of the current frame
  static double GameTime();          // game seconds since start
  static double RealTime();          // real seconds since start
  static uint64_t FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Engine side: begins a new frame that took realDelta seconds.
  static void Advance(float realDelta);
  static void Reset();
};

}  // namespace Tovrin::Engine
