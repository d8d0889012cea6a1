// The leaderboard screen and the player-name popup as a player meets them: a headless engine,
// the real embedded database and store in a temporary folder, the screen as the game builds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/LeaderboardScreen.h"
#include "content/time/InternetTimeRequester.h"
#include "leaderboard/BadWords.h"
#include "leaderboard/LeaderboardButton.h"
#include "leaderboard/LeaderboardListBase.h"
#include "leaderboard/LeaderboardOptions.h"
#include "leaderboard/LeaderboardView.h"
#include "leaderboard/MonthlyLeaderboardList.h"
#include "leaderboard/UsernamePopup.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/RealtimeDatabase.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "shell/navigation/View.h"
#include "shell/navigation/ViewOrder.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"
#include "tests/leaderboard/HostedDatabaseFake.h"
#include "tests/platform_services/LoopbackServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Platform::Services;
using nlohmann::json;

// Drives the real leaderboard screen without a window: the fixture installs the services, builds
// the node tree around the screen, and each test sets the saved stars, presses the opening button
// and reads the labels back. Control runs through engine frames, because a frame hook steps the
// HTTP client and the database, so no answer is delivered unless frames are stepped. The services
// and the save data are global state, which is why the fixture installs them before the engine and
// resets them after it. A test that changes the stars or the name does so before opening, since
// the player's record is built from them.
constexpr int32_t kLayer = 0;
const std::string kMonthly = "leaderboard_v2/monthly_12_2025";

// Mirrors the stored shape of one player. The type defaults to 1 for other players, while the
// local player's record is written with type 2, so expected values for "Me" pass 2.
json Record(int64_t score, const std::string& name, int type = 1) {
  return {{"score", score}, {"data", {{"username", name}, {"type", type}}}};
}

// Without a profile the screen is 360x800 pixels. Parse's result is dereferenced unchecked, so a
// profile string passed here has to be well formed.
EngineOptions SmallDevice(const char* profile) {
  EngineOptions options;
  options.drawEveryFrame = false;
  options.device = *Tovrin::DeviceProfile::Parse(profile ? profile : "360x800@160");
  return options;
}

class LeaderboardScreenTest : public ::testing::Test {
 protected:
  // The time service answers 3 December 2025, so this month's board is monthly_12_2025.
  // `profile`, when given, is both the device's and the engine's (its insets reach the layout).
  explicit LeaderboardScreenTest(std::string timeAnswer = R"({"dateTime":"2025-12-03T10:00:00"})",
                                 const char* profile = nullptr)
      : timeService({{std::string(InternetTimeRequester::kServicePath), {200, std::move(timeAnswer), "application/json"}}}) {
    // The steps below depend on each other: the save data lives in the key-value store, the
    // identifier comes from the device service, and the screen expects all of them to be in place.
    // The store, device id and database files sit in this test's own folder, so no test sees
    // another's records.
    Tovrin::Platform::Files::Configure(folder.Path(), QJ_DEFAULT_ASSETS_DIR);
    Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(folder / "store.db"));
    Services::InstallDevice(std::make_unique<Tovrin::Platform::DeviceInfo>(
        profile ? *Tovrin::DeviceProfile::Parse(profile) : Tovrin::DeviceProfile::Phone(), folder / "device-id"));
    Services::InstallDatabase(Tovrin::Platform::RealtimeDatabase::OpenEmbedded(folder / "tree.sqlite"));
    Tovrin::Platform::LocalizationSystem::Install(std::make_unique<Tovrin::Platform::LocalizationSystem>(
        Tovrin::Platform::LocalizationSystem::Options{{}, nullptr, "en"}));
    SaveSystem::Reset();
    // The saved name is what the player's row shows, and tests compare against it. It is set after
    // the reset, which would otherwise discard it.
    SaveSystem::App().Username = "Me";
    InternetTimeRequester::Reset();
    // The address has to point at the loopback server before the requester component below gets
    // its first frame, or the request would go elsewhere.
    InternetTimeRequester::ConfigureBaseAddress(timeService.Url(""));
    // This identifier is the key of the player's record on a board, so tests look the record up
    // under it.
    me = Services::Device().UniqueIdentifier();

