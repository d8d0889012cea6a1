#pragma once
// The reminders: one notification each evening for the next fourteen days, each with a quote
// of the day in the player's language (its author as the title, its text as the body). Rebuilt
// from scratch at every start, so they always cover the two weeks after the last start.
#include <chrono>
#include <functional>
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle {

class NotificationManager {
 public:
  static constexpr int kDays = 14;
  static constexpr int kHour = 19, kMinute = 45;  // the earliest firing time, local
  static constexpr int kRandomMinutes = 45;       // plus 0 to 44 minutes: 19:45 to 20:29
  static constexpr std::chrono::minutes kNotBefore{30};  // a firing time closer to now is skipped
  // The localised reminder used when the language has no quotes (table "Reminders").
  static constexpr std::string_view kTable = "Reminders";

  using Clock = std::chrono::system_clock;
  // A whole number in [minInclusive, maxExclusive).
  using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

  // Now, with the engine's random generator.
  static void SetNotificationEvents(std::string_view languageCode);
  static void SetNotificationEvents(std::string_view languageCode, Clock::time_point now, const RandomRange& random);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
