/*
 * Both log calls check the switch first, then let Compose turn the message function and the
 * optional scene object into one line.
 */
#include "shell/Debugger.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace Tovrin::Utils {
namespace {

std::string Compose(const Tovrin::Engine::Node* context, const Debugger::MessageFunc& messageFunc) {
  // Calling an empty function would throw, so "Null" stands in for its text.
  std::string message = messageFunc ? messageFunc() : std::string("Null");
  if (context) message += " (" + context->Path() + ")";
  return message;
}

}  // namespace

void Debugger::Log(const Tovrin::Engine::Node* context, const MessageFunc& messageFunc) {
  if (!LogEnabled) return;
  // Passed as an argument, so braces in the message are not read as format fields.
  Tovrin::Log::Info("{}", Compose(context, messageFunc));
}

void Debugger::LogWarning(const Tovrin::Engine::Node* context, const MessageFunc& messageFunc) {
  if (!LogEnabled) return;
  Tovrin::Log::Warning("{}", Compose(context, messageFunc));
}

}  // namespace Tovrin::Utils
