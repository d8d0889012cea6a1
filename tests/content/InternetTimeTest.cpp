// The internet time against a loopback time service: the monthly star reset, the app record,
// and the 5 s retry while offline, while the answers cannot be read or never come.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "content/time/InternetTimeRequester.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Time.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"
#include "tests/platform_services/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace std::chrono;
using Tovrin::Engine::Time;
using Tovrin::Platform::HttpClient;
using Tovrin::Platform::Services;
using Tovrin::Testing::LoopbackServer;

// Builds a time without any zone, so the expected values do not shift with the machine the tests
// run on.
LocalDateTime At(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
  return local_days(year_month_day{year(y), month(m), day(d)}) + hours(h) + minutes(min) + seconds(s);
}

// The curl client, noting the game time at which each request was sent.
class RecordingHttp : public HttpClient {
 public:
  RecordingHttp() : inner_(HttpClient::CreateCurl()) {}
  Tovrin::Platform::HttpRequestId Get(Tovrin::Platform::HttpRequest request, Tovrin::Platform::HttpCallback done) override {
    // Game time is noted, not real time, so the waits can be measured exactly however fast the
    // frames run. The address is copied before the request is moved on.
    sentAt.push_back(Time::GameTime());
    urls.push_back(request.url);
    // The callback is wrapped so that the answer is noted before the requester handles it. A
    // cancelled request never gets here, which is why answeredAt can be shorter than sentAt.
    return inner_->Get(std::move(request), [this, done = std::move(done)](const Tovrin::Platform::HttpResponse& r) {
      answeredAt.push_back(Time::GameTime());
      done(r);
    });
  }
  void Cancel(Tovrin::Platform::HttpRequestId id) override { inner_->Cancel(id); }
  void Step() override { inner_->Step(); }
  size_t PendingCount() const override { return inner_->PendingCount(); }
  std::vector<double> sentAt;
  std::vector<double> answeredAt;
  std::vector<std::string> urls;

 private:
  std::unique_ptr<HttpClient> inner_;
};

// The requester appends this to its base address. A prefix in the base is therefore enough to
// choose one of the answers the server is set up with.
constexpr const char* kPath = "/api/Time/current/zone?timeZone=GMT";

class InternetTime : public ::testing::Test {
 protected:
  InternetTime()
      : m_server({{std::string("/april-first") + kPath, {200, R"({"dateTime":"2025-04-01T00:10:00.1234567","timeZone":"GMT"})"}},
                  {std::string("/april-second") + kPath, {200, R"({"dateTime":"2025-04-02T08:00:00"})"}},
                  {std::string("/april-end") + kPath, {200, R"({"dateTime":"2025-04-30T23:59:59Z"})"}},
                  {std::string("/no-member") + kPath, {200, R"({"time":"2025-04-01T10:00:00"})"}},
                  {std::string("/not-json") + kPath, {200, "<html>busy</html>"}}}) {}

  void SetUp() override {
    // A value set in the developer's own environment would otherwise send requests in the test
    // that expects none.
    unsetenv(InternetTimeRequester::kBaseAddressVariable);
    InternetTimeRequester::Reset();
    // Must come before the store is opened below, so that the saves of a test go to its temporary
    // folder.
    Tovrin::Platform::Files::Configure(m_folder.Path(), m_folder / "assets");
    Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::OpenDefault());
    auto http = std::make_unique<RecordingHttp>();
    // Ownership passes to Services on the next line. The plain pointer is kept for reading the
    // records and is valid only until Services is reset.
    m_http = http.get();
    Services::InstallHttp(std::move(http));
    SaveSystem::Reset();
    Tovrin::Engine::EngineOptions options;
    options.drawEveryFrame = false;
    m_engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    // The client makes progress only when it is stepped, so without this hook no answer would ever
    // reach the requester.
    m_engine->AddFrameHook([] { Services::Http().Step(); });
  }
  void TearDown() override {
    // The engine goes first because its frame hook and the requester in it use the services that
    // are reset below.
    m_engine.reset();
    InternetTimeRequester::Reset();
    SaveSystem::Reset();
    Services::Reset();
    Tovrin::Platform::Files::Configure(std::nullopt, QJ_SHIPPED_ASSETS);
  }

  void Stored(LocalDateTime last, int starInMonth) {
    SaveSystem::App().LastOpenGameInternetTime = DateTimeByString(last);
    SaveSystem::App().StarInMonth = starInMonth;
    ASSERT_TRUE(SaveSystem::SaveApp());
  }
  void StartRequester(const std::string& base) {
    // The address is set before the component exists, so that its very first check already finds
    // it.
    InternetTimeRequester::ConfigureBaseAddress(base);
    m_engine->Root().AddChild("InternetTimeRequester").AddComponent<InternetTimeRequester>();
  }
  // Frames of 1/60 s of game time, each with a little real time for the server and the client.
  bool StepUntil(const std::function<bool()>& condition, double maxGameSeconds = 30) {
    // The limit counts game time: 30 s are 1800 frames, which pass in about a second or less of
    // real time unless a frame is slow. The short sleep lets the server thread answer in between.
    const double until = Time::GameTime() + maxGameSeconds;
    while (Time::GameTime() < until) {
      if (condition()) return true;
      m_engine->StepFrames(1);
      std::this_thread::sleep_for(microseconds(300));
    }
    // Asked once more, because the last frame may have fulfilled the condition just as the time
    // ran out.
    return condition();
  }

  Tovrin::Testing::TempFolder m_folder;
  LoopbackServer m_server;
  RecordingHttp* m_http = nullptr;
  std::unique_ptr<Tovrin::Engine::EngineCore> m_engine;
};

