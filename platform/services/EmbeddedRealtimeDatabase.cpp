// The embedded database binding: the tree in a SQLite file, worked on a thread of its own so
// that no frame waits for the disk; answers wait in a queue until the main thread's Step().
#include "platform/engine/Log.h"
#include "platform/services/EmbeddedJsonTree.h"
#include "platform/services/RealtimeDatabase.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Tovrin::Platform {
namespace {

class EmbeddedRealtimeDatabase final : public RealtimeDatabase {
 public:
  explicit EmbeddedRealtimeDatabase(const std::filesystem::path& file) {
    std::string error;
    tree_ = EmbeddedJsonTree::Open(file, error);
    if (!tree_) {
      openError_ = "the embedded database '" + file.string() + "' cannot be opened: " + error;
      Log::Error("database: {}", openError_);
    }
    worker_ = std::thread([this] { Work(); });
  }

  // Work already handed over is finished (a record posted just before quitting is kept);
  // its answers are not delivered (and are dropped here, on the main thread).
  ~EmbeddedRealtimeDatabase() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }

  void Read(DatabaseRead read, DatabaseCallback done) override {
    Submit([read = std::move(read)](EmbeddedJsonTree& tree) { return tree.Read(read); }, std::move(done));
  }

  void SetRawJson(std::string path, std::string json, DatabaseCallback done) override {
    Submit([path = std::move(path), json = std::move(json)](EmbeddedJsonTree& tree) { return tree.Write(path, json); },
           std::move(done));
  }

  void Step() override {
    std::vector<Finished> finished;
    {
      std::lock_guard lock(mutex_);
      finished.swap(finished_);
    }
    for (Finished& f : finished) {
      --pending_;
      if (f.done) f.done(f.answer);
    }
  }

  size_t PendingCount() const override { return pending_; }
  std::string_view BindingName() const override { return "embedded"; }

 private:
  using Job = std::function<DatabaseAnswer(EmbeddedJsonTree&)>;
  struct Queued {
    Job job;
    DatabaseCallback done;
  };
  struct Finished {
    DatabaseCallback done;
    DatabaseAnswer answer;
  };

  void Submit(Job job, DatabaseCallback done) {
    ++pending_;
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(Queued{std::move(job), std::move(done)});
    }
    wake_.notify_one();
  }

  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, nothing left
      Queued next = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      DatabaseAnswer answer = tree_ ? next.job(*tree_) : DatabaseAnswer{false, openError_, ""};
      lock.lock();
      finished_.push_back(Finished{std::move(next.done), std::move(answer)});
    }
  }

  std::unique_ptr<EmbeddedJsonTree> tree_;  // used by the worker only
  std::string openError_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Queued> jobs_;
  std::vector<Finished> finished_;
  bool stopping_ = false;
  size_t pending_ = 0;  // main thread only
  std::thread worker_;
};

}  // namespace

std::shared_ptr<RealtimeDatabase> RealtimeDatabase::OpenEmbedded(const std::filesystem::path& file) {
  return std::make_shared<EmbeddedRealtimeDatabase>(file);
}

}  // namespace Tovrin::Platform
