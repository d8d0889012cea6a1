/*
 * Replaces the app's notifications with a new series of evening reminders. The short overload
 * supplies the current time and the engine's random generator; the long one takes both as
 * arguments, so a caller can fix them. It clears the old series, then works out a local firing
 * time for each day, skips a time that is too near, and fills the text from the quotes or the
 * localised fallback.
 */
#include "services/notification/NotificationManager.h"

#include <ctime>
#include <string>

#include "content/quotes/QuoteManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/SaveSystem.h"
#include "services/notification/AppNotificationVariants.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Notification::AppNotificationCrossPlatform;
using Tovrin::Notification::IAppNotification;

namespace {

// The date `days` after `now`'s local date, at hour:minute local time (the C library
// normalises minutes past the hour and days past the month, and finds the day's offset).
NotificationManager::Clock::time_point LocalTimeOn(NotificationManager::Clock::time_point now, int days, int hour,
                                                   int minute) {
  const std::time_t t = NotificationManager::Clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // May run past the month's end: 31 January plus 1 gives day 32, which mktime turns into 1
  // February.
  local.tm_mday += days;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = 0;
  // Lets mktime decide whether daylight saving applies on the target date; keeping today's value
  // could move the reminder by an hour across a clock change.
  local.tm_isdst = -1;
  return NotificationManager::Clock::from_time_t(std::mktime(&local));
}

std::string Localized(std::string_view key, std::string_view fallback) {
  auto* localization = Tovrin::Platform::LocalizationSystem::InstalledOrNull();
  // Checked before the lookup, so a missing system or entry gives the built-in English text.
  if (!localization || !localization->HasEntry(NotificationManager::kTable, key)) return std::string(fallback);
  return localization->GetLocalizedString(NotificationManager::kTable, key);
}

}  // namespace

void NotificationManager::SetNotificationEvents(std::string_view languageCode) {
  SetNotificationEvents(languageCode, Clock::now(),
                        [](int min, int max) { return Tovrin::Engine::Random::Range(min, max); });
}

void NotificationManager::SetNotificationEvents(std::string_view languageCode, Clock::time_point now,
                                                const RandomRange& random) {
  const std::vector<Quote> quotes = QuoteManager::GetQuotes(languageCode);
  IAppNotification& notifications = AppNotificationCrossPlatform::Instance();
  // Must come before the loop, or each call would add a second series on top of the last one.
  notifications.ClearNotificationEvents();

  // Without quotes the reminders still come, with the game's own words.
  std::string plainTitle, plainBody;
  if (quotes.empty()) {
    Tovrin::Log::Warning("reminders: no quotes for '{}'; the reminders carry no quote", languageCode);
    plainTitle = Localized("reminder title", "Quirra Jigsaw");
    plainBody = Localized("reminder body", "Your next picture is waiting.");
  }
  // A damaged record could hold a negative session count; it still names a quote of the list.
  const long long count = static_cast<long long>(quotes.size());
  const long long session = SaveSystem::App().Session;
  int scheduled = 0;
  for (int day = 0; day < kDays; ++day) {
    // An empty random function gives 0, so reminders then fire at exactly kHour:kMinute.
    const int minute = random ? random(0, kRandomMinutes) : 0;
    const Clock::time_point fire = LocalTimeOn(now, day, kHour, kMinute + minute);
    // Also drops times already past, where the difference is negative. Starting at 19:30 with
    // minute 10, today's 19:55 is 25 minutes away and is skipped; starting at 19:00 it is 55
    // minutes away and stays.
    if (fire - now < kNotBefore) continue;
    if (count > 0) {
      // Consecutive days take consecutive quotes, and the session number shifts the starting
      // point. The % operator keeps the sign of a negative left side, hence the added count and
      // second %. With 10 quotes on day 0, session 25 gives 26 % 10 = 6; session -4 gives -3, then
      // 7.
      const Quote& quote = quotes[static_cast<size_t>((((day + session + 1) % count) + count) % count)];
      notifications.AddNotification(fire, quote.Author, quote.Content, "");
    } else {
      notifications.AddNotification(fire, plainTitle, plainBody, "");
    }
    ++scheduled;
  }
  Tovrin::Log::Info("reminders: {} scheduled ({})", scheduled, languageCode);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
