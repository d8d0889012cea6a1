/*
 * Keeps one frame clock for the whole process: Advance() begins a frame and moves real and game
 * time on, and the getters return what was last stored.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace Tovrin::Engine {
namespace {
// The process-wide frame clock.
struct ClockState {
  float delta = 0, unscaledDelta = 0, scale = 1;
  double game = 0, real = 0;
  uint64_t frame = 0;
  int targetFps = 60;
};
ClockState g_clock;
}  // namespace

float Time::DeltaTime() { return g_clock.delta; }
float Time::UnscaledDeltaTime() { return g_clock.unscaledDelta; }
double Time::GameTime() { return g_clock.game; }
double Time::RealTime() { return g_clock.real; }
uint64_t Time::FrameCount() { return g_clock.frame; }
float Time::TimeScale() { return g_clock.scale; }
void Time::SetTimeScale(float scale) { g_clock.scale = std::max(0.0f, scale); }
int Time::TargetFrameRate() { return g_clock.targetFps; }
void Time::SetTargetFrameRate(int fps) { g_clock.targetFps = fps; }

void Time::Advance(float realDelta) {
  // A negative step counts as zero. At scale 0.5, a step of 0.02 adds 0.02 to real time and 0.01
  // to game time.
  realDelta = std::max(0.0f, realDelta);
  g_clock.unscaledDelta = realDelta;
  g_clock.delta = realDelta * g_clock.scale;
  g_clock.real += realDelta;
  g_clock.game += g_clock.delta;
  ++g_clock.frame;
}

// Also puts the time scale back to 1 and the target rate to 60.
void Time::Reset() { g_clock = ClockState{}; }

}  // namespace Tovrin::Engine
