// Sharing on the desktop: the picture and the share text copied into the "Shared" folder, the
// temporary file gone afterwards; the share button's watermark, overlay and event; the link
// buttons and the other-games popup.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "platform/analytics/AnalyticsLogger.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Pictures.h"
#include "platform/services/Services.h"
#include "platform/share/ShareSheet.h"
#include "platform/widgets/Button.h"
#include "save/SaveSystem.h"
#include "services/share/LinkButtons.h"
#include "services/share/OtherGames.h"
#include "services/share/ShareImageButton.h"
#include "services/share/ShareManager.h"
#include "shell/popups/LoadingPopup.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;
using Tovrin::Platform::Files;
using Tovrin::Platform::Services;
using Tovrin::Platform::ShareResult;
using Tovrin::Platform::ShareSheet;
namespace fs = std::filesystem;

// The links of assets/Configs.tsv.
constexpr const char* kShareText =
    "Apple Store: https://example.invalid/apple-app-store-page-not-set\n"
    "Google Play: https://example.invalid/google-play-store-page-not-set";
// The same address as the second line of kShareText; the rate button is expected to open it.
constexpr const char* kPlayStore = "https://example.invalid/google-play-store-page-not-set";

// Holds its own copy of the name, since the logger gets a string_view that may not outlast the
// call.
struct Event {
  std::string name;
  std::vector<Tovrin::Platform::AnalyticsParameter> parameters;
};
// Appends what is logged to a list owned by the fixture, so events can be read after the logger
// has been handed over to AnalyticsLogger.
class RecordingAnalytics final : public Tovrin::Platform::AnalyticsLogger {
 public:
  explicit RecordingAnalytics(std::vector<Event>* events) : events_(events) {}
  void LogEvent(std::string_view name, const std::vector<Tovrin::Platform::AnalyticsParameter>& parameters) override {
    events_->push_back({std::string(name), parameters});
  }

 private:
  // Not owned: the list must outlive the installed logger.
  std::vector<Event>* events_;
};

// A sheet whose player answers `answer` a frame after it opens; it remembers what it was given.
class ScriptedSheet final : public ShareSheet {
 public:
  // Whether the picture exists is noted at the moment of the call, because the temporary file is
  // gone again once the share is over. A share of text alone has an empty path and counts as
  // false. `done` is kept for the next Step.
  void Share(std::string text, fs::path file, Done done) override {
    texts.push_back(text);
    fileExisted.push_back(!file.empty() && fs::exists(file));
    pending.push_back(std::move(done));
  }
  // The waiting callbacks are taken out of `pending` before they are called. A callback that
  // shares again then adds to a fresh list and waits for the next Step, without disturbing the
  // loop.
  void Step() override {
    auto due = std::move(pending);
    pending.clear();
    // `answer` is read here and not in Share, so a test may set it at any time before this Step.
    for (auto& d : due) d(answer);
  }
  size_t PendingCount() const override { return pending.size(); }
  ShareResult answer = ShareResult::Shared;
  std::vector<std::string> texts;
  std::vector<bool> fileExisted;
  std::vector<Done> pending;
};

