#pragma once
// Waiting routines as C++20 coroutines:
//   Routine Blink() { co_await NextFrame(); co_await Seconds(0.5f); co_await Until{[&] { return done; }}; }
// A routine runs at once until its first wait; the engine resumes it in the routine phase of
// later frames. A routine may co_await another Routine and continues when that one ends.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tovrin::Engine {

struct NextFrame {};
struct Seconds { float seconds; };      // game time (scaled by the time scale)
struct RealSeconds { float seconds; };  // real time
// Waits until the condition holds: checked at once, then once a frame. The routine's frame keeps
// the condition (type-erased when the routine suspends), so it may capture the routine's locals
// by reference: they live as long as the wait. GCC 12 destroys a lambda's by-value captures
// twice when the lambda is written inside the co_await expression, whatever the awaiter does
// with it, so a condition whose destruction does anything (a captured shared_ptr, string or
// function) is refused here instead of corrupting memory at run time.
template <typename Condition>
struct Until {
  static_assert(std::is_trivially_destructible_v<Condition>,
                "Until: capture by reference (or plain values); the routine's locals outlive the wait");
  Until(Condition condition) : condition(std::move(condition)) {}
  Condition condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Wait {
    enum class Kind { None, Frame, GameTime, RealTime, Condition, Child } kind = Kind::None;
    uint64_t frame = 0;
    double until = 0;
    std::function<bool()> condition;
    Handle child;
    static Wait Make(Kind k, uint64_t frame = 0, double until = 0) {
      Wait w;
      w.kind = k;
      w.frame = frame;
      w.until = until;
      return w;
    }
  };

  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(Handle) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(RealSeconds s);
    template <typename Condition>
    WaitAwaiter await_transform(Until<Condition> until) {
      if (until.condition()) return {true};
      wait = Wait::Make(Wait::Kind::Condition);
      wait.condition = std::move(until.condition);
      return {false};
    }

    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine child);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

  // Driven by a runner: start (run to the first wait) and step (resume if its wait is over).
  // Both return true while the routine still has work.
  bool Start();
  bool Step();
  // Seconds until its wait can be over: 0 when it waits for a frame or a condition.
  double SecondsUntilWake() const;

 private:
  explicit Routine(Handle h) : handle_(h) {}
  static bool StepHandle(Handle h);
  static bool WaitIsOver(promise_type& p);
  static double SecondsUntilWake(Handle h);
  static void ReportError(promise_type& p);
  Handle handle_;
};

struct Routine::promise_type::ChildAwaiter {
  Routine child;
  promise_type* parent;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle) noexcept;  // false: the child ended at once
  void await_resume() const noexcept {}
};
inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return ChildAwaiter{std::move(child), this};
}

// The soonest wake of every live runner's routines, in real seconds; infinity when none waits.
double SecondsUntilAnyRoutineWakes();

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Runs routines; registered with the engine so that they are stepped once per frame.
class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle Start(Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;
  void Step();  // the engine calls this once per frame
  double SecondsUntilWake() const;  // the soonest of its routines; infinity when none

 private:
  struct Entry {
    uint64_t id;
    Routine routine;
    bool stopped = false;
  };
  void Compact();
  std::vector<std::unique_ptr<Entry>> entries_;
  int stepping_ = 0;
};

}  // namespace Tovrin::Engine
