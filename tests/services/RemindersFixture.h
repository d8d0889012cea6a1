#pragma once
// The reminders over the desktop's notification binding: the real store and schedule file in a
// temporary folder, the built-in quotes (or a table of the test's own), local time in a fixed
// zone seven hours east of Greenwich.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/EngineCore.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"
#include "services/notification/AppNotificationVariants.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

struct ScheduleLine {
  std::string time, title, body;
};

class RemindersFixture : public ::testing::Test {
 protected:
  RemindersFixture() {
    const char* tz = std::getenv("TZ");
    if (tz) m_oldTz = tz;
    m_hadTz = tz != nullptr;
    setenv("TZ", "<+07>-7", 1);
    tzset();
    Tovrin::Platform::Files::Configure(folder.Path(), Tovrin::Platform::Files::DefaultAssetsLocation());
    Tovrin::Platform::Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(folder / "store.db"));
    InstallNotifications(true);
    Tovrin::Engine::EngineOptions options;
    options.drawEveryFrame = false;
    engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    engine->AddFrameHook([] {
      if (auto* n = Tovrin::Platform::LocalNotifications::Installed()) n->Step();
    });
  }
  ~RemindersFixture() override {
    engine.reset();
    Tovrin::Notification::AppNotificationCrossPlatform::Reset();
    Tovrin::Platform::LocalNotifications::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    if (m_hadTz) setenv("TZ", m_oldTz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

  // A new start: a fresh binding over the same files, the variant chosen again.
  void InstallNotifications(bool systemAllows) {
    Tovrin::Notification::AppNotificationCrossPlatform::Reset();
    Tovrin::Platform::LocalNotifications::Install(
        Tovrin::Platform::LocalNotifications::CreateDesktop(ScheduleFile(), systemAllows));
  }

  std::filesystem::path ScheduleFile() const { return folder / "reminders.txt"; }

  // The schedule file's notifications (comment lines left out).
  std::vector<ScheduleLine> Schedule() const {
    std::vector<ScheduleLine> lines;
    std::ifstream in(ScheduleFile());
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream cells(line);
      ScheduleLine s;
      std::getline(cells, s.time, '\t');
      std::getline(cells, s.title, '\t');
      std::getline(cells, s.body, '\t');
      lines.push_back(s);
    }
    return lines;
  }

  // A local time in the test's zone.
  static std::chrono::system_clock::time_point Local(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
  }

  // The rows of a quote table as the file has them: {text, author}.
  static std::vector<std::pair<std::string, std::string>> QuoteRows(const std::filesystem::path& table) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);) {
      const size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      std::string author = line.substr(tab + 1);
      if (!author.empty() && author.back() == '\r') author.pop_back();
      rows.emplace_back(line.substr(0, tab), author);
    }
    return rows;
  }

  Tovrin::Testing::TempFolder folder;
  std::unique_ptr<Tovrin::Engine::EngineCore> engine;

 private:
  std::string m_oldTz;
  bool m_hadTz = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
