/*
 * Sends each message to one process-wide sink, or to stderr when none is set, with one mutex
 * guarding both the sink and the writing.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace Tovrin::Log {
namespace {
std::mutex g_mutex;
Sink g_sink;  // process-wide log service: the one place lines go

const char* LevelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}
}  // namespace

void Write(Level level, std::string_view message) {
  std::lock_guard lock(g_mutex);
  if (g_sink) {
    // The mutex is still held here, so a sink must not call Write or SetSink.
    g_sink(level, message);
    return;
  }
  // The precision bounds the read, since a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Sink SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  std::swap(g_sink, sink);
  return sink;
}

}  // namespace Tovrin::Log