    engine = std::make_unique<EngineCore>(SmallDevice(profile));
    // Both are stepped on the engine's thread, so the callbacks that tests and screen pass in can
    // touch nodes and local variables without locks.
    engine->AddFrameHook([] {
      Services::Http().Step();
      Services::Database().Step();
    });
    Node& canvas = engine->Root().AddChild("Canvas");
    canvas.StretchToParent();
    Node& screens = canvas.AddChild("Screens");
    screens.StretchToParent();
    Node& homeNode = screens.AddChild("Home");
    homeNode.StretchToParent();
    home = &homeNode.AddComponent<View>();
    ViewOrder::SetCurrentView(*home);
    Node& popups = canvas.AddChild("Popups");
    popups.StretchToParent();
    LeaderboardScreenParts parts = BuildLeaderboardScreen(screens, popups, kLayer);
    view = &parts.view;
    options = &parts.options;
    namePopup = &parts.namePopup;
    Node& loadingNode = canvas.AddChild("Loading");
    // The overlay, the toast and the popup manager are wired by hand, because
    // BuildLeaderboardScreen supplies only the view, the options and the name popup.
    loadingNode.SetActive(false);
    loading = &loadingNode.AddComponent<LoadingPopup>();
    Node& toastNode = canvas.AddChild("Toast");
    toastNode.AddChild("Message").AddComponent<Text>();
    toast = &toastNode.AddComponent<Toast>();
    toastNode.SetActive(false);
    auto& manager = canvas.AddComponent<PopupManager>();
    manager._loadingPopup = loading;
    manager._usernamePopup = namePopup;
    Node& button = canvas.AddChild("LeaderboardButton");
    opener = &button.AddComponent<LeaderboardButton>();
    opener->leaderboardView = view;
    engine->Root().AddChild("InternetTimeRequester").AddComponent<InternetTimeRequester>();
    engine->StepFrames(2);
  }
  // The wait is here and not in the constructor for two reasons: fatal assertions need a function
  // returning void, and a derived constructor must first have had its chance to clear wantsTime.
  void SetUp() override {
    if (wantsTime) {
      ASSERT_TRUE(Settle([] { return InternetTimeRequester::IsResultKnown(); }));
    }
  }
  // The engine goes first, while the services its nodes and frame hook use still exist. The global
  // state is then reset so that the next test starts fresh.
  ~LeaderboardScreenTest() override {
    engine.reset();
    InternetTimeRequester::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    Services::Reset();
  }

  // Waits for the callback, so a board opened afterwards reads the seeded data. The flag is set on
  // any answer, successful or not.
  void Seed(const std::string& path, const json& value) {
    bool done = false;
    Services::Database().SetRawJson(path, value.dump(), [&](const auto&) { done = true; });
    Settle([&] { return done; });
  }
  // Reads the path whole, with no ordering and no limit. A path without a value answers with the
  // text null, which is why tests can compare the result with nullptr and why non-empty text is
  // enough to know that the answer came.
  json Stored(const std::string& path) {
    std::string text;
    Services::Database().Read({path, "", 0}, [&](const auto& answer) { text = answer.json; });
    Settle([&] { return !text.empty(); });
    return json::parse(text);
  }
  // Frames of 1/60 s, with real pauses for the database's thread, until the condition holds.
  template <typename Condition>
  bool Settle(Condition condition, double seconds = 5) {
    // The limit is real time, not engine time, because the database works on its own thread. The
    // condition is tested before the first frame, so one that already holds steps nothing, and it
    // is tested once more at the end to give the result.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
      engine->StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }
  // The two extra frames let the screen lay out what the last answer brought, so that rows and
  // labels can be read straight away.
  void SettleDatabase() {
    ASSERT_TRUE(Settle([] { return Services::Database().PendingCount() == 0; }));
    engine->StepFrames(2);
  }
  // Goes through the button, as a player would, so the button's own checks run too. On return the
  // board's answer has been handled.
  void Open() {
    opener->OnPressed();
    SettleDatabase();
  }

  LeaderboardListBase& Monthly() { return *options->monthlyLeaderboard; }
  LeaderboardListBase& AllTime() { return *options->alltimeLeaderboard; }
  std::string PlayerRank() { return Monthly().playerInfo->rateText->text(); }
  // The scroll list has row nodes only for what is in view, so a missing row is normal. The marker
  // text makes such a comparison fail readably instead of dereferencing null.
  std::string RowRank(LeaderboardListBase& list, int index) {
    Node* row = list.scrollList->RowForIndex(index);
    return row ? row->GetComponent<UserInfo>()->rateText->text() : "(not in view)";
  }
  bool Showing() const { return view->node().ActiveSelf(); }

  // Members are destroyed in reverse order, so the folder outlives everything that keeps files in
  // it.
  Tovrin::Testing::TempFolder folder;
  Tovrin::Testing::LoopbackServer timeService;
  bool wantsTime = true;
  std::string me;
  std::unique_ptr<EngineCore> engine;
  View* home = nullptr;
  LeaderboardView* view = nullptr;
  LeaderboardOptions* options = nullptr;
  UsernamePopup* namePopup = nullptr;
  LoadingPopup* loading = nullptr;
  Toast* toast = nullptr;
  LeaderboardButton* opener = nullptr;
};

