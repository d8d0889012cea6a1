#pragma once
// Start-up wiring of the services behind the ads, analytics, tracking consent, sharing and
// reminders: the desktop bindings (the demo ad network or none, the events log in the data
// folder, the inert consent step, the "Shared" folder, the reminder schedule file), their frame
// hooks, and the ads owner with its placements.
#include <string>
#include <string_view>

namespace Tovrin::Engine {
class EngineCore;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

// In the persistent data folder: what the share sheet hands on, and the reminders' schedule.
inline constexpr std::string_view kSharedFolder = "Shared";
inline constexpr std::string_view kReminderScheduleFile = "reminder-schedule.txt";

// adsSettings: the --ads text (empty: QUIRRA_ADS, else the defaults). False with the reason in
// *error when the settings cannot be read. Needs the folders configured (Services::InstallDesktop).
bool InstallDeviceServices(Tovrin::Engine::EngineCore& engine, std::string_view adsSettings, std::string* error);
// Writes what the events log still holds and drops the bindings.
void ResetDeviceServices();

// The ads owner: one object kept for the app's life, with the rewarded and the
// rewarded-interstitial placements; its SDK starts at once.
void BuildAdsOwner(Tovrin::Engine::Node& root);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
