/*
 * Runs coroutines in steps, one pass per call of StepAllRoutineRunners. Awaiting something records
 * a wait in the coroutine's promise; a later step checks that wait and resumes the body once it is
 * over. A parent waiting on a child steps the child itself, so a runner holds just the outermost
 * routine. Runners mark entries as stopped and free them when none of their routines is on the
 * call stack.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <limits>

namespace Tovrin::Engine {

using Kind = Routine::Wait::Kind;

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Make(Kind::Frame, Time::FrameCount() + 1);
  return {false};
}

// The deadline is absolute, fixed when the wait begins, so uneven frame lengths do not add up
// within one wait.
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
  // Even a zero wait lasts until a later frame.
  wait = Wait::Make(Kind::GameTime, Time::FrameCount() + 1, Time::GameTime() + s.seconds);
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
  wait = Wait::Make(Kind::RealTime, Time::FrameCount() + 1, Time::RealTime() + s.seconds);
  return {false};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept {
  // The child runs at once up to its first wait. If it finishes there, returning false lets the
  // parent carry on without suspending.
  if (!child.Start()) return false;
  parent->wait = Wait::Make(Kind::Child);
  parent->wait.child = child.handle_;
  return true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The routine being replaced is destroyed wherever it was suspended, which runs the
    // destructors of its locals. The self-assignment check keeps that from killing the source.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Logs the exception and clears it, so to whoever steps it a failed routine looks like a finished
// one.
void Routine::ReportError(promise_type& p) {
  if (!p.error) return;
  try {
    std::rethrow_exception(p.error);
  } catch (const std::exception& e) {
    Log::Error("routine failed: {}", e.what());
  } catch (...) {
    Log::Error("routine failed with an unknown exception");
  }
  p.error = nullptr;
}

bool Routine::Start() {
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  if (handle_.done()) ReportError(handle_.promise());
  return !handle_.done();
}

bool Routine::WaitIsOver(promise_type& p) {
  Wait& w = p.wait;
  switch (w.kind) {
    case Kind::None: return true;
    case Kind::Frame: return Time::FrameCount() >= w.frame;
    // The small tolerance keeps rounding in summed times from costing an extra frame.
    case Kind::GameTime: return Time::FrameCount() >= w.frame && Time::GameTime() >= w.until - 1e-9;
    case Kind::RealTime: return Time::FrameCount() >= w.frame && Time::RealTime() >= w.until - 1e-9;
    case Kind::Condition: return w.condition();
    // Checking the wait also advances the child. When the child ends, the parent resumes within
    // the same step.
    case Kind::Child: return !StepHandle(w.child);
  }
  return true;
}

bool Routine::StepHandle(Handle h) {
  if (!h || h.done()) return false;
  if (!WaitIsOver(h.promise())) return true;
  // Cleared before resuming because the body records its next wait during resume; clearing
  // afterwards would erase it.
  h.promise().wait = Wait{};
  h.resume();
  if (h.done()) ReportError(h.promise());
  return !h.done();
}

bool Routine::Step() { return StepHandle(handle_); }

double Routine::SecondsUntilWake() const { return SecondsUntilWake(handle_); }

// Follows child waits down to the innermost routine. Infinity means that passing time alone will
// not wake it.
double Routine::SecondsUntilWake(Handle h) {
  if (!h || h.done()) return std::numeric_limits<double>::infinity();
  const Wait& w = h.promise().wait;
  switch (w.kind) {
    case Kind::GameTime: {
      const float scale = Time::TimeScale();
      if (scale <= 0) return std::numeric_limits<double>::infinity();  // game time stands still
      // Turns game time into real time: 3 game seconds left at scale 0.5 take 6 real seconds.
      return std::max(0.0, (w.until - Time::GameTime()) / scale);
    }
    case Kind::RealTime: return std::max(0.0, w.until - Time::RealTime());
    case Kind::Child: return SecondsUntilWake(w.child);
    // Frame and condition waits have no known time, so they ask for a step without delay.
    default: return 0;
  }
}

// --- runner ---

namespace {
// Every live runner, stepped once per frame by the engine (process-wide routine service).
std::vector<RoutineRunner*>& Runners() {
  static std::vector<RoutineRunner*> runners;
  return runners;
}
uint64_t g_nextRoutineId = 1;
}  // namespace

RoutineRunner::RoutineRunner() { Runners().push_back(this); }

RoutineRunner::~RoutineRunner() {
  auto& all = Runners();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

RoutineHandle RoutineRunner::Start(Routine routine) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<Entry>(Entry{g_nextRoutineId++, std::move(routine)});
  // Entries are held by pointer, so this reference stays valid if the routine starts others and
  // the list grows.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  // A count rather than a flag, since a routine being stepped may start another here. While it is
  // above zero, Compact leaves the entries alone.
  ++stepping_;
  bool alive = e.routine.Start();
  --stepping_;
  RoutineHandle handle{e.id};
  if (!alive) e.stopped = true;
  Compact();
  // A routine that finished or failed during its first run gives an empty handle.
  return alive ? handle : RoutineHandle{};
}

void RoutineRunner::Stop(RoutineHandle handle) {
  // A handle that matches nothing changes nothing. The frame may outlive this call when a routine
  // of this runner is executing.
  for (auto& e : entries_)
    if (e->id == handle.id) e->stopped = true;
  Compact();
}

void RoutineRunner::StopAll() {
  for (auto& e : entries_) e->stopped = true;
  Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::Step() {
  ++stepping_;
  // Routines started during this step wait for the next frame; index-based since the list grows.
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    // An earlier routine in this same pass may have stopped this one.
    if (e->stopped) continue;
    if (!e->routine.Step()) e->stopped = true;
  }
  --stepping_;
  Compact();
}

double RoutineRunner::SecondsUntilWake() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& e : entries_)
    if (!e->stopped) soonest = std::min(soonest, e->routine.SecondsUntilWake());
  return soonest;
}

void RoutineRunner::Compact() {
  // A routine may stop itself or others while running: frames are freed only when none runs.
  if (stepping_ > 0) return;
  // Dead entries leave the list before they are destroyed, so destructors that call back find it
  // consistent. The stable partition keeps the survivors in their starting order.
  std::vector<std::unique_ptr<Entry>> dead;
  auto it = std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
  for (auto d = it; d != entries_.end(); ++d) dead.push_back(std::move(*d));
  entries_.erase(it, entries_.end());
  // dead frames are destroyed here; their destructors may start or stop other routines
}

void StepAllRoutineRunners();
void StepAllRoutineRunners() {
  // Copy: stepping may create or destroy runners.
  std::vector<RoutineRunner*> snapshot = Runners();
  for (RoutineRunner* r : snapshot) {
    auto& live = Runners();
    // The pointer is looked up before use, because an earlier runner's step may have destroyed
    // this one.
    if (std::find(live.begin(), live.end(), r) != live.end()) r->Step();
  }
}

double SecondsUntilAnyRoutineWakes() {
  double soonest = std::numeric_limits<double>::infinity();
  // With no runner, or none with a timed wait, the result stays infinite unless some routine wants
  // a step at once.
  for (const RoutineRunner* r : Runners()) soonest = std::min(soonest, r->SecondsUntilWake());
  return soonest;
}

}  // namespace Tovrin::Engine
