/*
 * Worker threads take jobs from one queue, oldest first, guarded by a mutex and a condition
 * variable. Jobs run outside the lock, so they can overlap and enqueue more work.
 */
#include "shell/WorkerPool.h"

#include <algorithm>

namespace Tovrin::Utils::Tasks {

WorkerPool::WorkerPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { WorkLoop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a worker between its check and its sleep cannot miss the
    // wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::Shared() {
  // A reported count of 0 (unknown) or 1 gives 2 threads, and 16 gives 4.
  static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
  return pool;
}

void WorkerPool::Enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::WorkLoop() {
  for (;;) {
    // Declared inside the loop so that each finished job is destroyed before the next wait, which
    // drops the task share RunningTask::Finished() watches.
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping and nothing left
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

}  // namespace Tovrin::Utils::Tasks
