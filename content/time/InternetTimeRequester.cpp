/*
 * Asks a web service for the date-time until one answer can be read, then stores it. Start builds
 * the address and launches RequestRoutine, which sends a request, waits for the answer or the
 * deadline, takes the text out of the JSON and parses it, then either passes the result to Accept
 * and ends or sleeps and tries again. The result and the configured address are static, shared by
 * all instances. Start reads the address once, so ConfigureBaseAddress has to be called before it.
 */
#include "content/time/InternetTimeRequester.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/HttpClient.h"
#include "platform/services/JsonNesting.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {

using namespace std::chrono;
using Tovrin::Engine::Time;
using Tovrin::Platform::HttpResponse;
using Tovrin::Platform::Services;

struct TimeState {
  LocalDateTime result = DateTimeByString::MinValue();
  std::optional<std::string> configuredBase;
};
TimeState& State() {
  static TimeState state;
  return state;
}

// Reads fixed-width digits at text[pos...]; advances pos.
bool Digits(std::string_view text, size_t& pos, size_t count, int& out) {
  if (pos + count > text.size()) return false;
  const auto [end, error] = std::from_chars(text.data() + pos, text.data() + pos + count, out);
  // from_chars may stop early, so the end is checked too: "4-" read as two digits stops after the
  // 4 and is refused, which means April has to be written "04".
  if (error != std::errc() || end != text.data() + pos + count) return false;
  pos += count;
  return true;
}
bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Walks the text once from left to right, with pos at the next unread character. Any part that
// does not fit ends the walk with nothing, which lets ParseDateTime try the other format.
std::optional<LocalDateTime> ParseIso(std::string_view text) {
  size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !Digits(text, pos, 2, day))
    return std::nullopt;
  if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
  ++pos;
  if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute)) return std::nullopt;
  // Seconds may be left out and then stay 0. The comma steps over the colon first, so a colon with
  // no two-digit number after it is refused.
  if (pos < text.size() && text[pos] == ':' && !(++pos, Digits(text, pos, 2, second))) return std::nullopt;
  if (pos < text.size() && text[pos] == '.') {  // fractions of a second are dropped
    ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    if (pos == start) return std::nullopt;
  }
  minutes offset{0};
  if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos++] == '-' ? -1 : 1;
    int oh = 0, om = 0;
    if (!Digits(text, pos, 2, oh)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') ++pos;
    if (!Digits(text, pos, 2, om) || oh > 23 || om > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-05:30" gives -330 minutes. Both "+02:00" and
    // "+0200" are read, but "+02" is refused because the minutes are required.
    offset = minutes(sign * (oh * 60 + om));
  }
  if (pos != text.size()) return std::nullopt;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // ok() knows the length of each month, so 30 February is refused here. A leap second written as
  // 60 is refused as well.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // Local time minus its offset is GMT, and this can change the month: 2025-04-01T01:30:00+02:00
  // becomes 23:30 on 31 March.
  return local_days(date) + hours(hour) + minutes(minute) + seconds(second) - offset;
}

