// The reminders are rebuilt by the loader at every start: the old schedule file is replaced
// by fourteen evenings from today whose quotes move on by one with each session.
#include <ctime>
#include <fstream>
#include <map>

#include "app/LoaderScene.h"
#include "content/quotes/QuoteManager.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/notification/AppNotificationVariants.h"
#include "shell/startup/AppLoader.h"
#include "tests/play/GameSceneFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

class ReminderStartup : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    Tovrin::Notification::AppNotificationCrossPlatform::Reset();
    Tovrin::Platform::LocalNotifications::Install(Tovrin::Platform::LocalNotifications::CreateDesktop(File()));
  }
  void TearDown() override {
    Tovrin::Notification::AppNotificationCrossPlatform::Reset();
    Tovrin::Platform::LocalNotifications::Reset();
    GameSceneFixture::TearDown();
  }
  std::filesystem::path File() const { return m_folder / "reminder-schedule.txt"; }

  // One start of the loader with its real reminder wiring (the main scene left out); the
  // schedule as date -> {time, author}.
  std::map<std::string, std::pair<std::string, std::string>> Start(int session) {
    SaveSystem::App().Session = session;
    AppLoader& loader = BuildLoaderScene(m_engine->Root());
    loader.loadMainScene = [] { return SceneLoad::Start("Game", {}, [] {}); };
    StepSeconds(2);
    m_engine->QueueDestroy(loader.node());
    Step(1);
    std::map<std::string, std::pair<std::string, std::string>> byDate;
    std::ifstream in(File());
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      const size_t a = line.find('\t'), b = line.find('\t', a + 1);
      byDate[line.substr(0, 10)] = {line.substr(11, a - 11), line.substr(a + 1, b - a - 1)};
    }
    return byDate;
  }
  // Today's local date plus `days`, as the schedule writes dates.
  static std::string Date(int days) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    t.tm_mday += days;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
  }
};

TEST_F(ReminderStartup, EachStartReplacesTheScheduleAndMovesTheQuotesOnByOne) {
  std::ofstream(File()) << "2020-01-01 19:45\tstale\tfrom an old start\n";
  const std::vector<Quote> quotes = QuoteManager::GetQuotes("en");
  ASSERT_GT(quotes.size(), 20u);
  for (int session : {4, 5}) {
    const auto schedule = Start(session);
    EXPECT_FALSE(schedule.contains("2020-01-01")) << "the old schedule is gone";
    ASSERT_GE(schedule.size(), 13u);
    ASSERT_LE(schedule.size(), 14u);
    for (int day = 1; day < 14; ++day) {  // day 0 may fall within half an hour of now
      ASSERT_TRUE(schedule.contains(Date(day))) << Date(day);
      const auto& [time, author] = schedule.at(Date(day));
      EXPECT_GE(time, "19:45");
      EXPECT_LE(time, "20:29");
      EXPECT_EQ(author, quotes[(day + session + 1) % quotes.size()].Author) << "session " << session << " day " << day;
    }
  }
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
