// Start-up: the loader's quote of the day and its pacing, and the starter's session count and
// the order of its permission steps.
#include "app/LoaderScene.h"
#include "platform/widgets/text/Text.h"
#include "shell/startup/AppLoader.h"
#include "shell/startup/AppStarter.h"
#include "shell/navigation/ViewOrder.h"
#include "tests/play/GameSceneFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using Quotes = std::vector<AppLoader::QuoteLine>;

TEST(QuoteOfTheDay, IsTheSessionModuloTheListLength) {
  const Quotes three{{"a", "A"}, {"b", "B"}, {"c", "C"}};
  const struct {
    int session;
    const char* content;
  } cases[] = {{0, "a"}, {7, "b"}, {3, "a"}, {-1, "c"}};
  for (const auto& c : cases) {
    const auto* quote = AppLoader::QuoteOfTheDay(three, c.session);
    ASSERT_TRUE(quote);
    EXPECT_EQ(quote->content, c.content) << "session " << c.session;
  }
  EXPECT_EQ(AppLoader::QuoteOfTheDay({}, 7), nullptr);
}

TEST_F(GameSceneFixture, ABuiltSceneIsReadyWhateverItsNumberOfSteps) {
  // 0.9 * 6 / 6 rounds below 0.9 in floats: the loader waited for ever on six steps.
  for (size_t count = 1; count <= 12; ++count) {
    auto load = SceneLoad::Start("Scene", std::vector<SceneLoad::Step>(count, [] {}), [] {});
    ASSERT_TRUE(m_engine->StepUntil([&] { return load->Progress() >= AppLoader::kSceneReady; }, 40)) << count << " steps";
  }
}

class Startup : public GameSceneFixture {
 public:
  // Builds a scene of `count` steps; true when it reported ready and then activated once allowed.
  bool LoadsAndActivates(size_t count) {
    int built = 0, activated = 0;
    std::vector<SceneLoad::Step> steps(count, [&] { ++built; });
    auto load = SceneLoad::Start("Test", steps, [&] { ++activated; });
    Step(static_cast<int>(count) + 2);
    const bool ready = load->Progress() >= AppLoader::kSceneReady && built == static_cast<int>(count) && !activated;
    load->allowSceneActivation = true;
    Step(2);
    return ready && activated == 1 && load->IsDone() && load->Progress() == 1.0f;
  }

 protected:
  // The loader with the main scene ready at once and the given quotations.
  AppLoader& Loader(Quotes quotes) {
    AppLoader& loader = BuildLoaderScene(m_engine->Root());
    loader.quotes = [quotes](const std::string&) { return quotes; };
    loader.loadMainScene = [] { return SceneLoad::Start("Game", {}, [] {}); };
    return loader;
  }
};

TEST_F(Startup, TheLoaderShowsTheSessionsQuoteAndFillsItsBarOverSixAndAHalfSeconds) {
  SaveSystem::App().Session = 7;
  AppLoader& loader = Loader({{"First", "One"}, {"Second", "Two"}, {"Third", "Three"}});
  StepSeconds(0.9f);
  EXPECT_EQ(loader.quoteText->text(), "");
  StepSeconds(0.2f);  // the scene is ready at once; the quote comes with the animation
  EXPECT_EQ(loader.quoteText->text(), "\"Second\"");
  EXPECT_EQ(loader.authorText->text(), "(Two)");
  // 0.3 s pause and 0.4 s name fade, then 6.5 s of bar: 7.2 s after the quote.
  StepSeconds(6.9f);
  EXPECT_FALSE(loader.AnimationCompleted());
  EXPECT_LT(loader.fillBar->anchorMax().x, 1.0f);
  EXPECT_FALSE(loader.MainSceneLoad()->allowSceneActivation);
  StepSeconds(0.4f);
  EXPECT_TRUE(loader.AnimationCompleted());
  EXPECT_FLOAT_EQ(loader.fillBar->anchorMax().x, 1.0f);
  Step(2);
  EXPECT_TRUE(loader.MainSceneLoad()->IsDone());
}

TEST_F(Startup, ASceneOfAnyNumberOfStepsReachesReadyAndActivatesOnlyWhenAllowed) {
  for (size_t count : {0u, 1u, 3u, 5u, 6u, 7u, 11u}) EXPECT_TRUE(LoadsAndActivates(count)) << count << " steps";
}

TEST_F(Startup, AnEmptyQuoteListLeavesQuoteAndAuthorEmpty) {
  AppLoader& loader = Loader({});
  StepSeconds(9);
  EXPECT_TRUE(loader.AnimationCompleted());
  EXPECT_EQ(loader.quoteText->text(), "");
  EXPECT_EQ(loader.authorText->text(), "");
}

TEST_F(Startup, TheStarterCountsTheSessionThenRunsConsentThenNotifications) {
  SaveSystem::App().Session = 4;
  std::vector<std::string> steps;
  std::function<void(bool)> consentDone;
  Tovrin::Engine::Node& node = m_engine->Root().AddChild("Starter");
  node.SetActive(false);
  auto& starter = node.AddComponent<AppStarter>();
  starter.trackingConsentStep = [&](std::function<void(bool)> done) {
    steps.push_back("consent");
    consentDone = std::move(done);
  };
  starter.notificationStep = [&](const std::string& code, AppStarter::Continue done) {
    steps.push_back("notifications " + code);
    done();
  };
  node.SetActive(true);
  EXPECT_EQ(steps, std::vector<std::string>{"consent"}) << "notifications asked before consent ended";
  ASSERT_TRUE(consentDone);
  consentDone(false);
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps.back().rfind("notifications ", 0), 0u);
  EXPECT_TRUE(starter.Finished());
  OpenStore();
  EXPECT_EQ(SaveSystem::App().Session, 5);
}

TEST_F(Startup, TheWholeGameSceneStartsOnItsFirstScreenWithTheSessionCounted) {
  BuildGame();
  EXPECT_EQ(SaveSystem::App().Session, 1);
  View* first = ViewOrder::GetCurrentView(0);
  ASSERT_TRUE(first);
  EXPECT_TRUE(Shown(*first));
  EXPECT_FALSE(Shown(Loading()));
  EXPECT_FALSE(Shown(Play()));
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
