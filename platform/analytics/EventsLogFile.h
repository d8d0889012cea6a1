#pragma once
// The desktop analytics binding: every event becomes one JSON line appended to the events log
// in the persistent data folder (`tail -f` follows it):
//   {"name":"game_start_puzzle","parameters":[{"name":"puzzle_id","type":"string","value":"p1"},
//    {"name":"difficulty","type":"integer","value":8}],"time":"2026-12-24T09:00:00.125Z"}
// LogEvent only formats the line and queues it; a writer thread appends each line with one
// write, so a kill leaves every line whole or absent. An unwritable log is reported once and
// its events are dropped.
#include "platform/analytics/AnalyticsLogger.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace Tovrin::Platform {

class EventsLogFile final : public AnalyticsLogger {
 public:
  static constexpr const char* kFileName = "analytics-events.jsonl";

  explicit EventsLogFile(std::filesystem::path file);
  // Writes what is still queued, then stops the writer.
  ~EventsLogFile() override;
  EventsLogFile(const EventsLogFile&) = delete;
  EventsLogFile& operator=(const EventsLogFile&) = delete;

  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
  using AnalyticsLogger::LogEvent;

  // Waits until every event logged so far has been written (or dropped). Tests and shutdown.
  void Flush();
  const std::filesystem::path& File() const { return file_; }

 private:
  void WriterLoop();
  bool EnsureOpen();
  bool Append(const std::string& line);
  void ReportOnce(const std::string& why);

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable drained_;
  std::deque<std::string> pending_;
  uint64_t queued_ = 0;
  uint64_t done_ = 0;
  bool stop_ = false;
  // Writer thread only.
  int fd_ = -1;
  bool broken_ = false;
  bool reported_ = false;
  std::thread writer_;  // last: started once everything above exists
};

}  // namespace Tovrin::Platform
