#pragma once
// The analytics event logger: an event name with typed parameters, sent fire-and-forget. The
// phone binds the analytics SDK; the desktop appends JSON lines to a local events log.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Tovrin::Platform {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

class AnalyticsLogger {
 public:
  // The phone SDK's limits: names of at most 40 characters from a-z, 0-9 and '_', starting
  // with a letter; at most 25 parameters; string values of at most 100 characters.
  static constexpr size_t kMaxNameLength = 40;
  static constexpr size_t kMaxParameters = 25;
  static constexpr size_t kMaxStringValueLength = 100;

  // The process-wide logger; without an installed one, the inert logger (sends nothing).
  static AnalyticsLogger& Instance();
  static void Install(std::unique_ptr<AnalyticsLogger> logger);
  static void Reset();
  static std::unique_ptr<AnalyticsLogger> CreateInert();

  // Why the event would be refused or cut by the phone SDK; empty when it is fine.
  static std::string CheckPhoneLimits(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

  virtual ~AnalyticsLogger() = default;
  // Never waits: the event is handed on and the call returns.
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
  void LogEvent(std::string_view name) { LogEvent(name, {}); }
};

}  // namespace Tovrin::Platform