TEST_F(InternetTime, TheMonthlyStarsStartAgainWhenTheMonthOrTheYearChanges) {
  struct Case {
    const char* base;
    LocalDateTime last;
    LocalDateTime answer;
    // The second case shows that comparing month numbers is not enough: April 2024 and April 2025
    // are both month 4, yet the stars must go. The third covers nearly the whole of one month and
    // keeps all 17.
    int starsAfter;
  } cases[] = {
      {"/april-first", At(2025, 3, 31, 23), At(2025, 4, 1, 0, 10), 0},      // next month
      {"/april-second", At(2024, 4, 10, 12), At(2025, 4, 2, 8), 0},        // same month, next year
      {"/april-end", At(2025, 4, 1, 9), At(2025, 4, 30, 23, 59, 59), 17},  // same month: kept
      {"/april-end", DateTimeByString::MinValue(), At(2025, 4, 30, 23, 59, 59), 0},  // first answer ever
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    InternetTimeRequester::Reset();
    SaveSystem::Reset();
    Stored(c.last, 17);
    // After saving, the memory is cleared so that the requester works on what the store gives
    // back, as it would after a restart.
    SaveSystem::Reset();
    EXPECT_FALSE(InternetTimeRequester::IsResultKnown());
    StartRequester(m_server.Url(c.base));
    ASSERT_TRUE(StepUntil([] { return InternetTimeRequester::IsResultKnown(); }));
    // The first answer carries a fraction of a second, which is dropped: the result is 00:10:00
    // exactly.
    EXPECT_EQ(InternetTimeRequester::Result(), c.answer);
    SaveSystem::Reset();  // what was saved, as the next start reads it
    EXPECT_EQ(SaveSystem::App().StarInMonth, c.starsAfter);
    EXPECT_EQ(SaveSystem::App().LastOpenGameInternetTime.Value(), c.answer);
  }
  EXPECT_EQ(m_http->urls.front(), m_server.Url("/april-first") + kPath);
}

TEST_F(InternetTime, AnAnswerWithoutDateTimeIsAskedAgainFiveSecondsLater) {
  Stored(At(2025, 3, 1), 4);
  // Three ways to fail: JSON without the expected member, a reply that is no JSON, and a path the
  // server has no answer for. All must lead to the same wait.
  for (const char* base : {"/no-member", "/not-json", "/missing"}) {
    SCOPED_TRACE(base);
    // One recorder serves all three rounds, so its lists are emptied for the indexes 0 and 1 below
    // to mean this round's requests.
    m_http->sentAt.clear();
    m_http->answeredAt.clear();
    StartRequester(m_server.Url(base));
    ASSERT_TRUE(StepUntil([&] { return m_http->sentAt.size() == 2; }, 12));
    // The wait runs from the answer, not from the sending, so the time the server takes is not
    // part of it. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(m_http->sentAt[1] - m_http->answeredAt[0], 5.0, 0.05) << "5 s after the answer came";
    EXPECT_FALSE(InternetTimeRequester::IsResultKnown());
    EXPECT_EQ(SaveSystem::App().StarInMonth, 4);
    // Otherwise this requester would go on asking every 5 s and its requests would be counted in
    // the next round. The frame after it lets the removal take effect.
    m_engine->Root().Find("InternetTimeRequester")->Destroy();
    m_engine->StepFrames(1);
  }
}

