#pragma once
// Runs an action and logs a failure of the given kind instead of letting it out.
// Logs exactly two error lines per caught failure: "Catch Exception:" and the exception.
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "shell/TypeName.h"

namespace Tovrin::Utils::TryCatch {

namespace Detail {
void LogCaught(const std::string& description);
}

class TryCatch {
 public:
  // Any failure at all. Returns true when the action ran through (or is empty).
  static bool Run(const std::function<void()>& action, bool throwException);

  // Only failures of type TException (or derived); others pass through untouched.
  template <typename TException>
  static bool Run(const std::function<void()>& action, bool throwException) {
    if (!action) return true;
    try {
      action();
      return true;
    } catch (const TException& e) {
      Detail::LogCaught(DescribeException(e));
      if (throwException) throw;
      return false;
    }
  }

 private:
  template <typename TException>
  static std::string DescribeException(const TException& e) {
    if constexpr (std::is_base_of_v<std::exception, TException>) {
      return DemangledName(typeid(e)) + ": " + e.what();
    } else {
      return DemangledName(typeid(e));
    }
  }
};

}  // namespace Tovrin::Utils::TryCatch