// Checks both sides of the limit: with 9 stars the player still gets a row, but nothing is stored;
// with 10 the record appears under the player's identifier.
TEST_F(LeaderboardScreenTest, TheRecordIsWrittenFromTenStarsNotAtNine) {
  SaveSystem::App().StarInMonth = 9;
  Open();
  ASSERT_TRUE(Showing());
  ASSERT_EQ(Monthly().Rows().size(), 1u);
  EXPECT_EQ(Stored(kMonthly + "/" + me), nullptr);

  view->CloseLeaderboard();
  // Forty frames are two thirds of a second, time for the closing to finish before the screen is
  // opened again.
  engine->StepFrames(40);
  SaveSystem::App().StarInMonth = 10;
  Open();
  EXPECT_EQ(Stored(kMonthly + "/" + me), Record(10, "Me", 2));
}

TEST_F(LeaderboardScreenTest, AHundredBetterPlayersMakeAHundredAndOneRowsWithThePlayerLast) {
  json board = json::object();
  // Scores run from 50 to 149, so a player with 3 stars comes after all hundred. The fetched
  // hundred plus the player give 101 rows, with the player at index 100.
  for (int i = 0; i < 100; ++i) board[fmt::format("p{:03}", i)] = Record(50 + i, fmt::format("P{}", i));
  Seed(kMonthly, board);
  SaveSystem::App().StarInMonth = 3;
  Open();
  const auto& rows = Monthly().Rows();
  ASSERT_EQ(rows.size(), 101u);
  EXPECT_EQ(UserInfo::RateText(rows[99].Rate), "100");
  // The plus marks the last row, whose true rank may be lower than its position, as the board is
  // fetched only up to a limit.
  EXPECT_EQ(UserInfo::RateText(rows[100].Rate), "101+");
  EXPECT_EQ(rows[100].Playername, "Me");
  EXPECT_EQ(PlayerRank(), "101+");
  EXPECT_EQ(RowRank(Monthly(), 0), "01");
  EXPECT_EQ(Monthly().playerInfo->pointText->text(), "3");
  EXPECT_TRUE(Monthly().scrollList->vertical);
  // Half a second of frames, for the loading overlay to finish hiding.
  engine->StepFrames(30);
  EXPECT_FALSE(loading->node().ActiveSelf());  // the overlay has gone
}

