#pragma once
// Tweens of scene objects. Each targets its node or component (for Kill by target) and
// quietly ends if that object is freed.
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine::Tweens {

using Vec2Tween = std::shared_ptr<ValueTween<Vec2>>;
using FloatTween = std::shared_ptr<ValueTween<float>>;
using ColorTween = std::shared_ptr<ValueTween<Color>>;

Vec2Tween AnchorPos(Node& node, Vec2 to, float duration);
FloatTween AnchorPosX(Node& node, float to, float duration);
FloatTween AnchorPosY(Node& node, float to, float duration);
Vec2Tween AnchorMin(Node& node, Vec2 to, float duration);
Vec2Tween AnchorMax(Node& node, Vec2 to, float duration);
Vec2Tween SizeDelta(Node& node, Vec2 to, float duration);
Vec2Tween Move(Node& node, Vec2 worldTo, float duration);  // world position of the pivot
Vec2Tween Scale(Node& node, Vec2 to, float duration);
Vec2Tween Scale(Node& node, float to, float duration);
FloatTween Rotate(Node& node, float degrees, float duration);
ColorTween Colour(Graphic& graphic, Color to, float duration);
FloatTween Fade(Graphic& graphic, float alpha, float duration);
FloatTween Fade(CanvasGroup& group, float alpha, float duration);
FloatTween FillAmount(Image& image, float to, float duration);

}  // namespace Tovrin::Engine::Tweens