// Runs the real engine, store and loading overlay over a temporary folder, with analytics recorded
// in `events`. It installs no share sheet: a test or a derived fixture puts in the desktop one or
// the scripted one.
class Sharing : public ::testing::Test {
 protected:
  Sharing() {
    Files::Configure(folder.Path(), Files::DefaultAssetsLocation());
    Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(folder / "store.db"));
    EngineOptions options;
    options.drawEveryFrame = false;
    engine = std::make_unique<EngineCore>(options);
    // Links are then read back through LastOpenedUrl instead of being passed to the system.
    Services::Device().SetOpenUrlsWithSystem(false);
    // Looks the sheet up anew on each frame, so one installed after this constructor is stepped
    // too.
    engine->AddFrameHook([] { ShareSheet::Instance().Step(); });
    Tovrin::Platform::AnalyticsLogger::Install(std::make_unique<RecordingAnalytics>(&events));
    Node& overlayNode = engine->Root().AddChild("LoadingPopup");
    overlay = &overlayNode.AddComponent<LoadingPopup>();
    // Hidden from the start, so OverlayShown() turns true only when something opens it.
    overlayNode.SetActive(false);
  }
  // The engine goes first, because its frame hook uses the share sheet. The logger is reset while
  // `events`, which it writes to, still exists.
  ~Sharing() override {
    engine.reset();
    ShareSheet::Reset();
    Tovrin::Platform::AnalyticsLogger::Reset();
    SaveSystem::Reset();
    Services::Reset();
  }

  fs::path SharedFolder() const { return Files::PersistentDataPath() / "Shared"; }
  // One fixed name for every share, so two shares that overlap would meet in the same file.
  fs::path TemporaryFile() const { return Files::TemporaryCachePath() / "shared image.jpg"; }
  std::vector<fs::path> Shared(const std::string& extension) const {
    return Tovrin::Testing::FilesIn(SharedFolder(), extension);
  }
  // Binary mode keeps line breaks as they are in the file, so the text is compared byte for byte.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // One plain colour at 64 by 48: any pixel can stand for the whole picture, and the size is
  // recognisable after decoding.
  static TexturePtr Picture(Rgba32 colour) { return Texture::FromPixels(PixelBuffer(64, 48, colour)); }
  // Steps frames until `done` holds; the picture is written and copied on other threads, so
  // this gives them real time too (at most five seconds).
  void StepUntil(const std::function<bool()>& done) {
    // Running out of time is not a failure in itself: the loop just ends, and the checks after the
    // call have to notice that `done` never held.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine->StepFrames(1);
      // Stepping alone could use up many frames before the other threads get anywhere.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool OverlayShown() const { return overlay->node().ActiveSelf(); }

  Tovrin::Testing::TempFolder folder;
  std::unique_ptr<EngineCore> engine;
  std::vector<Event> events;
  LoadingPopup* overlay = nullptr;
};

