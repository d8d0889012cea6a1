/*
 * Turns a comma-separated text into DemoAdSettings and back into a line for the log. Parse starts
 * from the defaults and overwrites them item by item, so keys left out keep their default and a
 * repeated key takes its last value. One unreadable item refuses the whole text, and the caller
 * gets a reason instead of half-applied settings. The command line and the environment both go
 * through Parse, so they follow the same rules.
 */
#include "platform/ads/DemoAdSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <string>

namespace Tovrin::Platform {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

template <typename T>
bool ReadNumber(std::string_view text, T& out) {
  // The number must fill the whole text: "5" is read, but "5s" stops at the s and is refused, as
  // is an empty value.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// For "fill=0.5, skip=2" the first pass takes "fill=0.5" and leaves " skip=2", which is trimmed
// and read on the second. Without a further comma the rest becomes empty and the loop ends.
std::optional<DemoAdSettings> DemoAdSettings::Parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<DemoAdSettings> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  DemoAdSettings s;
  text = Trim(text);
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view item = Trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // Doubled or trailing commas are allowed, as in "load=3,,show=5,".
    if (item.empty()) continue;
    // Reading goes on after "off", so later items are still checked and a later "on" switches the
    // network back on.
    if (item == "off") { s.enabled = false; continue; }
    if (item == "on") { s.enabled = true; continue; }
    size_t eq = item.find('=');
    if (eq == std::string_view::npos) return fail(fmt::format("\"{}\" is not key=value", item));
    std::string_view key = Trim(item.substr(0, eq)), value = Trim(item.substr(eq + 1));
    if (key == "fill") {
      if (!ReadNumber(value, s.fillRate) || s.fillRate < 0 || s.fillRate > 1) return fail("fill needs a share from 0 to 1");
    } else if (key == "load") {
      if (!ReadNumber(value, s.loadSeconds) || s.loadSeconds < 0 || s.loadSeconds > 600) return fail("load needs seconds from 0 to 600");
    } else if (key == "show") {
      if (!ReadNumber(value, s.showSeconds) || s.showSeconds < 0 || s.showSeconds > 600) return fail("show needs seconds from 0 to 600");
    } else if (key == "skip") {
      if (value == "none") {
        // The negative value means no skip button; it can be reached only through "none", since a
        // typed -1 is refused below.
        s.skipSeconds = -1;
      } else if (!ReadNumber(value, s.skipSeconds) || s.skipSeconds < 0 || s.skipSeconds > 600) {
        return fail("skip needs seconds from 0 to 600, or none");
      }
    } else if (key == "fail") {
      if (value == "none") s.forcedFailure = Failure::None;
      else if (value == "load") s.forcedFailure = Failure::Load;
      else if (value == "show") s.forcedFailure = Failure::Show;
      else return fail("fail needs none, load or show");
    } else if (key == "expire") {
      if (!ReadNumber(value, s.expireSeconds) || !(s.expireSeconds > 0) || s.expireSeconds > 86400)
        return fail("expire needs seconds above 0, at most 86400");
    } else if (key == "seed") {
      if (!ReadNumber(value, s.seed)) return fail("seed needs a whole number");
    } else {
      return fail(fmt::format("unknown setting \"{}\" (fill, load, show, skip, fail, expire, seed, on, off)", key));
    }
  }
  return s;
}

std::optional<DemoAdSettings> DemoAdSettings::FromCommandLineOrEnvironment(std::string_view commandLine,
                                                                          std::string* error) {
  // The sources are not merged: any command-line text hides the environment variable completely.
  if (!commandLine.empty()) return Parse(commandLine, error);
  if (const char* env = std::getenv(kEnvironmentVariable)) {
    auto parsed = Parse(env, error);
    // The prefix tells the user that the bad text came from the environment and not from the
    // command line.
    if (!parsed && error) *error = fmt::format("{}: {}", kEnvironmentVariable, *error);
    return parsed;
  }
  return DemoAdSettings{};
}

// Uses the same keys as Parse and writes a negative skip time as "none". The seed is left out.
std::string DemoAdSettings::Describe(const DemoAdSettings& s) {
  if (!s.enabled) return "off";
  const char* failure = s.forcedFailure == Failure::Load ? "load" : s.forcedFailure == Failure::Show ? "show" : "none";
  return fmt::format("fill={},load={},show={},skip={},fail={},expire={}", s.fillRate, s.loadSeconds, s.showSeconds,
                     s.skipSeconds < 0 ? std::string("none") : fmt::format("{}", s.skipSeconds), failure,
                     s.expireSeconds);
}

}  // namespace Tovrin::Platform
