/*
 * Puts a working leaderboard into a demo: the screen and name popup from BuildLeaderboardScreen, a
 * popup manager given the loading and name popups, and three buttons on the home view. One button
 * opens the leaderboard. The other two change state behind it, the saved star counts and the HTTP
 * client's reachable flag, so the same screen can be tried with other scores or without a network.
 */
#include "app/LeaderboardDemo.h"

#include <fmt/format.h>

#include "app/LeaderboardScreen.h"
#include "app/ProceduralArt.h"
#include "leaderboard/LeaderboardButton.h"
#include "leaderboard/LeaderboardView.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "shell/navigation/View.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

// Both anchors are the same point, a fraction of the parent, so `size` is the button's exact size.
// The label comes back through the reference with no text set, and the caller must fill it in.
Button& SmallButton(Node& parent, const std::string& name, Vec2 anchor, Vec2 size, Color color, const Sprite& shape,
                    Text*& label) {
  Node& n = parent.AddChild(name);
  n.SetAnchors(anchor, anchor);
  n.SetSizeDelta(size);
  auto& image = n.AddComponent<Image>();
  image.SetSprite(shape);
  image.type = Image::Type::Sliced;
  image.color = color;
  Node& text = n.AddChild("Label");
  text.StretchToParent();
  label = &text.AddComponent<Text>();
  label->SetFontSize(38);
  label->SetBold(true);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->color = Color::White();
  label->raycastTarget = false;
  return n.AddComponent<Button>();
}

std::string StarsText() {
  const AppSaveData& app = SaveSystem::App();
  return fmt::format("Stars {} · this month {}", app.Star, app.StarInMonth);
}

}  // namespace

void AddLeaderboardDemo(Node& demo, Node& screens, Node& popups, View& home, LoadingPopup& loading, std::int32_t layer) {
  LeaderboardScreenParts parts = BuildLeaderboardScreen(screens, popups, layer);
  auto& manager = demo.AddComponent<PopupManager>();
  manager._loadingPopup = &loading;
  manager._usernamePopup = &parts.namePopup;

  const Sprite rounded = ProceduralArt::RoundedRect(40);
  Text* label = nullptr;
  Button& open = SmallButton(home.node(), "Leaderboard", {0.5f, 0.22f}, {760, 130}, Color::FromHex("#4E89DE"), rounded, label);
  label->SetText("Leaderboard");
  label->SetFontSize(44);
  auto& opener = open.node().AddComponent<LeaderboardButton>();
  opener.button = &open;
  opener.leaderboardView = &parts.view;

  Text* stars = nullptr;
  Button& addStars = SmallButton(home.node(), "AddStars", {0.3f, 0.13f}, {420, 110}, Color::FromHex("#B8860B"), rounded, stars);
  stars->SetText("Add 5 stars");  // the record is read only when asked: demos run without a store
  stars->SetFontSize(30);
  // The label pointer is captured by value, since the local variable is gone by the time of a tap.
  // With 10 stars and 3 this month, one tap saves 15 and 8 and then shows them.
  addStars.onClick.AddListener([stars] {
    AppSaveData& app = SaveSystem::App();
    app.Star += 5;
    app.StarInMonth += 5;
    SaveSystem::SaveApp();
    stars->SetText(StarsText());
  });
  Text* network = nullptr;
  Button& offline = SmallButton(home.node(), "Network", {0.72f, 0.13f}, {300, 110}, Color::FromHex("#5B6275"), rounded, network);
  network->SetText("Online");
  // Flips the flag and reads it back for the label, so the text follows the client's own answer.
  offline.onClick.AddListener([network] {
    auto& http = Tovrin::Platform::Services::Http();
    http.SetReachable(!http.IsReachable());
    network->SetText(http.IsReachable() ? "Online" : "Offline");
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
