#pragma once
// A switchable logger: when logging is off the message is never built.
#include <functional>
#include <string>

namespace Tovrin::Engine {
class Node;
}

namespace Tovrin::Utils {

class Debugger {
 public:
  using MessageFunc = std::function<std::string()>;

  // On from the start of the process.
  static inline bool LogEnabled = true;

  // `context` names the scene object the line is about (may be null).
  static void Log(const Tovrin::Engine::Node* context, const MessageFunc& messageFunc);
  static void Log(const MessageFunc& messageFunc) { Log(nullptr, messageFunc); }
  static void LogWarning(const Tovrin::Engine::Node* context, const MessageFunc& messageFunc);
  static void LogWarning(const MessageFunc& messageFunc) { LogWarning(nullptr, messageFunc); }
};

}  // namespace Tovrin::Utils
