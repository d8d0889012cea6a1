/*
 * Swaps in a log sink that stores the text of log lines for later reading, and puts the previous
 * sink back on destruction.
 */
#pragma once
// Collects engine log lines for the lifetime of the object.
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

class LogCapture {
 public:
  LogCapture() {
    m_previous = Tovrin::Log::SetSink([this](Tovrin::Log::Level, std::string_view line) { m_lines.emplace_back(line); });
  }
  ~LogCapture() { Tovrin::Log::SetSink(m_previous); }
  // The installed sink holds this object's address, so a copy would restore the previous sink
  // twice.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return m_lines; }

 private:
  Tovrin::Log::Sink m_previous;
  std::vector<std::string> m_lines;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
