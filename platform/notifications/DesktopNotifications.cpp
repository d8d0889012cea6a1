// The desktop's local notifications: the schedule as a readable text file, and a permission
// that is asked once and remembered in the key-value store.
#include "platform/engine/Log.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <vector>

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

// These words are stored under the permission key, so changing one changes how answers already
// stored are read.
constexpr std::string_view kGranted = "granted";
constexpr std::string_view kDenied = "denied";

// "2026-12-24 19:53" in local time.
std::string LocalTime(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// One line a notification, whatever its texts hold: tabs, line breaks and other control
// characters become spaces.
std::string OneLine(std::string_view text) {
  std::string out(text);
  // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative,
  // compare below 0x20 and turn into spaces. The first byte of "é", 0xC3, would read as -61.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

// Keeps the schedule in memory and rebuilds the whole text from it at each change; the file is
// written here but not read back. Channels and pending requests live only as long as the object,
// while the permission answer goes to the key-value store.
class DesktopNotifications final : public LocalNotifications {
 public:
  DesktopNotifications(fs::path file, bool askAllows) : file_(std::move(file)), askAllows_(askAllows) {}

  bool RegisterChannel(const NotificationChannel& channel) override {
    if (channel.id.empty()) {
      Log::Error("notifications: a channel needs an identifier");
      return false;
    }
    // Only the identifier is kept, and registering it again changes nothing.
    channels_.insert(channel.id);
    return true;
  }

  bool Schedule(const LocalNotification& notification) override {
    if (!channels_.contains(notification.channelId)) {
      Log::Error("notifications: no channel '{}'; notification dropped", notification.channelId);
      return false;
    }
    // Added before the write because Write renders scheduled_; if the write fails, the entry stays
    // in the list and goes out with the next one.
    scheduled_.push_back(notification);
    return Write();
  }

  // The desktop shows nothing, so only the schedule has anything to cancel.
  void CancelAllDisplayed() override {}
  void CancelAllScheduled() override {
    scheduled_.clear();
    Write();
  }
  void CancelAll() override { CancelAllScheduled(); }

  // Only the stored word for granted counts, so a denial and a permission not yet asked for both
  // read as false.
  bool IsPermissionGranted() const override { return Remembered() == kGranted; }
  bool ShouldShowPermissionRationale() const override { return false; }

  std::shared_ptr<const PermissionStatus> RequestPermission() override {
    auto status = std::make_shared<PermissionStatus>(PermissionStatus::RequestPending);
    // The caller and this list share one status object: the caller sees it as const, and Step
    // changes it through this pointer.
    requests_.push_back(status);
    return status;
  }

  void Step() override {
    // The list is taken out first, so a request made while these are answered waits for the next
    // Step. A moved-from vector has no specified content, hence the clear.
    auto due = std::move(requests_);
    requests_.clear();
    for (auto& status : due) {
      *status = askAllows_ ? PermissionStatus::Allowed : PermissionStatus::Denied;
      KeyValueStore& store = Services::KeyValue();
      // Must come before Write, which reads the permission back from the store for the file's
      // first line.
      store.Set(LocalNotifications::kDesktopPermissionKey, askAllows_ ? kGranted : kDenied);
      if (!store.Flush()) Log::Error("notifications: the permission answer could not be kept");
      Write();
    }
  }

 private:
  static std::string Remembered() {
    return Services::KeyValue().Get(LocalNotifications::kDesktopPermissionKey).value_or("");
  }

  bool Write() {
    // Sorts a copy, so scheduled_ stays in the order of the calls. The stable sort keeps that
    // order for equal times: A then B, both at 19:53, are written A then B.
    auto ordered = scheduled_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
    std::string text = "# Reminders: local time, title and text, tab-separated. Permission to post: ";
    text += IsPermissionGranted() ? "granted" : "not granted";
    text += ".\n";
    for (const LocalNotification& n : ordered)
      text += LocalTime(n.fireTime) + "\t" + OneLine(n.title) + "\t" + OneLine(n.text) + "\n";
    if (Files::WriteBytes(file_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) return true;
    Log::Error("notifications: cannot write the schedule '{}'", file_.string());
    return false;
  }

  fs::path file_;
  bool askAllows_;
  std::set<std::string> channels_;
  std::vector<LocalNotification> scheduled_;
  std::vector<std::shared_ptr<PermissionStatus>> requests_;
};

}  // namespace

std::unique_ptr<LocalNotifications> LocalNotifications::CreateDesktop(fs::path scheduleFile, bool askAllows) {
  return std::make_unique<DesktopNotifications>(std::move(scheduleFile), askAllows);
}

}  // namespace Tovrin::Platform
