/*
 * Turns analytics events into JSON lines on the calling thread and appends them to a file on a
 * writer thread. LogEvent formats a line, then queues it under the mutex; WriterLoop takes lines
 * off in order and writes them with the mutex released, so a slow disk does not hold up callers.
 * Two counters, lines queued and lines done, let Flush wait for the events logged before it. The
 * file is opened at the first line; after a failed open or write, later lines are counted as done
 * without being written, so Flush still returns.
 */
#include "platform/analytics/EventsLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Tovrin::Platform {
namespace {

std::string UtcNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  // The part beyond whole seconds: 1234005 ms since the epoch leaves 5, printed as .005.
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // Fills the local struct; gmtime's shared buffer could be overwritten by another thread logging
  // at the same time.
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
}

std::string FormatLine(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json line;
  line["name"] = name;
  auto list = nlohmann::ordered_json::array();
  for (const auto& p : parameters) {
    nlohmann::ordered_json entry;
    entry["name"] = p.name;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // A further alternative in the variant would be labelled "double" until it is named
          // here.
          entry["type"] = std::is_same_v<T, std::string> ? "string" : std::is_same_v<T, int64_t> ? "integer" : "double";
          entry["value"] = v;
        },
        p.value);
    list.push_back(std::move(entry));
  }
  line["parameters"] = std::move(list);
  line["time"] = UtcNow();
  // Invalid UTF-8 in a value is replaced rather than refused: the event is still logged.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

EventsLogFile::EventsLogFile(std::filesystem::path file) : file_(std::move(file)), writer_([this] { WriterLoop(); }) {}

EventsLogFile::~EventsLogFile() {
  {
    // Set under the mutex, so the change cannot fall between the writer's test of stop_ and its
    // going to sleep, where the wake-up would be lost and join would hang.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
  if (fd_ >= 0) ::close(fd_);
}

void EventsLogFile::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  if (std::string why = CheckPhoneLimits(name, parameters); !why.empty())
    Tovrin::Log::Warning("analytics: {} would not reach the phone's analytics as sent: {}", name, why);
  std::string line = FormatLine(name, parameters);
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(line));
    ++queued_;
  }
  wake_.notify_one();
}

void EventsLogFile::Flush() {
  std::unique_lock lock(mutex_);
  // Fixed at entry: with 5 queued and 3 done it waits for two more lines, and events logged
  // meanwhile do not prolong the wait.
  uint64_t target = queued_;
  drained_.wait(lock, [&] { return done_ >= target; });
}

void EventsLogFile::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
    while (!pending_.empty()) {
      std::string line = std::move(pending_.front());
      pending_.pop_front();
      lock.unlock();
      if (!broken_) Append(line);
      lock.lock();
      // Counted after the write; counting earlier would let Flush return too soon.
      ++done_;
      drained_.notify_all();
    }
    // Tested only once the queue is empty, which is how the destructor gets the remaining lines
    // written.
    if (stop_) return;
  }
}

bool EventsLogFile::EnsureOpen() {
  if (fd_ >= 0) return true;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    ReportOnce(std::strerror(errno));
    return false;
  }
  // A line cut short by a full disk in an earlier run is ended, so the next line starts whole.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
    // fd_ is write-only, so the last byte is read through a second descriptor.
    int reader = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    char last = '\n';
    if (reader >= 0) {
      if (::pread(reader, &last, 1, st.st_size - 1) != 1) last = '\n';
      ::close(reader);
    }
    if (last != '\n' && ::write(fd_, "\n", 1) != 1) {
      ReportOnce(std::strerror(errno));
      return false;
    }
  }
  return true;
}

bool EventsLogFile::Append(const std::string& line) {
  if (!EnsureOpen()) {
    broken_ = true;
    return false;
  }
  // One write per line: a kill comes before or after it, never inside a line.
  for (;;) {
    struct stat before {};
    ::fstat(fd_, &before);
    ssize_t n = ::write(fd_, line.data(), line.size());
    if (n == static_cast<ssize_t>(line.size())) return true;
    // Interrupted before any byte was written, so the whole line can be tried again without a
    // duplicate.
    if (n < 0 && errno == EINTR) continue;
    std::string why = n < 0 ? std::strerror(errno) : "the disk took only part of a line";
    // If 80 bytes of a 200-byte line were taken, cutting the file back to its earlier size removes
    // the torn piece.
    if (n > 0 && ::ftruncate(fd_, before.st_size) != 0) why += "; the torn line stays until the next run ends it";
    ReportOnce(why);
    broken_ = true;
    return false;
  }
}

void EventsLogFile::ReportOnce(const std::string& why) {
  if (reported_) return;
  reported_ = true;
  Tovrin::Log::Error("analytics: cannot write the events log {}: {}; events are not recorded", file_.string(), why);
}

}  // namespace Tovrin::Platform
