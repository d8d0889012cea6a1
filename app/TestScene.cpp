/*
 * Builds a small scene that exercises image fading, masking, pointer events and looping tweens.
 * The builder adds the nodes and starts the endless and one-time tweens at once; after that only
 * the button reacts to input, switching the rounded picture it was given. Both pictures draw from
 * one shared texture.
 */
#include "app/TestScene.h"

#include "app/ProceduralArt.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

namespace {

// Shows or hides a target node when clicked, with a small press feedback.
class ToggleButton : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  explicit ToggleButton(Node* target) : target_(target) {}
  void OnPointerDown(PointerEventData&) override { Tweens::Scale(node(), 0.94f, 0.08f); }
  void OnPointerUp(PointerEventData&) override { Tweens::Scale(node(), 1.0f, 0.12f); }
  // Works from the target's own active flag, so each click flips it. Without a target a click does
  // nothing beyond the press feedback.
  void OnPointerClick(PointerEventData&) override {
    if (!target_) return;
    bool show = !target_->ActiveSelf();
    target_->SetActive(show);
    if (show) {
      // Starting below full size gives the tween room to grow; OutBack overshoots 1 slightly and
      // settles. Hiding has no animation.
      target_->SetLocalScale(0.85f);
      Tweens::Scale(*target_, 1.0f, 0.25f)->SetEase(Ease::OutBack);
    }
  }

 private:
  Node* target_;
};

Node& Panel(Node& parent, const char* name, Vec2 anchor, Vec2 size, Color color, const Sprite& shape) {
  Node& n = parent.AddChild(name);
  n.SetAnchors(anchor, anchor);
  n.SetSizeDelta(size);
  auto& img = n.AddComponent<Image>();
  img.SetSprite(shape);
  img.type = Image::Type::Sliced;
  img.color = color;
  return n;
}

}  // namespace

void BuildTestScene(Node& root) {
  Node& scene = root.AddChild("TestScene");
  scene.StretchToParent();
  auto& background = scene.AddComponent<Image>();
  background.color = Color::FromHex("#1F2430");

  Sprite rounded = ProceduralArt::RoundedRect(48);
  TexturePtr picture = ProceduralArt::SunsetPicture(512);

  // A picture fading in.
  Node& fading = scene.AddChild("FadingImage");
  fading.SetAnchors({0.5f, 0.78f}, {0.5f, 0.78f});
  fading.SetSizeDelta({720, 720});
  auto& fadingImage = fading.AddComponent<Image>();
  fadingImage.SetTexture(picture);
  // The fade runs from the current alpha to 1, so the picture has to start transparent.
  fadingImage.color.a = 0;
  Tweens::Fade(fadingImage, 1.0f, 1.2f)->SetEase(Ease::InOutSine);

  // A rounded picture, shown and hidden by the button.
  Node& roundedPicture = Panel(scene, "RoundedPicture", {0.5f, 0.42f}, {600, 600}, Color::White(), rounded);
  // The panel's rounded image only cuts the shape for its child; its own white fill is not drawn.
  roundedPicture.AddComponent<Mask>().showMaskGraphic = false;
  Node& inner = roundedPicture.AddChild("Picture");
  inner.StretchToParent();
  inner.AddComponent<RawImage>().SetTexture(picture);

  Node& button = Panel(scene, "ToggleButton", {0.5f, 0.2f}, {520, 150}, Color::FromHex("#F2994A"), rounded);
  button.AddComponent<ToggleButton>(&roundedPicture);
  Node& dot = Panel(button, "Icon", {0.5f, 0.5f}, {70, 70}, Color::White(), ProceduralArt::RoundedRect(35));
  // Lets touches on the icon reach the button's image beneath it.
  dot.GetComponent<Image>()->raycastTarget = false;

  // A spinning indicator.
  Node& spinner = scene.AddChild("Spinner");
  spinner.SetAnchors({0.5f, 0.08f}, {0.5f, 0.08f});
  spinner.SetSizeDelta({120, 120});
  auto& ring = spinner.AddComponent<Image>();
  ring.SetTexture(ProceduralArt::Ring(128, 16));
  ring.color = Color::FromHex("#56CCF2");
  ring.raycastTarget = false;
  // One full turn per second, endlessly; linear easing keeps the speed even where one loop meets
  // the next.
  Tweens::Rotate(spinner, -360.0f, 1.0f)->SetEase(Ease::Linear)->SetLoops(-1);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
