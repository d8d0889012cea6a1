/*
 * Builds value tweens whose getter and setter read and write one property of a node or component.
 * To makes each tween and hands it to the current manager, if there is one; Aim then ties it to
 * the object. The lambdas hold a plain reference, so the life token is what ends a tween before it
 * would touch a freed object.
 */
#include "platform/engine/TweenShortcuts.h"

namespace Tovrin::Engine::Tweens {
namespace {
// Returns the pointer type it was given, since the base setters return TweenPtr and would lose
// From.
template <typename P, typename Obj>
P Aim(P tween, Obj& target) {
  tween->SetTarget(&target);
  tween->SetLifeToken(target.LifeToken());
  return tween;
}
}  // namespace

Vec2Tween AnchorPos(Node& n, Vec2 to, float d) {
  return Aim(To<Vec2>([&n] { return n.anchoredPosition(); }, [&n](Vec2 v) { n.SetAnchoredPosition(v); }, to, d), n);
}
// Y is read again at every step, so an AnchorPosY tween can run on the same node alongside this
// one. From x = 10 to 30, an eased progress of 0.5 sets x to 10 + 20 * 0.5 = 20.
FloatTween AnchorPosX(Node& n, float to, float d) {
  return Aim(To<float>([&n] { return n.anchoredPosition().x; },
                       [&n](float v) { n.SetAnchoredPosition({v, n.anchoredPosition().y}); }, to, d), n);
}
FloatTween AnchorPosY(Node& n, float to, float d) {
  return Aim(To<float>([&n] { return n.anchoredPosition().y; },
                       [&n](float v) { n.SetAnchoredPosition({n.anchoredPosition().x, v}); }, to, d), n);
}
Vec2Tween AnchorMin(Node& n, Vec2 to, float d) {
  return Aim(To<Vec2>([&n] { return n.anchorMin(); }, [&n](Vec2 v) { n.SetAnchorMin(v); }, to, d), n);
}
Vec2Tween AnchorMax(Node& n, Vec2 to, float d) {
  return Aim(To<Vec2>([&n] { return n.anchorMax(); }, [&n](Vec2 v) { n.SetAnchorMax(v); }, to, d), n);
}
Vec2Tween SizeDelta(Node& n, Vec2 to, float d) {
  return Aim(To<Vec2>([&n] { return n.sizeDelta(); }, [&n](Vec2 v) { n.SetSizeDelta(v); }, to, d), n);
}
Vec2Tween Move(Node& n, Vec2 to, float d) {
  return Aim(To<Vec2>([&n] { return n.Position(); }, [&n](Vec2 v) { n.SetPosition(v); }, to, d), n);
}
Vec2Tween Scale(Node& n, Vec2 to, float d) {
  return Aim(To<Vec2>([&n] { return n.localScale(); }, [&n](Vec2 v) { n.SetLocalScale(v); }, to, d), n);
}
Vec2Tween Scale(Node& n, float to, float d) { return Scale(n, Vec2{to, to}, d); }
// Degrees are mixed as plain numbers, not along the shorter arc: from 350 to 10, the halfway value
// is 180.
FloatTween Rotate(Node& n, float deg, float d) {
  return Aim(To<float>([&n] { return n.localRotation(); }, [&n](float v) { n.SetLocalRotation(v); }, deg, d), n);
}
ColorTween Colour(Graphic& g, Color to, float d) {
  return Aim(To<Color>([&g] { return g.color; }, [&g](Color c) { g.color = c; }, to, d), g);
}
// Writes alpha alone, whereas Colour writes all of g.color, so where both run on one graphic the
// later setter decides the alpha.
FloatTween Fade(Graphic& g, float a, float d) {
  return Aim(To<float>([&g] { return g.color.a; }, [&g](float v) { g.color.a = v; }, a, d), g);
}
FloatTween Fade(CanvasGroup& g, float a, float d) {
  return Aim(To<float>([&g] { return g.alpha; }, [&g](float v) { g.alpha = v; }, a, d), g);
}
FloatTween FillAmount(Image& i, float to, float d) {
  return Aim(To<float>([&i] { return i.fillAmount; }, [&i](float v) { i.fillAmount = v; }, to, d), i);
}

}  // namespace Tovrin::Engine::Tweens
