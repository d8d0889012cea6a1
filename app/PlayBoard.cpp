#include "app/PlayBoard.h"

#include "app/SandboxHintOffer.h"
#include "app/SandboxIcons.h"
#include "game/board/GameplaceController.h"
#include "game/board/RoundedImage.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

const Color kAccent = Color::FromHex("#F2C14E");

Node& TopBar(Node& parent) {
  Node& bar = parent.AddChild("TopBar");
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, 200});
  bar.SetAnchoredPosition({0, -40});
  return bar;
}

}  // namespace

PlayBoard BuildPlayBoard(Node& screen, Node& top, TexturePtr picture, int difficulty, PopupManager* popups) {
  PlayBoard play;
  play.board = BuildBoardScene(screen);
  GameplaceController& controller = *play.board.controller;
  play.board.rootImage->SetRadius(static_cast<float>(difficulty));

  // Top bar: the pause button and the progress bar.
  Node& bar = TopBar(top);
  play.topBar = &bar;
  Node& pause = bar.AddChild("PauseButton");
  pause.SetAnchors({0, 0.5f}, {0, 0.5f});
  pause.SetSizeDelta({150, 150});
  pause.SetAnchoredPosition({120, 0});
  auto& pauseTile = pause.AddComponent<Image>();
  pauseTile.SetSprite(RoundedImage::RoundedSprite(40));
  pauseTile.type = Image::Type::Sliced;
  pauseTile.color = Color{0.08f, 0.09f, 0.11f, 0.32f};  // seen on light and dark backgrounds alike
  Node& pauseIcon = pause.AddChild("Icon");
  pauseIcon.StretchToParent();
  auto& icon = pauseIcon.AddComponent<Image>();
  icon.SetTexture(SandboxIcons::Pause(96));
  icon.raycastTarget = false;
  auto& pauseButton = pause.AddComponent<Button>();
  pauseButton.targetGraphic = &pauseTile;
  play.pause = &pause;
  play.pauseButton = &pauseButton;

  Node& track = bar.AddChild("ProgressTrack");
  track.SetAnchors({0, 0.5f}, {1, 0.5f});
  track.SetSizeDelta({-320, 36});
  track.SetAnchoredPosition({100, 0});
  auto& trackImage = track.AddComponent<Image>();
  trackImage.SetSprite(RoundedImage::RoundedSprite(18));
  trackImage.type = Image::Type::Sliced;
  trackImage.color = Color{0, 0, 0, 0.3f};
  trackImage.raycastTarget = false;
  Node& fill = track.AddChild("Fill");
  fill.StretchToParent();
  auto& fillImage = fill.AddComponent<Image>();
  fillImage.type = Image::Type::Filled;
  fillImage.fillMethod = Image::FillMethod::Horizontal;
  fillImage.fillAmount = 0;
  fillImage.color = kAccent;
  fillImage.raycastTarget = false;
  controller.progressBar = &fillImage;
  play.progressFill = &fillImage;

  play.tools = BuildPlayTools(screen, top, play.board, {}, std::move(picture), difficulty, popups);
  // Over the aids: the mid-game offer and the loading overlay of its ad.
  WireMidGameOffer(screen, controller);
  return play;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