TEST_F(LeaderboardScreenTest, AThirdPlacedPlayerReads03AndTheLastRowHasAPlus) {
  // With the player's 20 the order is 90, 80, 20, 10, 5: the player is third and D, at index 4, is
  // fifth and last. Ranks are padded to two digits.
  Seed(kMonthly, json{{"a", Record(90, "A")}, {"b", Record(80, "B")}, {"c", Record(10, "C")}, {"d", Record(5, "D")}});
  SaveSystem::App().StarInMonth = 20;
  Open();
  EXPECT_EQ(PlayerRank(), "03");
  ASSERT_EQ(Monthly().Rows().size(), 5u);
  EXPECT_EQ(UserInfo::RateText(Monthly().Rows().back().Rate), "05+");
  EXPECT_EQ(RowRank(Monthly(), 4), "05+");
}

TEST_F(LeaderboardScreenTest, AnEmptyBoardShowsThePlayerAlone01PlusAndUntilThenTheirRowReads00) {
  SaveSystem::App().StarInMonth = 4;
  // Pressed directly instead of through Open(), which would wait for the answer. The row must
  // already show the local name and score, with 00 for a rank not yet known.
  opener->OnPressed();
  EXPECT_EQ(PlayerRank(), "00");
  EXPECT_EQ(Monthly().playerInfo->nameText->text(), "Me");
  EXPECT_EQ(Monthly().playerInfo->pointText->text(), "4");
  SettleDatabase();
  ASSERT_EQ(Monthly().Rows().size(), 1u);
  EXPECT_EQ(RowRank(Monthly(), 0), "01+");
  // Alone on the board the player is first and last at once, hence 01 with the plus.
  EXPECT_EQ(PlayerRank(), "01+");
}

TEST_F(LeaderboardScreenTest, PointsAreGroupedInThousands) {
  SaveSystem::App().StarInMonth = 1234567;
  Open();
  EXPECT_EQ(Monthly().playerInfo->pointText->text(), "1,234,567");
}

TEST_F(LeaderboardScreenTest, SwitchingBackWhileTheMonthlyBoardLoadsFetchesItOnce) {
  Tovrin::Testing::LogCapture log;
  // Each board keeps its own loading state: the all-time fetch is let through while the monthly
  // one is still pending, and only the second monthly request is dropped.
  opener->OnPressed();                           // monthly fetch under way
  options->alltimeToggle->SetIsOn(true);         // all-time fetch
  options->monthlyToggle->SetIsOn(true);         // monthly again: dropped
  SettleDatabase();
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Warning, "monthly_12_2025 is loading!, ignore callback!"));
  EXPECT_EQ(Monthly().Rows().size(), 1u);  // the earlier fetch filled the list
  // Which list is visible follows the toggle chosen last, not the order in which the answers
  // arrive.
  EXPECT_TRUE(Monthly().node().ActiveSelf());
  EXPECT_FALSE(AllTime().node().ActiveSelf());
}

class WithoutInternetTime : public LeaderboardScreenTest {
 protected:
  // The answer has status 200 but is no JSON, so the result stays unknown. Clearing wantsTime
  // keeps SetUp from waiting for it and failing.
  WithoutInternetTime() : LeaderboardScreenTest("the service is down") { wantsTime = false; }
};

// The monthly board's name is made from the internet date, so without a date there is no board to
// ask for. One second of frames covers the closing and the toast's appearance.
TEST_F(WithoutInternetTime, TheMonthlyBoardFailsAndTheScreenCloses) {
  ASSERT_FALSE(InternetTimeRequester::IsResultKnown());
  opener->OnPressed();
  engine->StepFrames(60);
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(toast->node().ActiveSelf());
  EXPECT_EQ(toast->messageText->text(), "The leaderboard could not be loaded. Please try again later.");
}

