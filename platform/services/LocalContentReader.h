#pragma once
// Reads built-in content that is addressed by URL on a worker thread (and decodes pictures
// there), and hands the answers back to the HTTP client's Step() on the main thread. Part of
// the HTTP bindings: the phone's serves jar:file:// the same way. Every read asked for before
// a Step is answered by that Step (it waits for the worker if need be), so frame-stepped runs
// see the same answers in the same frames every time, as they did when curl read the files.
#include "platform/services/AssetSource.h"
#include "platform/services/HttpClient.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

namespace Tovrin::Platform {

class LocalContentReader {
 public:
  struct Answer {
    HttpRequestId id;
    HttpCallback done;
    HttpResponse response;
  };

  LocalContentReader();
  ~LocalContentReader();  // waits for the entry being read, drops the rest
  LocalContentReader(const LocalContentReader&) = delete;
  LocalContentReader& operator=(const LocalContentReader&) = delete;

  void Start(HttpRequestId id, std::shared_ptr<const AssetSource> assets, std::string entry, bool picture,
             HttpCallback done);
  void Cancel(HttpRequestId id);  // its answer is never handed out
  // The answers to every read asked for so far, in the order asked (main thread).
  std::vector<Answer> TakeFinished();
  size_t PendingCount() const;

 private:
  struct Job {
    HttpRequestId id;
    std::shared_ptr<const AssetSource> assets;
    std::string entry;
    bool picture;
  };
  void Work();

  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::pair<HttpRequestId, HttpResponse>> results_;
  std::map<HttpRequestId, HttpCallback> waiting_;  // main thread only
  std::condition_variable idle_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace Tovrin::Platform