TEST_F(InternetTime, AServiceThatNeverAnswersIsGivenUpAfterTenSecondsAndAskedAgain) {
  // The first connection is accepted and left hanging; the next request is answered.
  std::atomic<int> asked{0};
  LoopbackServer stalling([&](const LoopbackServer::Request&) {
    if (asked++ == 0) return LoopbackServer::Reply{200, "", "application/json", 3600};
    return LoopbackServer::Reply{200, R"({"dateTime":"2025-04-02T08:00:00"})"};
  });
  Stored(At(2025, 3, 1), 4);
  StartRequester(stalling.Url(""));
  ASSERT_TRUE(StepUntil([&] { return m_http->sentAt.size() == 2; }, 20));
  // The two waits add up to 15 s from one sending to the next, which is why the limit above is 20
  // s.
  EXPECT_NEAR(m_http->sentAt[1] - m_http->sentAt[0], 10.0 + 5.0, 0.05) << "10 s without an answer, then the 5 s wait";
  ASSERT_TRUE(StepUntil([] { return InternetTimeRequester::IsResultKnown(); }));
  EXPECT_EQ(InternetTimeRequester::Result(), At(2025, 4, 2, 8));
  EXPECT_EQ(SaveSystem::App().StarInMonth, 0);
  // Two requests were sent but only one reached its callback. The pending count of 0 below shows
  // that the stalled one was not left in the client.
  EXPECT_EQ(m_http->answeredAt.size(), 1u) << "the stalled request is cancelled, never answered";
  EXPECT_EQ(m_http->PendingCount(), 0u);
}

TEST_F(InternetTime, OfflineAtStartTheRequestGoesOutAtTheFirstCheckAfterTheNetworkReturns) {
  m_http->SetReachable(false);
  StartRequester(m_server.Url("/april-first"));
  // Twelve seconds cover the checks at 0, 5 and 10 s. None of them may send anything while the
  // network is reported as down.
  ASSERT_FALSE(StepUntil([&] { return !m_http->sentAt.empty(); }, 12));
  m_http->SetReachable(true);
  // The network returns at about 12 s, but the return itself triggers nothing: the next regular
  // check at 15 s does, 3 s later and within the 5 s allowed here.
  ASSERT_TRUE(StepUntil([&] { return !m_http->sentAt.empty(); }, 5));
  EXPECT_NEAR(m_http->sentAt[0], 15.0, 0.1) << "checks at 0, 5, 10 and 15 s";
  ASSERT_TRUE(StepUntil([] { return InternetTimeRequester::IsResultKnown(); }));
  EXPECT_EQ(m_http->sentAt.size(), 1u) << "one good answer ends the routine";
  // Six seconds of frames, longer than one retry interval, so a routine that was still running
  // would have sent a second request.
  m_engine->StepFrames(6 * 60);
  EXPECT_EQ(m_http->sentAt.size(), 1u);
}

TEST_F(InternetTime, WithoutABaseAddressNothingIsAskedAndTheTimeStaysUnknown) {
  m_engine->Root().AddChild("InternetTimeRequester").AddComponent<InternetTimeRequester>();
  // Twelve seconds hold the check at the start and two retry intervals, so a request that was
  // merely delayed would show up.
  m_engine->StepFrames(12 * 60);
  EXPECT_TRUE(m_http->sentAt.empty());
  EXPECT_EQ(InternetTimeRequester::Result(), DateTimeByString::MinValue());

  // Set only now, after the requester has been running, and still found: the variable is looked up
  // when the address is asked for. The configured address then takes precedence over it.
  setenv(InternetTimeRequester::kBaseAddressVariable, "https://time.example.org/", 1);
  EXPECT_EQ(InternetTimeRequester::BaseAddress(), "https://time.example.org/");
  InternetTimeRequester::ConfigureBaseAddress("http://127.0.0.1:9");
  EXPECT_EQ(InternetTimeRequester::BaseAddress(), "http://127.0.0.1:9") << "the command line wins";
  // The environment belongs to the whole process, so the value is removed before other tests run.
  unsetenv(InternetTimeRequester::kBaseAddressVariable);
}

TEST(InternetTimeText, DateTimesOfTheServiceAreRead) {
  struct Case {
    const char* text;
    // Offsets are taken off to reach GMT: 12:30 at +02:30 is 10:00, and 23:00 at -01:00 is
    // midnight of the next day. Rejected are a 29 February outside a leap year, hour 24 and a date
    // without a time.
    std::optional<LocalDateTime> value;
  } cases[] = {
      {"2025-04-01T10:00:00", At(2025, 4, 1, 10)},
      {"2025-04-01T10:00:00.1234567", At(2025, 4, 1, 10)},
      {"2025-04-01T10:00:00Z", At(2025, 4, 1, 10)},
      {"2025-04-01T12:30:00+02:30", At(2025, 4, 1, 10)},
      {"2025-03-31T23:00:00-01:00", At(2025, 4, 1, 0)},
      {"2025-04-01 10:00", At(2025, 4, 1, 10)},
      {"04/01/2025 10:00:00", At(2025, 4, 1, 10)},
      {"2025-02-29T10:00:00", std::nullopt},
      {"2025-04-01T24:00:00", std::nullopt},
      {"2025-04-01", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(InternetTimeRequester::ParseDateTime(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
