#pragma once
// A small fixed pool of worker threads for work that must not block the main
// thread. Work submitted here must not touch scene objects.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Tovrin::Utils::Tasks {

class WorkerPool {
 public:
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();  // finishes queued work, then joins
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The process-wide pool behind SimpleTaskExecutor::RunTask.
  static WorkerPool& Shared();

  // The future becomes ready when the work has run; a failure is kept in it.
  template <typename Work>
  auto Submit(Work work) -> std::future<std::invoke_result_t<Work>> {
    using Result = std::invoke_result_t<Work>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> future = task->get_future();
    Run(std::move(task));
    return future;
  }

  // Runs a task the caller keeps hold of. The pool lets go of its share once the task has
  // run, so a caller that waits for task.use_count() == 1 is the one that destroys the work
  // and whatever it holds.
  template <typename Result>
  void Run(std::shared_ptr<std::packaged_task<Result()>> task) {
    Enqueue([task = std::move(task)] { (*task)(); });
  }

 private:
  void Enqueue(std::function<void()> job);
  void WorkLoop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace Tovrin::Utils::Tasks