// The "dateTime" member of a JSON object body, as text.
std::optional<std::string> DateTimeMember(std::string_view body) {
  const auto json = Tovrin::Platform::ParseJsonOrDiscarded<nlohmann::json>(body);
  // A body that is not valid JSON ends here as well, since a discarded value is not an object.
  if (!json.is_object()) return std::nullopt;
  const auto member = json.find("dateTime");
  if (member == json.end() || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

}  // namespace

LocalDateTime InternetTimeRequester::Result() { return State().result; }

std::optional<std::string> InternetTimeRequester::BaseAddress() {
  // An empty configured address counts as none and falls through to the environment, where an
  // empty value counts as none too.
  if (State().configuredBase && !State().configuredBase->empty()) return State().configuredBase;
  const char* value = std::getenv(kBaseAddressVariable);
  if (value && *value) return std::string(value);
  return std::nullopt;
}

void InternetTimeRequester::ConfigureBaseAddress(std::optional<std::string> baseAddress) {
  State().configuredBase = std::move(baseAddress);
}

std::optional<LocalDateTime> InternetTimeRequester::ParseDateTime(std::string_view text) {
  if (auto iso = ParseIso(text)) return iso;
  return DateTimeByString::Parse(text);
}

void InternetTimeRequester::Reset() { State() = TimeState{}; }

void InternetTimeRequester::Start() {
  // Lives under the engine's root, which no scene change replaces.
  auto base = BaseAddress();
  if (!base) {
    Tovrin::Log::Info("internet time: no time service set (--time-service or {}); the date stays unknown",
                      kBaseAddressVariable);
    return;
  }
  while (!base->empty() && base->back() == '/') base->pop_back();
  // The service path begins with a slash, so those at the end of the base are dropped first to
  // avoid a double one.
  StartRoutine(RequestRoutine(*base + std::string(kServicePath)));
}

void InternetTimeRequester::Accept(LocalDateTime now) {
  State().result = now;
  AppSaveData& app = SaveSystem::App();
  // The stored date must be read before it is overwritten below, or the months would always match.
  const year_month_day last{floor<days>(app.LastOpenGameInternetTime.Value())};
  const year_month_day answer{floor<days>(now)};
  // The year is compared as well, so April 2024 followed by April 2025 also starts a new count. A
  // different day in the same month leaves the stars alone.
  if (last.month() != answer.month() || last.year() != answer.year()) app.StarInMonth = 0;
  app.LastOpenGameInternetTime = DateTimeByString(now);
  SaveSystem::SaveApp();
}

// The address is taken by value because the routine outlives the temporary string that Start
// passes in.
Tovrin::Engine::Routine InternetTimeRequester::RequestRoutine(std::string url) {
  int failures = 0;
  while (true) {
    bool success = false;
    if (Services::Http().IsReachable()) {
      auto answer = std::make_shared<std::optional<HttpResponse>>();
      Tovrin::Platform::HttpRequest request;
      request.url = url;
      request.timeoutSeconds = kRequestTimeoutSeconds;
      const auto id = Services::Http().Get(std::move(request), [answer](const HttpResponse& r) { *answer = r; });
      // Its destructor also runs when the routine is destroyed while waiting, and then cancels the
      // request. Once the slot is filled it does nothing.
      struct CancelIfStopped {  // the routine can be stopped with the component
        Tovrin::Platform::HttpRequestId id;
        std::shared_ptr<std::optional<HttpResponse>> answer;
        ~CancelIfStopped() {
          if (!answer->has_value()) Services::Http().Cancel(id);
        }
      } guard{id, answer};
      // Counted on the engine's clock as well as by the client, so a stepped run times out too.
      const double deadline = Time::RealTime() + kRequestTimeoutSeconds;
      co_await Tovrin::Engine::Until{[&] { return answer->has_value() || Time::RealTime() >= deadline; }};
      if (!answer->has_value()) {
        Services::Http().Cancel(id);
        // Filling the slot with a failed response sends a time-out down the same path as any other
        // failure and keeps the guard from cancelling a second time.
        HttpResponse none;
        none.error = fmt::format("no answer within {} s", kRequestTimeoutSeconds);
        *answer = std::move(none);
      }
      const HttpResponse& response = **answer;
      const auto text = response.ok ? DateTimeMember(response.body) : std::nullopt;
      const auto now = text ? ParseDateTime(*text) : std::nullopt;
      if (now) {
        Accept(*now);
        success = true;
        Tovrin::Log::Info("internet time: {} GMT", DateTimeByString::Format(*now));
      } else {
        // A warning the first time only: the service can stay away for a whole session.
        const std::string why = !response.ok ? response.error
                                : !text      ? std::string("the answer has no \"dateTime\"")
                                             : "\"" + *text + "\" is no date-time";
        Tovrin::Log::Write(failures++ == 0 ? Tovrin::Log::Level::Warning : Tovrin::Log::Level::Debug,
                           fmt::format("internet time: {}; trying again every {} s", why, kRetrySeconds));
      }
    }
    if (success) co_return;
    // Reached without network as well. That case logs nothing and does not count as a failure, so
    // the first real failure is still logged as a warning.
    co_await Tovrin::Engine::Seconds{kRetrySeconds};
  }
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
