#pragma once
// Logs the failure of a task once it ends, on the main thread. Returns at once,
// never blocks and leaves the task as it is; cancelled or successful tasks log nothing.
#include <chrono>
#include <exception>
#include <future>

#include "platform/engine/Routine.h"
#include "shell/SimpleTaskExecutor.h"

namespace Tovrin::Utils::Tasks {

namespace Detail {
void LogTaskFailure(const std::exception_ptr& failure);
}

class TaskLogExceptionIfFaulted {
 public:
  template <typename T>
  static void LogExceptionIfFaulted(std::shared_future<T> task) {
    if (!task.valid()) return;
    SimpleTaskExecutor::RunCoroutine(WatchTask(std::move(task)));
  }

 private:
  template <typename T>
  static Tovrin::Engine::Routine WatchTask(std::shared_future<T> task) {
    while (task.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await Tovrin::Engine::NextFrame();
    try {
      task.get();
    } catch (...) {
      Detail::LogTaskFailure(std::current_exception());
    }
  }
};

}  // namespace Tovrin::Utils::Tasks