TEST_F(Sharing, APictureAndTheShareTextAreCopiedIntoTheSharedFolderAndTheTemporaryFileIsGone) {
  // The folder is given as a function, so the path is worked out when the sheet asks for it.
  ShareSheet::Install(ShareSheet::CreateDesktop([this] { return SharedFolder(); }, false));
  std::vector<bool> answers;
  for (int share = 0; share < 2; ++share) {  // twice within the same second: two sets of files
    ShareManager::ShareImage(Picture({200, 40, 90, 255}), [&](bool shared) { answers.push_back(shared); });
    // The first share must have answered before the second begins, since both write the same
    // temporary file. `share + 1` is the number of answers due by then.
    StepUntil([&] { return answers.size() == static_cast<size_t>(share + 1); });
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_FALSE(fs::exists(TemporaryFile()));
  const auto pictures = Shared(".jpg");
  const auto texts = Shared(".txt");
  // Two of each: the second share must not overwrite the first, even when both fall in the same
  // second.
  ASSERT_EQ(pictures.size(), 2u);
  ASSERT_EQ(texts.size(), 2u);
  for (const auto& file : pictures) {
    auto decoded = Tovrin::Platform::Pictures::LoadFile(file);
    ASSERT_TRUE(decoded) << file;
    EXPECT_EQ(decoded->width, 64);
    EXPECT_EQ(decoded->height, 48);
    const Rgba32 p = decoded->At(10, 10);
    // JPEG is lossy, so a channel may be off by up to 3: a red of 197 to 203 passes for 200.
    EXPECT_NEAR(p.r, 200, 3);
    EXPECT_NEAR(p.g, 40, 3);
    EXPECT_NEAR(p.b, 90, 3);
    // The copy may have more in its name, but the temporary file's name has to be part of it.
    EXPECT_NE(file.filename().string().find("shared image.jpg"), std::string::npos) << file;
  }
  for (const auto& file : texts) EXPECT_EQ(Read(file), kShareText);
}

TEST_F(Sharing, AnUnwritableSharedFolderOrNoPictureReportsNotSharedAndLeavesNoTemporaryFile) {
  // A plain file takes the name, so a folder can't be created there and the copy fails.
  std::ofstream(Files::PersistentDataPath() / "Shared") << "a file where the folder should be";
  ShareSheet::Install(ShareSheet::CreateDesktop([this] { return SharedFolder(); }, false));
  std::vector<bool> answers;
  ShareManager::ShareImage(Picture({1, 2, 3, 255}), [&](bool shared) { answers.push_back(shared); });
  // With no picture the callback must still come, and come later like the others, so a caller has
  // one path to handle.
  ShareManager::ShareImage(nullptr, [&](bool shared) { answers.push_back(shared); });
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  StepUntil([&] { return answers.size() == 2; });
  // Both answers are false, so this shows that each share answered but not which came first.
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_FALSE(fs::exists(TemporaryFile()));
}

class ShareButton : public Sharing {
 protected:
  ShareButton() {
    auto owned = std::make_unique<ScriptedSheet>();
    // Kept before ownership moves to ShareSheet, and valid until the base destructor resets it.
    sheet = owned.get();
    ShareSheet::Install(std::move(owned));
    Node& n = engine->Root().AddChild("ShareButton");
    n.SetSizeDelta({100, 100});
    auto& b = n.AddComponent<Button>();
    share = &n.AddComponent<ShareImageButton>();
    share->button = &b;
    // Gives a dark picture whatever the source, and none for no source. What matters to the tests
    // is how often it is called.
    share->composeWatermark = [this](const TexturePtr& source) {
      ++compositions;
      return source ? Picture({9, 9, 9, 255}) : TexturePtr();
    };
    engine->StepFrames(1);
  }
  // A press, then frames until the overlay has closed again.
  void Press() {
    share->button->onClick.Invoke();
    EXPECT_TRUE(OverlayShown()) << "the overlay opens at the press";
    engine->StepFrames(30);
    // `shares` still holds the count from the end of the previous press, so equality means that
    // this press hasn't reached the sheet after 30 frames.
    EXPECT_TRUE(sheet->texts.size() == shares) << "the sheet waits a second";
    // All three are needed: the overlay closing doesn't by itself show that the button is idle and
    // that the sheet has given its answer.
    StepUntil([&] { return !share->IsSharing() && !OverlayShown() && sheet->PendingCount() == 0; });
    shares = sheet->texts.size();
  }
  // Counts by name, so other events in the list don't matter.
  size_t EventCount(const std::string& name) const {
    return std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.name == name; });
  }

  ScriptedSheet* sheet = nullptr;
  ShareImageButton* share = nullptr;
  int compositions = 0;
  // How many times the sheet had been opened when the last press ended.
  size_t shares = 0;
};

TEST_F(ShareButton, SharesTheWatermarkedPictureComposedOncePerPuzzleAndLogsOnlyCompletedShares) {
  share->Set("flowers_03", Picture({250, 250, 250, 255}));
  Press();
  Press();
  // The composed picture is kept between presses; it is dropped by Set with a new puzzle or by
  // switching the button off.
  EXPECT_EQ(compositions, 1) << "the same picture twice: one composition";
  ASSERT_EQ(sheet->texts.size(), 2u);
  EXPECT_EQ(sheet->texts[0], kShareText);
  EXPECT_TRUE(sheet->fileExisted[0]) << "the picture was written before the sheet opened";
  ASSERT_EQ(EventCount("game_share_game"), 2u);
  // The last event recorded belongs to the second share. std::get below throws if the id was
  // logged as anything but text.
  const auto& parameter = events.back().parameters.at(0);
  EXPECT_EQ(parameter.name, "puzzle_id");
  EXPECT_EQ(std::get<std::string>(parameter.value), "flowers_03");

  sheet->answer = ShareResult::NotShared;  // cancelled in the sheet
  Press();
  // Not knowing how the share ended is treated like a cancelled one: four presses so far, still
  // two events.
  sheet->answer = ShareResult::Unknown;
  Press();
  EXPECT_EQ(EventCount("game_share_game"), 2u) << "a cancelled or unknown share logs nothing";
  EXPECT_FALSE(OverlayShown());

  share->Set("nature_01", Picture({10, 200, 10, 255}));
  EXPECT_FALSE(share->WatermarkTexture()) << "the earlier puzzle's copy is let go";
  // Back to a completed share, since the scripted sheet keeps its last answer.
  sheet->answer = ShareResult::Shared;
  Press();
  EXPECT_EQ(compositions, 2) << "a new puzzle is composed again";
  EXPECT_FALSE(fs::exists(TemporaryFile()));
}

