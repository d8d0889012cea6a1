/*
 * Swaps in its own log sink and puts the previous one back at the end, so nested captures must end
 * in reverse order.
 */
#pragma once
// Collects engine log lines for the lifetime of the object.
#include <string>
#include <vector>

#include "platform/engine/Log.h"

struct LogLine {
  Tovrin::Log::Level level;
  std::string text;
};

class LogCapture {
 public:
  LogCapture() {
    previous_ = Tovrin::Log::SetSink([this](Tovrin::Log::Level level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { Tovrin::Log::SetSink(std::move(previous_)); }
  // The installed sink points at this object, so it must stay in place.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines;

 private:
  Tovrin::Log::Sink previous_;
};
