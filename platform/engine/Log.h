#pragma once
// The engine log: one line per message on stderr, with a level and a tag.
// Tests can capture lines with a sink.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Tovrin::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);

// Replaces where lines go (nullptr restores stderr). Returns the previous sink.
using Sink = std::function<void(Level, std::string_view)>;
Sink SetSink(Sink sink);

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Info, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Error, fmt::format(f, std::forward<Args>(args)...)); }

}  // namespace Tovrin::Log
