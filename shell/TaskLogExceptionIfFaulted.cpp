/*
 * Rethrows a stored exception to recover its type, then logs its message or a fixed line.
 */
#include "shell/TaskLogExceptionIfFaulted.h"

#include "platform/engine/Log.h"

namespace Tovrin::Utils::Tasks {

void Detail::LogTaskFailure(const std::exception_ptr& failure) {
  try {
    // The pointer must not be null: rethrowing a null exception_ptr is undefined.
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Tovrin::Log::Error("{}", e.what());
  } catch (...) {
    Tovrin::Log::Error("task failed with an unknown exception");
  }
}

}  // namespace Tovrin::Utils::Tasks
