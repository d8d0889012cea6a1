/*
 * Runs an action behind a catch-all and turns a failure into log lines and a false result, or into
 * a rethrow after logging.
 */
#include "shell/TryCatch.h"

#include "platform/engine/Log.h"

namespace Tovrin::Utils::TryCatch {

void Detail::LogCaught(const std::string& description) {
  Tovrin::Log::Error("Catch Exception:");
  Tovrin::Log::Error("{}", description);
}

bool TryCatch::Run(const std::function<void()>& action, bool throwException) {
  if (!action) return true;
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    Detail::LogCaught(DescribeException(e));
    // A bare throw passes on the original exception object, so its derived type is not sliced
    // away.
    if (throwException) throw;
    return false;
  } catch (...) {
    Detail::LogCaught("unknown exception");
    if (throwException) throw;
    return false;
  }
}

}  // namespace Tovrin::Utils::TryCatch