TEST_F(ShareButton, SwitchingTheButtonOffReleasesTheWatermarkedPicture) {
  share->Set("flowers_03", Picture({250, 250, 250, 255}));
  Press();
  // The test keeps its own reference, so the texture object is still there to ask after the button
  // has let go of it.
  TexturePtr watermarked = share->WatermarkTexture();
  ASSERT_TRUE(watermarked);
  share->node().SetActive(false);
  // The texture itself must be released, and not just forgotten by the button, even though someone
  // still points to it.
  EXPECT_TRUE(watermarked->IsReleased());
  EXPECT_FALSE(share->WatermarkTexture());
}

TEST_F(Sharing, RateContactAndLinkButtonsOpenTheirLinksAndSharingTheAppClosesTheOverlay) {
  auto makeButton = [&](const char* name) -> Node& {
    Node& n = engine->Root().AddChild(name);
    n.AddComponent<Button>();
    return n;
  };
  Node& rate = makeButton("Rate");
  rate.AddComponent<RateThisAppButton>().button = rate.GetComponent<Button>();
  Node& contact = makeButton("Contact");
  contact.AddComponent<ContactUsButton>().button = contact.GetComponent<Button>();
  Node& page = makeButton("Page");
  // `button` is not assigned here, unlike on the other three, and the press must open the page all
  // the same.
  page.AddComponent<OpenURLButton>().urlAndroid = "https://example.org/privacy";
  auto owned = std::make_unique<ScriptedSheet>();
  // The reference is bound before the move; the sheet stays at the same address under its new
  // owner.
  ScriptedSheet& sheet = *owned;
  ShareSheet::Install(std::move(owned));
  Node& app = makeButton("ShareApp");
  app.AddComponent<ShareThisAppButton>().button = app.GetComponent<Button>();
  engine->StepFrames(1);

  auto& device = Services::Device();
  rate.GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(device.LastOpenedUrl(), kPlayStore);
  contact.GetComponent<Button>()->onClick.Invoke();
  // Only the start and the fixed middle of the link are compared, because the version in it may
  // change.
  EXPECT_EQ(device.LastOpenedUrl().rfind("mailto:support-address-not-set@example.invalid?subject=", 0), 0u);
  EXPECT_NE(device.LastOpenedUrl().find("%20-%20Support%20%28v"), std::string::npos) << device.LastOpenedUrl();
  page.GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(device.LastOpenedUrl(), "https://example.org/privacy");

  app.GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(OverlayShown());
  engine->StepFrames(20);
  // Stops before the indexing below if the sheet was never opened.
  ASSERT_EQ(sheet.texts.size(), 1u);
  EXPECT_EQ(sheet.texts[0], kShareText);
  EXPECT_FALSE(sheet.fileExisted[0]) << "the text alone";
  EXPECT_FALSE(OverlayShown());
}

