#pragma once
// Jobs running on workers whose answers are given on the main thread, once a frame. A job is any
// struct holding its `std::future` as `work`, beside what its answer needs. Step() takes the
// finished ones out of the list before answering any, so an answer may start a new job.
#include <chrono>
#include <cstddef>
#include <future>
#include <utility>
#include <vector>

namespace Tovrin::Platform {

template <class Job>
class FinishedJobs {
 public:
  void Add(Job job) { pending_.push_back(std::move(job)); }

  // answer(job) for each finished job, in the order they were added; `job.work` is ready.
  template <class Answer>
  void Step(Answer&& answer) {
    std::vector<Job> finished;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->work.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finished.push_back(std::move(*it));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    for (Job& job : finished) answer(job);
  }

  size_t Count() const { return pending_.size(); }

 private:
  std::vector<Job> pending_;  // their futures wait for the work still running when dropped
};

}  // namespace Tovrin::Platform
