/*
 * Holds the process-wide event logger, with a fallback that discards events, and checks events
 * against the phone SDK's limits. The check only describes the first breach it finds, so each
 * logger decides for itself whether to warn, drop or send. Instance fills an empty binding on
 * demand, which makes it usable before Install and after Reset.
 */
#include "platform/analytics/AnalyticsLogger.h"

#include <fmt/format.h>

namespace Tovrin::Platform {
namespace {

class InertAnalyticsLogger final : public AnalyticsLogger {
 public:
  void LogEvent(std::string_view, const std::vector<AnalyticsParameter>&) override {}
};

std::unique_ptr<AnalyticsLogger> g_logger;  // the process-wide binding

// "level_1" passes; "1level", "_level" and "Level" fail on their first character.
bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > AnalyticsLogger::kMaxNameLength) return false;
  if (name.front() < 'a' || name.front() > 'z') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

std::unique_ptr<AnalyticsLogger> AnalyticsLogger::CreateInert() { return std::make_unique<InertAnalyticsLogger>(); }

AnalyticsLogger& AnalyticsLogger::Instance() {
  if (!g_logger) g_logger = CreateInert();
  return *g_logger;
}

// The old logger's destructor runs here, and references obtained from Instance before this end
// with it.
void AnalyticsLogger::Install(std::unique_ptr<AnalyticsLogger> logger) { g_logger = std::move(logger); }

void AnalyticsLogger::Reset() { g_logger.reset(); }

std::string AnalyticsLogger::CheckPhoneLimits(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  if (!IsValidName(name)) return fmt::format("the event name \"{}\" is not 1-40 characters of a-z, 0-9 and _", name);
  if (parameters.size() > kMaxParameters) return fmt::format("{} parameters, more than {}", parameters.size(), kMaxParameters);
  for (const auto& p : parameters) {
    if (!IsValidName(p.name)) return fmt::format("the parameter name \"{}\" is not 1-40 characters of a-z, 0-9 and _", p.name);
    // get_if gives null for the integer and double alternatives, so numbers skip the length test.
    if (auto* s = std::get_if<std::string>(&p.value); s && s->size() > kMaxStringValueLength)
      return fmt::format("the value of \"{}\" is longer than {} characters", p.name, kMaxStringValueLength);
  }
  return {};
}

}  // namespace Tovrin::Platform
