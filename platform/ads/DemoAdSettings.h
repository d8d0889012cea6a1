#pragma once
// The settings of the desktop demo ad network, read from the command line (--ads) or the
// environment (QUIRRA_ADS), e.g. "fill=0.5,load=3,show=5,skip=2,fail=show,expire=60" or "off".
#include <optional>
#include <string>
#include <string_view>

namespace Tovrin::Platform {

struct DemoAdSettings {
  enum class Failure { None, Load, Show };

  bool enabled = true;          // "off": no ads SDK at all, as on platforms without one
  double fillRate = 1;          // share of loads that bring an ad (0 ... 1); the rest fail with "no fill"
  float loadSeconds = 2;        // real time from a load request to its answer
  float showSeconds = 5;        // the countdown: the reward is earned and the close button appears at its end
  float skipSeconds = -1;       // from this second on, a "skip" button closes early without the reward (-1: none)
  Failure forcedFailure = Failure::None;  // every load, or every show, fails
  double expireSeconds = 3600;  // real time a loaded ad can be shown for, an hour as real ones
  unsigned seed = 0;            // for the fill draws; 0: a different one each run

  static constexpr const char* kEnvironmentVariable = "QUIRRA_ADS";

  // nullopt with the reason in *error when the text cannot be read.
  static std::optional<DemoAdSettings> Parse(std::string_view text, std::string* error);
  // The command line's text when given, else the environment's, else the defaults. A text that
  // cannot be read is refused (nullopt, reason in *error).
  static std::optional<DemoAdSettings> FromCommandLineOrEnvironment(std::string_view commandLine, std::string* error);
  static std::string Describe(const DemoAdSettings& settings);
};

}  // namespace Tovrin::Platform
