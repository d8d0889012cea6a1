/*
 * Swaps the engine's log sink for one that stores every line it receives, and puts the earlier
 * sink back on destruction, so nested captures must end in reverse order.
 */
#pragma once
// Collects engine log lines for the lifetime of the object.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace Tovrin::Testing {

class LogCapture {
 public:
  struct Line {
    Log::Level level;
    std::string text;
  };

  LogCapture() {
    // The text is copied because a view may not outlive the call.
    previous_ = Log::SetSink([this](Log::Level level, std::string_view text) { lines.push_back({level, std::string(text)}); });
  }
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  // The sink keeps this object's address, so the object must stay where it was built.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(Log::Level level, const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level && l.text == text; });
  }
  // The texts alone, in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> texts;
    for (const Line& l : lines) texts.push_back(l.text);
    return texts;
  }

  std::vector<Line> lines;

 private:
  Log::Sink previous_;
};

}  // namespace Tovrin::Testing
