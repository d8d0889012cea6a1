/*
 * Builds the start-up screen, with the app's name, a progress bar and a quote with its author, and
 * hands the parts to an AppLoader on the scene's node. The work outside the screen goes in as
 * callbacks: fetching quotes, setting reminders and starting the load of the main scene, which is
 * given this scene's node as the one to replace.
 */
#include "app/LoaderScene.h"
#include "app/SceneLabels.h"
#include "app/ScenePalette.h"

#include "app/GameScene.h"
#include "content/quotes/QuoteManager.h"
#include "services/notification/NotificationManager.h"
#include "game/loading/LoadingPuzzleView.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "shell/startup/AppLoader.h"
#include "shell/startup/SceneLoad.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

const Color kBackground = Color::FromHex("#2B3040");
using namespace PanelPalette;
const Color kSoft = Color::FromHex("#C9CEDB");
// The length on a screen 1080 wide. It is turned into a margin of 200 on each side, so the bar
// grows with a wider parent.
constexpr float kBarLength = 680;

// A band across the screen whose centre is `centre` of the screen's height from the bottom.
Node& Band(Node& parent, const char* name, float centre, float height, float margin) {
  // The height is fixed and the width follows the parent: at 1080 wide, a margin of 110 leaves
  // 860.
  Node& n = parent.AddChild(name);
  n.SetAnchors({0, centre}, {1, centre});
  n.SetSizeDelta({-2 * margin, height});
  return n;
}

}  // namespace

AppLoader& BuildLoaderScene(Node& root) {
  Node& scene = root.AddChild("Loader");
  scene.StretchToParent();
  scene.AddComponent<Image>().color = kBackground;  // also keeps touches from anything below

  Node& name = Band(scene, "AppName", 0.62f, 160, 60);
  Text& appname = Label(name, 104, Color::White(), true);
  appname.SetWrap(true);
  auto& nameBinding = name.AddComponent<LocalizedLabel>();
  nameBinding.SetEntry(LoadingPuzzleView::kTextTable, "app_name");

  // A thin straight bar: its fill is the rectangle whose right anchor runs from 0 to 1.
  Node& bar = Band(scene, "Bar", 0.53f, 14, (1080 - kBarLength) / 2);
  auto& track = bar.AddComponent<Image>();
  track.color = Color{1, 1, 1, 0.14f};
  track.raycastTarget = false;
  auto& barFade = bar.AddComponent<CanvasGroup>();
  Node& fill = bar.AddChild("Fill");
  // Both side anchors start at 0 with no extra size, so the bar begins empty. With the right
  // anchor at 0.5, the fill covers 340 of 680.
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetSizeDelta({0, 0});
  auto& fillImage = fill.AddComponent<Image>();
  fillImage.color = kGold;
  fillImage.raycastTarget = false;

  Node& quote = Band(scene, "Quote", 0.36f, 420, 110);
  Text& quoteText = Label(quote, 50, Color::White(), false);
  quoteText.SetWrap(true);
  // The bar, quote and author each have their own group, so each can fade apart from the others.
  auto& quoteFade = quote.AddComponent<CanvasGroup>();
  Node& author = Band(scene, "Author", 0.24f, 80, 110);
  Text& authorText = Label(author, 40, kSoft, false);
  authorText.SetWrap(true);
  auto& authorFade = author.AddComponent<CanvasGroup>();

  auto& loader = scene.AddComponent<AppLoader>();
  loader.fillBar = &fill;
  loader.fillFade = &barFade;
  loader.appnameText = &appname;
  loader.appnameLocalizeEvent = &nameBinding;
  loader.quoteText = &quoteText;
  loader.quoteFade = &quoteFade;
  loader.authorText = &authorText;
  loader.authorFade = &authorFade;
  loader.quotes = [](const std::string& code) {
    std::vector<AppLoader::QuoteLine> lines;
    for (const Quote& q : QuoteManager::GetQuotes(code)) lines.push_back({q.Content, q.Author});
    return lines;
  };
  loader.scheduleReminders = [](const std::string& code) { NotificationManager::SetNotificationEvents(code); };
  // Held weakly because the scene may be gone when the callback runs; Get() then gives null and
  // LoadGameScene replaces nothing. `root` is captured by plain reference and must outlive the
  // loader.
  WeakRef<Node> sceneRef(&scene);
  loader.loadMainScene = [&root, sceneRef] { return LoadGameScene(root, sceneRef.Get()); };
  return loader;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
