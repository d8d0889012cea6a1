/*
 * Turns drawable components into textured triangles. A graphic's BuildMesh fills a mesh in its
 * node's local space; Graphic::Draw then moves the vertices to world space, applies tint and group
 * opacity, and hands them to the renderer. Under a mask, a graphic that has a picture or can stand
 * as a plain rectangle goes to DrawMasked instead. The rectangle mask and canvas group functions
 * draw nothing: they only work out a clip or a permission from the node tree.
 */
#include "platform/engine/Graphic.h"

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Tovrin::Engine {

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
}

// Appends to what the mesh already holds, so the indices start at the current vertex count: a
// second quad has base 4 and adds 4, 5, 6, 4, 6, 7. With y pointing up, the corners run
// bottom-left, top-left, top-right, bottom-right, and both triangles share the diagonal from the
// first to the third.
void Mesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color) {
  int base = static_cast<int>(vertices.size());
  vertices.push_back({{min.x, min.y}, color, {uvMin.x, uvMin.y}});
  vertices.push_back({{min.x, max.y}, color, {uvMin.x, uvMax.y}});
  vertices.push_back({{max.x, max.y}, color, {uvMax.x, uvMax.y}});
  vertices.push_back({{max.x, min.y}, color, {uvMax.x, uvMin.y}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Mesh::AddTriangle(Vertex a, Vertex b, Vertex c) {
  int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (int i : {0, 1, 2}) indices.push_back(base + i);
}

// --- Graphic ---

void Graphic::BuildMesh(Mesh& mesh) const {
  Rect r = node().LocalRect();
  mesh.AddQuad(r.Min(), r.Max(), {0, 0}, {1, 1}, color);
}

// The mesh is rebuilt on every call, in a member so that its vectors keep their capacity between
// frames.
void Graphic::Draw(DrawContext& context) {
  if (context.mask && (MainTexture() || PlainRectWhenUntextured())) {
    DrawMasked(context);
    return;
  }
  scratch_.Clear();
  BuildMesh(scratch_);
  if (scratch_.vertices.empty()) return;
  const Affine& m = node().LocalToWorld();
  const bool tinted = tint != Color::White();
  for (Vertex& v : scratch_.vertices) {
    // This overwrites local positions with world ones, which is why scratch_ must be cleared and
    // refilled before the next draw.
    v.position = m.Apply(v.position);
    if (tinted) v.color = v.color * tint;
    v.color.a *= context.alpha;
  }
  TexturePtr texture = MainTexture();
  context.renderer.DrawTriangles(scratch_.vertices, scratch_.indices, texture.get());
}

// --- Image ---

Rect Image::MainUv() const {
  // The result is a fraction of the texture: a sprite at x 64 and 32 wide in a 256 wide texture
  // gives u 0.25 and width 0.125. Without a valid sprite there is no texture size to divide by, so
  // the full range is returned.
  if (!sprite.Valid()) return {0, 0, 1, 1};
  float tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
  return {sprite.x / tw, sprite.y / th, sprite.W() / tw, sprite.H() / th};
}

void Image::BuildMesh(Mesh& mesh) const {
  Rect r = node().LocalRect();
  switch (type) {
    case Type::Simple: BuildSimple(mesh, r); break;
    case Type::Sliced: BuildSliced(mesh, r); break;
    case Type::Filled: BuildFilled(mesh, r); break;
  }
}

void Image::BuildSimple(Mesh& mesh, Rect r) const {
  // Shrinks the local copy of the rectangle along one axis and centres it. A square sprite in a
  // 200 by 100 rectangle has aspect 1 against 2, so the width becomes 100 and x moves by 50. The
  // height checks keep both divisions away from zero.
  if (preserveAspect && sprite.Valid() && sprite.H() > 0 && r.height > 0) {
    float aspect = static_cast<float>(sprite.W()) / sprite.H();
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) / 2;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) / 2;
      r.height = h;
    }
  }
  Rect uv = MainUv();
  mesh.AddQuad(r.Min(), r.Max(), uv.Min(), uv.Max(), color);
}

void Image::SlicedBorders(float& left, float& bottom, float& right, float& top) const {
  // Layout units per sprite pixel. At 100 pixels per unit and a multiplier of 1 this is 1; a
  // multiplier of 2 makes it 0.5, so a 20 pixel border is drawn 10 units thick. The lower limits
  // prevent a division by zero.
  float unit = (100.0f / std::max(0.0001f, sprite.pixelsPerUnit)) / std::max(0.0001f, pixelsPerUnitMultiplier);
  left = sprite.borderLeft * unit;
  right = sprite.borderRight * unit;
  bottom = sprite.borderBottom * unit;
  top = sprite.borderTop * unit;
  Rect r = node().LocalRect();
  // Borders larger than the rectangle shrink together, as mobile UI toolkits do.
  if (left + right > r.width && left + right > 0) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5, hence 15 and 5, which leaves no middle
    // column. The two axes shrink independently.
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
}