TEST_F(LeaderboardScreenTest, OfflineTheButtonSaysSoAndOpensNothing) {
  // Only the HTTP client is told it is offline; the embedded database could still answer. The
  // refusal therefore has to come from the button, before the screen is shown.
  Services::Http().SetReachable(false);
  opener->OnPressed();
  engine->StepFrames(60);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(toast->messageText->text(), "No internet connection. Please check your connection and try again.");
}

// A notched phone at a third of the layout's scale: a 40 px notch (120 units) and a 30 px home
// indicator (90 units) on a 2400-unit-tall canvas.
class NotchedLeaderboard : public LeaderboardScreenTest {
 protected:
  NotchedLeaderboard() : LeaderboardScreenTest(R"({"dateTime":"2025-12-03T10:00:00"})", "360x800@160,safe=40,30") {}
};

// The canvas has 2400 units for 800 pixels, so units are divided by 3. Back, for example, is
// centred at 2400 - 215 = 2185 units and reaches from 2130 to 2240, which is 710 to 746.7 pixels,
// below the notch that starts at 760. The boards begin at 320 / 3 = 106.7 pixels, above the
// player's row, which ends at 96.7.
TEST_F(NotchedLeaderboard, TheHeaderAndThePlayersRowKeepInsideTheSafeArea) {
  Open();
  ASSERT_TRUE(Showing());
  struct Box {
    const char* name;
    float bottom, top;  // device pixels from the screen's bottom edge
  };
  // Back: 110 units tall, centred 120 + 95 units under the top. Toggles: 150 units under the
  // 120 + 190 above them. Player's row: 170 units, centred 90 + 115 units over the bottom.
  const Box boxes[] = {{"Header/Back", (2400 - 215 - 55) / 3.0f, (2400 - 215 + 55) / 3.0f},
                       {"Options", (2400 - 310 - 150) / 3.0f, (2400 - 310) / 3.0f},
                       {"Player/PlayerRow", (205 - 85) / 3.0f, (205 + 85) / 3.0f},
                       {"Boards", (90 + 230) / 3.0f, (2400 - 310 - 150) / 3.0f}};
  for (const Box& box : boxes) {
    Node* node = view->node().Find(box.name);
    ASSERT_TRUE(node) << box.name;
    float low = 1e9f, high = -1e9f;
    // The corners' lowest and highest y give the box without relying on the order in which they
    // are returned. Half a pixel of tolerance absorbs rounding in the layout.
    for (const Vec2& corner : node->WorldCorners()) low = std::min(low, corner.y), high = std::max(high, corner.y);
    EXPECT_NEAR(low, box.bottom, 0.5f) << box.name;
    EXPECT_NEAR(high, box.top, 0.5f) << box.name;
  }
  // The title's text area is the header's 190 units under the notch.
  Node* title = view->node().Find("Header/Title");
  ASSERT_TRUE(title);
  for (const Vec2& corner : title->WorldCorners()) EXPECT_LE(corner.y, 760 + 0.5f) << "title under the notch";
}

// The same screen on a hosted database, as the command line's settings point the game there.
class LeaderboardOnHostedDatabase : public LeaderboardScreenTest {
 protected:
  // The base constructor has already built the screen on the embedded database. Replacing the
  // service here, before any opening, is enough because the screen fetches its board only when
  // opened.
  LeaderboardOnHostedDatabase() : hosted("hosted-token") {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // settings read it. The line break must not become part of the token, or the server would
    // refuse the requests.
    std::ofstream(folder / "token") << "hosted-token\n";
    Services::InstallDatabase(Tovrin::Platform::RealtimeDatabase::FromSettings(
        Tovrin::Platform::RealtimeDatabaseSettings::Resolve(hosted.BaseUrl(), (folder / "token").string())));
  }
  Tovrin::Testing::HostedDatabaseFake hosted;
};

