#include "shell/fitting/CropToFill.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

Rect CropToFill::CroppedUv(Vec2 picture, Vec2 rect, float focus) {
  if (picture.x <= 0 || picture.y <= 0 || rect.x <= 0 || rect.y <= 0) return {0, 0, 1, 1};
  const float pictureAspect = picture.x / picture.y;
  const float rectAspect = rect.x / rect.y;
  if (pictureAspect > rectAspect) {  // wider than the rectangle: its sides are cut
    const float share = rectAspect / pictureAspect;
    return {(1 - share) / 2, 0, share, 1};
  }
  const float share = pictureAspect / rectAspect;  // taller: its top and bottom are cut
  // Pictures run bottom up in uv: the focus, counted from the top, sits at 1 - focus.
  const float bottom = std::clamp(1 - std::clamp(focus, 0.0f, 1.0f) - share / 2, 0.0f, 1 - share);
  return {0, bottom, 1, share};
}

void CropToFill::LateUpdate() {
  if (!image) return;
  const TexturePtr& picture = image->texture;
  const Rect uv = picture ? CroppedUv({static_cast<float>(picture->Width()), static_cast<float>(picture->Height())},
                                      image->node().Size(), focus)
                          : Rect{0, 0, 1, 1};
  if (uv != image->uvRect) image->uvRect = uv;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