void Image::BuildSliced(Mesh& mesh, Rect r) const {
  if (!sprite.Valid()) {
    BuildSimple(mesh, r);
    return;
  }
  float l, b, rt, t;
  SlicedBorders(l, b, rt, t);
  Rect uv = MainUv();
  float tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
  // The four cut lines on each axis bound three columns and three rows. Positions use the scaled
  // borders while the uv cuts use the sprite's own border pixels, so a shrunken corner still shows
  // its whole part of the picture.
  float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
  float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  float us[4] = {uv.x, uv.x + sprite.borderLeft / tw, uv.x + uv.width - sprite.borderRight / tw, uv.x + uv.width};
  float vs[4] = {uv.y, uv.y + sprite.borderBottom / th, uv.y + uv.height - sprite.borderTop / th, uv.y + uv.height};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      // Drops cells without area, such as the outer ones of a sprite that has no borders.
      if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
      mesh.AddQuad({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {us[ix], vs[iy]}, {us[ix + 1], vs[iy + 1]}, color);
    }
}

void Image::BuildFilled(Mesh& mesh, Rect r) const {
  float amount = Clamp01(fillAmount);
  if (amount <= 0) return;
  Rect uv = MainUv();
  // Maps a local point to the uv at the same proportion of the rectangle. The cut shapes below
  // therefore uncover the picture instead of squeezing it. The lower limit covers a rectangle of
  // zero size.
  auto uvAt = [&](Vec2 p) {
    return Vec2{uv.x + (p.x - r.x) / std::max(r.width, 1e-6f) * uv.width,
                uv.y + (p.y - r.y) / std::max(r.height, 1e-6f) * uv.height};
  };
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Vec2 min = r.Min(), max = r.Max();
    if (fillMethod == FillMethod::Horizontal) {
      // With a width of 200 and an amount of 0.25, origin 0 keeps the left 50 units and any other
      // origin the right 50.
      if (fillOrigin == 0) max.x = r.x + r.width * amount;
      else min.x = r.x + r.width * (1 - amount);
    } else {
      if (fillOrigin == 0) max.y = r.y + r.height * amount;
      else min.y = r.y + r.height * (1 - amount);
    }
    mesh.AddQuad(min, max, uvAt(min), uvAt(max), color);
    return;
  }
  // Radial: a fan from the centre, its rim on the rectangle's edge.
  constexpr float kPi = 3.14159265358979f;
  // Angles grow counter-clockwise from the right, as y points up, so the bottom is -90 degrees and
  // a clockwise fill needs a negative sweep.
  float start = (fillOrigin == 0 ? -90.0f : fillOrigin == 1 ? 0.0f : fillOrigin == 2 ? 90.0f : 180.0f) * kPi / 180;
  float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
  Vec2 c = r.Center();
  // Follows a ray from the centre to whichever edge it meets first. In a 200 by 100 rectangle at
  // 45 degrees, tx is about 141 and ty about 70.7, so the smaller wins and the point lies 50 right
  // and 50 up. A direction almost parallel to an edge gets a huge distance there, so the other
  // edge decides.
  auto rim = [&](float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    float hx = r.width / 2, hy = r.height / 2;
    float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
  };
  // A full circle takes 96 triangles of 3.75 degrees, a quarter takes 24, and a sliver still gets
  // 4.
  int steps = std::max(4, static_cast<int>(std::ceil(amount * 96)));
  Vertex centre{c, color, uvAt(c)};
  Vec2 prev = rim(start);
  for (int i = 1; i <= steps; ++i) {
    Vec2 next = rim(start + sweep * i / steps);
    mesh.AddTriangle(centre, Vertex{prev, color, uvAt(prev)}, Vertex{next, color, uvAt(next)});
    prev = next;
  }
}

// --- RawImage ---

void RawImage::BuildMesh(Mesh& mesh) const {
  Rect r = node().LocalRect();
  if (pixelForPixel && texture && !texture->IsEmpty()) {
    const Vec2 scale = node().LossyScale();
    const Renderer* renderer = Renderer::Current();
    const float pixels = renderer ? renderer->PixelScale() : 1.0f;
    // Screen pixels per local unit. Absolute values are used because a flipped node or uv region
    // has a negative size. With no current renderer, one pixel per unit is assumed.
    const float perUnitX = std::fabs(scale.x) * pixels, perUnitY = std::fabs(scale.y) * pixels;
    const float ownW = texture->Width() * std::fabs(uvRect.width), ownH = texture->Height() * std::fabs(uvRect.height);
    if (perUnitX > 0 && perUnitY > 0 && std::fabs(r.width * perUnitX - ownW) < 1 &&
        std::fabs(r.height * perUnitY - ownH) < 1) {
      // A 100 pixel picture in a rectangle 100.4 wide, at one pixel per unit, is drawn 100 wide
      // and moved in by 0.2.
      const float w = ownW / perUnitX, h = ownH / perUnitY;
      r = Rect{r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
  }
  mesh.AddQuad(r.Min(), r.Max(), uvRect.Min(), uvRect.Max(), color);
}

// --- RectMask2D / CanvasGroup ---

Rect RectMask2D::WorldClip() const {
  // The clip has upright sides even when the node is turned: a square of side 10 turned by 45
  // degrees clips to a box about 14.1 wide.
  auto c = node().WorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Walks from the node to the root, and the first enabled group with a say decides. A group's own
// switch is tested before ignoreParentGroups, so a group that ignores its parents can still
// forbid, but once it allows, the groups above it are not asked. With no groups the answer is yes.
bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    for (auto* g : n->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  return true;
}

// The same walk as AllowsInteraction, decided by blocksRaycasts.
bool CanvasGroup::AllowsRaycasts(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    for (auto* g : n->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) return true;
    }
  return true;
}

}  // namespace Tovrin::Engine