// Builds the other-games button together with its popup. SaveSystem's Session has to be set before
// BuildButton, as the button decides there whether to show itself.
class OtherGames : public Sharing {
 protected:
  OtherGamesButton& BuildButton(bool delayed) {
    Node& popupNode = engine->Root().AddChild("OtherGamesPopup");
    popupNode.StretchToParent();
    Node& background = popupNode.AddChild("Background");
    Node& panel = popupNode.AddChild("Popup");
    Node& get = panel.AddChild("Get");
    get.AddComponent<Button>();
    auto& getButton = get.AddComponent<OtherGameGetButton>();
    getButton.urlAndroid = "https://example.org/sudoku";
    popup = &popupNode.AddComponent<OtherGamesPopup>();
    popup->popup = &panel;
    popup->background = &background.AddComponent<Image>();
    // Fully transparent at first, so that the dimming can be measured from zero.
    popup->background->color = Color{0, 0, 0, 0};
    popupNode.SetActive(false);

    Node& n = engine->Root().AddChild("OtherGamesButton");
    // Kept inactive while its fields are filled in. Switching it on below then starts it with the
    // delay flag, the button and the popup already set.
    n.SetActive(false);
    auto& button = n.AddComponent<OtherGamesButton>();
    button.button = &n.AddComponent<Button>();
    button.setDelayDisplay = delayed;
    button.otherGamesPopup = popup;
    n.SetActive(true);
    engine->StepFrames(1);
    return button;
  }
  OtherGamesPopup* popup = nullptr;
};

TEST_F(OtherGames, ADelayedButtonIsNotShownOnTheFirstLaunch) {
  SaveSystem::App().Session = 1;
  OtherGamesButton& button = BuildButton(true);
  // BuildButton switched the node on, so finding it off means that the component hid itself in
  // session 1.
  EXPECT_FALSE(button.node().ActiveSelf());
  // Invoked directly, which works on a hidden button too, so this checks the wiring and not just
  // the visibility.
  button.button->onClick.Invoke();
  EXPECT_FALSE(popup->node().ActiveSelf()) << "nothing is wired";
  EXPECT_TRUE(events.empty());
}

TEST_F(OtherGames, ThePopupSlidesUpAndDimsThenAGetButtonOpensItsGameASecondLater) {
  // The second session is enough for a delayed button to appear.
  SaveSystem::App().Session = 2;
  OtherGamesButton& button = BuildButton(true);
  ASSERT_TRUE(button.node().ActiveSelf());
  button.button->onClick.Invoke();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "game_open_other_game_popup");
  EXPECT_TRUE(events[0].parameters.empty());
  EXPECT_TRUE(popup->node().ActiveSelf());
  // Anchors are fractions of the parent, so going from -0.5 to 0.5 is a move of one full height.
  // The press sets the start position at once, before a frame has run.
  EXPECT_FLOAT_EQ(popup->popup->anchorMin().y, -0.5f) << "starts one screen below";
  // 31 frames at 1/60 come to about 0.52 seconds, by which time the slide and the dimming must
  // both be done.
  engine->StepFrames(31, 1.0f / 60);
  EXPECT_FLOAT_EQ(popup->popup->anchorMin().y, 0.5f);
  EXPECT_FLOAT_EQ(popup->popup->anchorMax().y, 0.5f);
  EXPECT_NEAR(popup->background->color.a, 0.4f, 1e-4);

  Button& get = *popup->popup->Find("Get")->GetComponent<Button>();
  get.onClick.Invoke();
  EXPECT_TRUE(OverlayShown());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].name, "game_click_other_game");
  // 54 frames are 0.9 seconds. The 10 that follow make it about 1.07, so the link has to open
  // between those two points.
  engine->StepFrames(54, 1.0f / 60);
  EXPECT_TRUE(Services::Device().LastOpenedUrl().empty()) << "not before a second";
  engine->StepFrames(10, 1.0f / 60);
  EXPECT_EQ(Services::Device().LastOpenedUrl(), "https://example.org/sudoku");
  engine->StepFrames(15, 1.0f / 60);  // the overlay's fade
  EXPECT_FALSE(OverlayShown());

  popup->Quit();
  // 20 frames are a third of a second, too short for the slide out; 10 more make half a second,
  // when the node must be off and back one screen below.
  engine->StepFrames(20, 1.0f / 60);
  EXPECT_TRUE(popup->node().ActiveSelf()) << "still sliding away";
  engine->StepFrames(10, 1.0f / 60);
  EXPECT_FALSE(popup->node().ActiveSelf());
  EXPECT_FLOAT_EQ(popup->popup->anchorMin().y, -0.5f);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
