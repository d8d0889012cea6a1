#pragma once
// Drawable components: a graphic fills a mesh in its node's rectangle. Images show sprites
// (simple, nine-slice, filled); raw images show a texture region. Graphics under a Mask are
// shown only where the mask's picture is opaque.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

#include <memory>
#include <vector>

namespace Tovrin::Engine {

class Renderer;
class Mask;

struct DrawContext {
  Renderer& renderer;
  float alpha = 1;           // opacity of the fade groups above
  const Mask* mask = nullptr;  // nearest mask above, if any
};

struct Mesh {
  std::vector<Vertex> vertices;  // positions in the node's local space until drawn
  std::vector<int> indices;
  void Clear();
  void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color);
  void AddTriangle(Vertex a, Vertex b, Vertex c);
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Multiplies `color` when drawn: widgets show press and disabled states here, so the colour
  // that game code sets or tweens is never touched by them.
  Color tint = Color::White();
  bool raycastTarget = true;

  void SetColor(const Color& c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
  virtual void Draw(DrawContext& context);
  // The picture drawn, and its region (uv) that covers the node's rectangle when masked.
  virtual TexturePtr MainTexture() const { return nullptr; }
  virtual Rect MainUv() const { return {0, 0, 1, 1}; }
  // Without a picture it is a plain rectangle of its colour (clipped like a white picture when masked).
  virtual bool PlainRectWhenUntextured() const { return false; }

 protected:
  // Fills the mesh in local coordinates; colours already include `color`.
  virtual void BuildMesh(Mesh& mesh) const;
  void DrawMasked(DrawContext& context);

 private:
  struct MaskedCache;
  std::shared_ptr<MaskedCache> maskedCache_;
  Mesh scratch_;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1;  // larger: thinner nine-slice borders

  void SetSprite(Sprite s) { sprite = std::move(s); }
  void SetTexture(TexturePtr t) { sprite = Sprite::Whole(std::move(t)); }
  TexturePtr MainTexture() const override { return sprite.texture; }
  Rect MainUv() const override;
  bool PlainRectWhenUntextured() const override { return type != Type::Filled; }
  // Border sizes in layout units, as drawn for a sliced image.
  void SlicedBorders(float& left, float& bottom, float& right, float& top) const;

 protected:
  void BuildMesh(Mesh& mesh) const override;

 private:
  void BuildSimple(Mesh& mesh, Rect r) const;
  void BuildSliced(Mesh& mesh, Rect r) const;
  void BuildFilled(Mesh& mesh, Rect r) const;
};

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Rect uvRect{0, 0, 1, 1};
  // Drawn at its picture's own pixel size, centred in its rectangle, when that is within a
  // pixel of the size it is shown at: no resampling, and the software renderer's plain copy.
  bool pixelForPixel = false;
  void SetTexture(TexturePtr t) { texture = std::move(t); }
  TexturePtr MainTexture() const override { return texture; }
  Rect MainUv() const override { return uvRect; }
  bool PlainRectWhenUntextured() const override { return true; }

 protected:
  void BuildMesh(Mesh& mesh) const override;
};

// Shows descendants' graphics only where this node's Image is opaque.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
  // Mask opacity at a point of this node's local space (0 outside the picture).
  float AlphaAt(Vec2 local) const;
  uint64_t StateKey() const;  // changes when the mask picture or its mapping changes
};

// Clips descendants to this node's rectangle (its world bounding box).
class RectMask2D : public Component {
 public:
  Rect WorldClip() const;
};

// Fades a subtree: opacity multiplied down the tree, interaction and raycast switches.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  void SetAlpha(float a) { alpha = a; }
  // False when a group on or above the node forbids interaction.
  static bool AllowsInteraction(const Node& node);
  static bool AllowsRaycasts(const Node& node);
};

}  // namespace Tovrin::Engine
