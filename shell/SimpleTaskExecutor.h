#pragma once
// The one main-thread runner for waiting routines that must outlive the screen
// that started them, and for handing worker-thread results back to the main
// thread. A scene component, found or made on first use.
#include <chrono>
#include <concepts>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "shell/WorkerPool.h"

namespace Tovrin::Utils::Tasks {

class SimpleTaskExecutor : public Tovrin::Engine::Component {
 public:
  // The cached runner if alive; else any active one in the scene; else a new scene
  // object named after the class.
  static SimpleTaskExecutor& Instance();

  static Tovrin::Engine::RoutineHandle RunCoroutine(Tovrin::Engine::Routine routine);

  // Runs `work` on a worker thread and calls `onCompleted` on the main thread, at
  // the earliest one frame later. Value form: onCompleted(result); when the work
  // failed, reading its result raises the failure inside the routine, which the
  // engine logs, and onCompleted is not called. Action form: onCompleted() is
  // called whatever the outcome. Either callback may be empty.
  template <typename Work, typename Completed>
    requires std::invocable<Work>
  static Tovrin::Engine::RoutineHandle RunTask(Work work, Completed onCompleted) {
    using Result = std::invoke_result_t<Work>;
    if constexpr (std::is_void_v<Result>) {
      return RunCoroutine(ActionRoutine(std::function<void()>(std::move(work)), std::function<void()>(std::move(onCompleted))));
    } else {
      return RunCoroutine(ValueRoutine<Result>(std::function<Result()>(std::move(work)),
                                               std::function<void(Result)>(std::move(onCompleted))));
    }
  }

 private:
  // The routine keeps its own share of the task and waits until the pool has dropped its
  // share too, so the work and what it captured (a texture, say) are destroyed here, on the
  // main thread, whichever standard library is underneath.
  template <typename Result>
  struct RunningTask {
    std::shared_ptr<std::packaged_task<Result()>> task;
    std::future<Result> result;

    explicit RunningTask(std::function<Result()> work)
        : task(std::make_shared<std::packaged_task<Result()>>(std::move(work))), result(task->get_future()) {
      WorkerPool::Shared().Run(task);
    }
    bool Finished() const {
      return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready && task.use_count() == 1;
    }
  };

  template <typename Result>
  static Tovrin::Engine::Routine ValueRoutine(std::function<Result()> work, std::function<void(Result)> onCompleted) {
    RunningTask<Result> running(std::move(work));
    co_await Tovrin::Engine::NextFrame();
    while (!running.Finished()) co_await Tovrin::Engine::NextFrame();
    Result result = running.result.get();  // rethrows the work's failure: the routine ends here
    if (onCompleted) onCompleted(std::move(result));
  }

  static Tovrin::Engine::Routine ActionRoutine(std::function<void()> action, std::function<void()> onCompleted);

  static Tovrin::Engine::WeakRef<SimpleTaskExecutor> _instance;
};

}  // namespace Tovrin::Utils::Tasks
