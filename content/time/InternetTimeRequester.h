#pragma once
// The date-time in GMT from a public time web service, asked for once per run: the monthly
// leaderboard and the monthly star count follow it rather than the device clock. When the month
// or the year of the answer differs from the last stored answer, the monthly star count of the
// app record starts again at 0.
//
// A scene component: when it starts it sends GET <base>/api/Time/current/zone?timeZone=GMT and
// reads the member "dateTime"; without network reachability, on a failed request, one with no
// answer within kRequestTimeoutSeconds (a stalled connection would otherwise hold the retries
// for the whole run) or an answer it cannot read, it tries again every kRetrySeconds of game
// time until one good answer.
//
// The base address is a setting: the command line (--time-service URL) or the environment
// (QUIRRA_TIME_SERVICE_URL). With none set no request is made and Result stays unknown, so the
// game never depends on the network to start or to play.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "save/DateTimeByString.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class InternetTimeRequester : public Tovrin::Engine::Component {
 public:
  static constexpr float kRetrySeconds = 5;
  static constexpr float kRequestTimeoutSeconds = 10;  // real time
  static constexpr std::string_view kServicePath = "/api/Time/current/zone?timeZone=GMT";
  static constexpr const char* kBaseAddressVariable = "QUIRRA_TIME_SERVICE_URL";

  // The last good answer of this run; DateTimeByString::MinValue() (year 1) while unknown.
  static LocalDateTime Result();
  static bool IsResultKnown() { return Result() != DateTimeByString::MinValue(); }

  // The service's base address ("https://time.example.org"): the configured one, else the
  // environment's, else nothing.
  static std::optional<std::string> BaseAddress();
  // From the command line at start-up; nothing leaves the environment's in charge.
  static void ConfigureBaseAddress(std::optional<std::string> baseAddress);

  // "2025-04-01T10:00:00", with optional fractions of a second and "Z" or an offset (turned to
  // GMT), "2025-04-01 10:00:00", or the saved records' "04/01/2025 10:00:00".
  static std::optional<LocalDateTime> ParseDateTime(std::string_view text);

  // Forgets the answer and the configured address, as at process start (tests).
  static void Reset();

 protected:
  void Start() override;

 private:
  Tovrin::Engine::Routine RequestRoutine(std::string url);
  // Stores a good answer: Result, the monthly star reset and the app record.
  static void Accept(LocalDateTime now);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
