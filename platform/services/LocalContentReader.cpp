/*
 * Queues reads on the main thread, runs them one at a time on a single worker and pairs each
 * result with its callback again when the main thread collects. The queue, the results and the
 * busy and stopping flags are shared under `lock_`; the callbacks in `waiting_` stay on the main
 * thread and need no lock. An id missing from `waiting_` marks a result as cancelled.
 */
#include "platform/services/LocalContentReader.h"

#include "platform/engine/Log.h"
#include "platform/services/Pictures.h"

namespace Tovrin::Platform {

LocalContentReader::LocalContentReader() = default;

LocalContentReader::~LocalContentReader() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
    jobs_.clear();
  }
  // Joining happens outside the lock, because the worker needs it to store its last result before
  // it can see `stopping_`.
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LocalContentReader::Start(HttpRequestId id, std::shared_ptr<const AssetSource> assets, std::string entry,
                               bool picture, HttpCallback done) {
  waiting_[id] = std::move(done);
  {
    std::lock_guard guard(lock_);
    jobs_.push_back(Job{id, std::move(assets), std::move(entry), picture});
    // The thread starts with the first read: most runs never read content by URL.
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
}

void LocalContentReader::Cancel(HttpRequestId id) {
  // A read already under way cannot be recalled; without its callback here, TakeFinished drops the
  // result.
  waiting_.erase(id);
  std::lock_guard guard(lock_);
  std::erase_if(jobs_, [id](const Job& job) { return job.id == id; });
}

std::vector<LocalContentReader::Answer> LocalContentReader::TakeFinished() {
  std::vector<std::pair<HttpRequestId, HttpResponse>> results;
  if (waiting_.empty()) {  // nothing asked for but cancelled reads: drop what they left
    std::lock_guard guard(lock_);
    results_.clear();
    return {};
  }
  {
    std::unique_lock guard(lock_);
    // An empty queue alone is not enough: the last job leaves it before its result exists, and
    // `busy_` covers that gap.
    idle_.wait(guard, [this] { return jobs_.empty() && !busy_; });
    results.swap(results_);
  }
  std::vector<Answer> answers;
  for (auto& [id, response] : results) {
    auto found = waiting_.find(id);
    if (found == waiting_.end()) continue;  // cancelled while it was read
    answers.push_back(Answer{id, std::move(found->second), std::move(response)});
    waiting_.erase(found);
  }
  return answers;
}

size_t LocalContentReader::PendingCount() const { return waiting_.size(); }

void LocalContentReader::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Set under the same lock as the pop, so TakeFinished never sees an empty queue and an idle
      // worker while this job is unanswered.
      busy_ = true;
    }
    HttpResponse response;
    if (auto bytes = job.assets->Read(job.entry)) {
      if (job.picture) {
        response.picture = Pictures::Decode(*bytes);
        if (!response.picture) response.error = "the body is not a picture";
      }
      response.body.assign(bytes->begin(), bytes->end());
    } else {
      response.error = "no such built-in content";
    }
    response.ok = response.error.empty();
    if (!response.ok) Log::Warning("HTTP GET of built-in '{}' failed: {}", job.entry, response.error);
    {
      std::lock_guard guard(lock_);
      results_.emplace_back(job.id, std::move(response));
      busy_ = false;
    }
    idle_.notify_all();
  }
}

}  // namespace Tovrin::Platform