TEST_F(LeaderboardOnHostedDatabase, AHundredBetterPlayersMakeAHundredAndOneRows) {
  // Makes sure the replacement took effect; on the embedded database the checks on the fake would
  // say nothing about the network path.
  ASSERT_EQ(Services::Database().BindingName(), "networked");
  json board = json::object();
  // The keys are 32 hexadecimal digits, the form of a device identifier. Scores again rise from 50
  // to 149, so P99 leads.
  for (int i = 0; i < 100; ++i) board[fmt::format("{:032x}", i)] = Record(50 + i, fmt::format("P{}", i));
  hosted.Seed(kMonthly, board);
  SaveSystem::App().StarInMonth = 3;
  Open();
  ASSERT_TRUE(Showing());
  ASSERT_EQ(Monthly().Rows().size(), 101u);
  EXPECT_EQ(Monthly().Rows().front().Playername, "P99");
  EXPECT_EQ(PlayerRank(), "101+");
  EXPECT_EQ(hosted.Stored(kMonthly + "/" + me), nullptr);  // 3 stars: not posted

  view->CloseLeaderboard();
  engine->StepFrames(40);
  SaveSystem::App().StarInMonth = 10;
  Open();
  // The record is posted only after the board has arrived. The fake's Stored() steps no frames,
  // unlike the fixture's, so the post has to be completed here first.
  SettleDatabase();
  EXPECT_EQ(hosted.Stored(kMonthly + "/" + me), Record(10, "Me", 2));
}

// --- the player's name ---

class UsernamePopupTest : public LeaderboardScreenTest {
 protected:
  // The board is opened first because submitting a name also updates the player's row on it.
  // Thirty frames let the popup finish opening.
  void OpenPopup() {
    Open();
    namePopup->Open();
    engine->StepFrames(30);
  }
  Tovrin::Engine::TextInput& Input() { return *namePopup->inputField; }
};

TEST_F(UsernamePopupTest, ClearingTheNameAndLeavingPutsItBack) {
  OpenPopup();
  EXPECT_EQ(Input().text(), "Me");
  // The text is set silently and the end of editing is called by hand, which stands in for a
  // player leaving the field. A name of spaces only counts as empty, so the saved name returns.
  Input().SetTextWithoutNotify("   ");
  namePopup->OnEndEdit("   ");
  EXPECT_EQ(Input().text(), "Me");
}

TEST_F(UsernamePopupTest, OnlyTheFirstListedWordIsMaskedWhereverItOccurs) {
  // The order of the list decides, not the position in the name: in "badugly bad" the word "bad"
  // is found first, both its occurrences become one asterisk each, and "ugly" is left alone. The
  // empty entry must be passed over, since an empty string is found in every name.
  const std::vector<std::string> words{"", "bad", "ugly"};
  EXPECT_EQ(BadWords::MaskFirst("badugly bad", words), "*ugly *");
  EXPECT_EQ(BadWords::MaskFirst("uglyBAD", words), "*BAD");   // "bad" absent: "ugly" is first
  EXPECT_EQ(BadWords::MaskFirst("Bad Ugly", words), "Bad Ugly");  // case matters
}

TEST_F(UsernamePopupTest, TheBuiltInTableIsReadTrimmedWithoutEmptyRows) {
  std::filesystem::create_directories(folder / "assets");
  // Only the first column counts. The row with a note yields "darn", the blank row and the one
  // holding just a tab yield nothing, and the carriage return after "heck" is trimmed away.
  std::ofstream(folder / "assets" / "BadWords.tsv") << "  darn \tnote\n\n\t\nheck\r\n";
  // Points the assets at this folder and keeps the same data folder, so the popup masks with this
  // table while the saved name stays available.
  Tovrin::Platform::Files::Configure(folder.Path(), folder / "assets");
  EXPECT_EQ(BadWords::Load(), (std::vector<std::string>{"darn", "heck"}));
  OpenPopup();
  Input().SetTextWithoutNotify("darnheck darn");
  namePopup->OnEndEdit("darnheck darn");
  EXPECT_EQ(Input().text(), "*heck *");
}

TEST_F(UsernamePopupTest, TheShippedListMasksItsFirstWord) {
  const auto words = BadWords::Load();
  ASSERT_FALSE(words.empty());
  OpenPopup();
  // The name is built from whatever word the shipped list starts with, so the test holds when the
  // list changes. The word appears once inside other letters and once alone, and both must be
  // masked.
  const std::string name = "Mr" + words.front() + "y " + words.front();
  Input().SetTextWithoutNotify(name);
  namePopup->OnEndEdit(name);
  EXPECT_EQ(Input().text(), "Mr*y *");
}

TEST_F(UsernamePopupTest, BackKeepsTheOldNameAndSubmitShowsTheNewOneAtOnceAndPostsIt) {
  SaveSystem::App().StarInMonth = 12;
  OpenPopup();
  Input().SetTextWithoutNotify("Somebody");
  // Leaving by the back button must neither save the typed text nor keep it for the next opening,
  // which starts from the saved name.
  namePopup->backButton->onClick.Invoke();
  engine->StepFrames(40);
  EXPECT_EQ(SaveSystem::App().Username, "Me");

  namePopup->Open();
  engine->StepFrames(30);
  EXPECT_EQ(Input().text(), "Me");
  Input().SetTextWithoutNotify("Zoë");
  // The saved name and the row are checked before any frame is stepped, so they cannot depend on
  // the database's answer. With 12 stars the player is over the limit of 10, so the new name is
  // posted as well.
  namePopup->SubmitButtonPress();
  EXPECT_EQ(SaveSystem::App().Username, "Zoë");
  EXPECT_EQ(Monthly().playerInfo->nameText->text(), "Zoë");
  SettleDatabase();
  EXPECT_EQ(Stored(kMonthly + "/" + me), Record(12, "Zoë", 2));
  // Kept in the store.
  SaveSystem::Reset();
  EXPECT_EQ(SaveSystem::App().Username, "Zoë");
}

TEST_F(UsernamePopupTest, ANameLongerThanTheLimitIsNeverStored) {
  OpenPopup();
  // SetText applies the field's limit of 24, so the text is cut on entry and the submit button
  // only ever sees the short form. The letters are ASCII, so bytes and characters count the same.
  Input().SetText(std::string(40, 'x'));
  EXPECT_EQ(Input().text().size(), 24u);
  namePopup->SubmitButtonPress();
  EXPECT_EQ(SaveSystem::App().Username, std::string(24, 'x'));
}

TEST_F(UsernamePopupTest, TheKeyboardLiftsThePopupTo500AndBackIn02Seconds) {
  OpenPopup();
  Tovrin::Testing::LogCapture log;
  Services::Device().SetScreenKeyboardVisible(true);
  // The first frame notices the keyboard. Ten more make 0.11 s, where the panel must be on its
  // way, and twelve more make 0.23 s, past the 0.2 s movement, where it must stand exactly at 500.
  // The way back takes the same 23 frames in one go.
  engine->StepFrames(1, 0.01f);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Info, "onTouchScreenKeyboardStatusChanged: True"));
  engine->StepFrames(10, 0.01f);
  EXPECT_GT(namePopup->panel->anchoredPosition().y, 0);
  EXPECT_LT(namePopup->panel->anchoredPosition().y, 500);
  engine->StepFrames(12, 0.01f);
  EXPECT_FLOAT_EQ(namePopup->panel->anchoredPosition().y, 500);
  Services::Device().SetScreenKeyboardVisible(false);
  engine->StepFrames(23, 0.01f);
  EXPECT_FLOAT_EQ(namePopup->panel->anchoredPosition().y, 0);
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Info, "onTouchScreenKeyboardStatusChanged: False"));
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
