// Alpha-mask drawing. The renderer has no stencil, so a masked graphic is composed once on
// the CPU (its picture times the mask's opacity, over the mask's rectangle) and the result
// is cached until the picture, the mask or their placement changes.
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Tovrin::Engine {
namespace {

float SampleAlpha(const AlphaView& px, float x, float y) {
  // Bilinear in pixel space, x and y at pixel centres.
  x -= 0.5f;
  y -= 0.5f;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto at = [&](int xi, int yi) {
    xi = std::clamp(xi, 0, px.width - 1);
    yi = std::clamp(yi, 0, px.height - 1);
    return px.At(xi, yi) / 255.0f;
  };
  float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

Rgba32 SampleColor(const PixelBuffer& px, float x, float y) {
  x -= 0.5f;
  y -= 0.5f;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto at = [&](int xi, int yi) -> const Rgba32& {
    xi = std::clamp(xi, 0, px.width - 1);
    yi = std::clamp(yi, 0, px.height - 1);
    return px.At(xi, yi);
  };
  const Rgba32 &a = at(x0, y0), &b = at(x0 + 1, y0), &c = at(x0, y0 + 1), &d = at(x0 + 1, y0 + 1);
  float wa = (1 - fx) * (1 - fy) * a.a, wb = fx * (1 - fy) * b.a, wc = (1 - fx) * fy * c.a, wd = fx * fy * d.a;
  float alpha = wa + wb + wc + wd;  // premultiplied blend keeps edges from darkening
  if (alpha <= 0) return {};
  auto ch = [&](uint8_t Rgba32::*m) {
    return static_cast<uint8_t>(std::lround((a.*m * wa + b.*m * wb + c.*m * wc + d.*m * wd) / alpha));
  };
  return {ch(&Rgba32::r), ch(&Rgba32::g), ch(&Rgba32::b), static_cast<uint8_t>(std::lround(alpha))};
}

// Maps a position in the mask node's rectangle to the mask sprite's pixels.
struct MaskSampler {
  AlphaView alpha;
  Rect rect;
  float sx = 0, sy = 0, sw = 0, sh = 0;
  bool sliced = false;
  float bl = 0, bb = 0, br = 0, bt = 0;      // borders in units
  float pl = 0, pb = 0, pr = 0, pt = 0;      // borders in pixels
  float tint = 1;
  // A sliced mask whose middle, with the ring of texels a bilinear sample there reads, is of one
  // opacity: that opacity over the mask's middle without sampling (most of a rounded cover).
  bool uniformMiddle = false;
  float middle = 0;

  // The sprite pixels outside which the mask is clear (a tiled, unsliced mask); else everything.
  bool bounded = false;
  float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;

  static float Axis(float d, float size, float b0, float b1, float p0, float p1, float spriteSize) {
    if (d < b0) return b0 > 0 ? d / b0 * p0 : 0;
    if (d > size - b1) return spriteSize - (b1 > 0 ? (size - d) / b1 * p1 : 0);
    float mid = size - b0 - b1;
    return p0 + (mid > 0 ? (d - b0) / mid : 0) * (spriteSize - p0 - p1);
  }

  float At(Vec2 p) const {
    if (!rect.Contains(p)) return 0;
    if (alpha.Empty()) return tint;
    float dx = p.x - rect.x, dy = p.y - rect.y, px, py;
    if (sliced) {
      px = Axis(dx, rect.width, bl, br, pl, pr, sw);
      py = Axis(dy, rect.height, bb, bt, pb, pt, sh);
      if (uniformMiddle && px >= pl && px <= sw - pr && py >= pb && py <= sh - pt) return middle * tint;
    } else {
      px = dx / rect.width * sw;
      py = dy / rect.height * sh;
    }
    return SampleAlpha(alpha, sx + px, sy + py) * tint;
  }
};

bool MakeSampler(const Mask& mask, MaskSampler& s) {
  s.rect = mask.node().LocalRect();
  const Image* image = mask.node().GetComponent<Image>();
  if (!image || !image->sprite.Valid()) return true;  // no picture: the whole rectangle shows
  Texture& t = *image->sprite.texture;
  s.alpha = t.ReadAlpha();
  if (s.alpha.Empty()) {
    Log::Warning("mask '{}': its picture is not readable", mask.node().Name());
    return false;
  }
  s.sx = static_cast<float>(image->sprite.x);
  s.sy = static_cast<float>(image->sprite.y);
  s.sw = static_cast<float>(image->sprite.W());
  s.sh = static_cast<float>(image->sprite.H());
  s.tint = image->color.a;
  if (s.alpha.tiles && image->type != Image::Type::Sliced) {
    // The tiles that are not wholly clear bound the shape.
    constexpr int kTile = AlphaView::kTile;
    const int across = s.alpha.tilesAcross, up = (s.alpha.height + kTile - 1) / kTile;
    int tx0 = across, ty0 = up, tx1 = -1, ty1 = -1;
    for (int ty = 0; ty < up; ++ty)
      for (int tx = 0; tx < across; ++tx)
        if (s.alpha.tiles[ty * across + tx] != AlphaView::kUniformTile) {
          tx0 = std::min(tx0, tx);
          tx1 = std::max(tx1, tx);
          ty0 = std::min(ty0, ty);
          ty1 = std::max(ty1, ty);
        }
    s.bounded = true;
    // A pixel whose bilinear sample could reach an opaque texel lies within a texel of them.
    s.bx0 = static_cast<float>(tx0 * kTile - 1);
    s.by0 = static_cast<float>(ty0 * kTile - 1);
    s.bx1 = static_cast<float>((tx1 + 1) * kTile + 1);
    s.by1 = static_cast<float>((ty1 + 1) * kTile + 1);
  }
  if (image->type == Image::Type::Sliced) {
    s.sliced = true;
    image->SlicedBorders(s.bl, s.bb, s.br, s.bt);
    s.pl = image->sprite.borderLeft;
    s.pr = image->sprite.borderRight;
    s.pb = image->sprite.borderBottom;
    s.pt = image->sprite.borderTop;
    const int x0 = static_cast<int>(std::floor(s.sx + s.pl)) - 1, x1 = static_cast<int>(std::ceil(s.sx + s.sw - s.pr));
    const int y0 = static_cast<int>(std::floor(s.sy + s.pb)) - 1, y1 = static_cast<int>(std::ceil(s.sy + s.sh - s.pt));
    if (x0 >= 0 && y0 >= 0 && x0 <= x1 && y0 <= y1 && x1 < s.alpha.width && y1 < s.alpha.height &&
        (x1 - x0 + 1) * (y1 - y0 + 1) <= 4096) {
      const uint8_t v = s.alpha.At(x0, y0);
      bool same = true;
      for (int y = y0; y <= y1 && same; ++y)
        for (int x = x0; x <= x1 && same; ++x) same = s.alpha.At(x, y) == v;
      s.uniformMiddle = same;
      s.middle = v / 255.0f;
    }
  }
  return true;
}

}  // namespace

float Mask::AlphaAt(Vec2 local) const {
  MaskSampler s;
  if (!MakeSampler(*this, s)) return 0;
  return s.At(local);
}

uint64_t Mask::StateKey() const {
  const Image* image = node().GetComponent<Image>();
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  if (image && image->sprite.texture) {
    mix(image->sprite.texture->Id());
    mix(image->sprite.texture->Version());
    mix(static_cast<uint64_t>(image->type));
    mix(static_cast<uint64_t>(std::lround(image->pixelsPerUnitMultiplier * 1000)));
    mix(static_cast<uint64_t>(image->sprite.x) << 32 | static_cast<uint32_t>(image->sprite.y));
  }
  Rect r = node().LocalRect();
  mix(static_cast<uint64_t>(std::lround(r.width * 16)));
  mix(static_cast<uint64_t>(std::lround(r.height * 16)));
  return h;
}

struct Graphic::MaskedCache {
  uint64_t textureId = 0, textureVersion = 0, maskKey = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  Rect uv;
  int lastWantedW = 0, lastWantedH = 0;  // the shown size asked for at the last draw
  int fullW = 0, fullH = 0;              // the size composed at: the composite is its window
  int windowX = 0, windowY = 0;          // where in it the composite starts (bottom-left)
  TexturePtr composite;
};

namespace {
// A size this far from the composed one is composed again at once (0.8 ... 1.25 waits until
// the size holds still for a frame, so a zoom or a growing piece does not compose every frame).
constexpr float kRecomposeRatio = 1.25f;
constexpr int kMaxComposite = 2048;

bool FarApart(int a, int b) {
  const float r = static_cast<float>(a) / std::max(1, b);
  return r > kRecomposeRatio || r < 1 / kRecomposeRatio;
}
}  // namespace

void Graphic::DrawMasked(DrawContext& context) {
  const Mask& mask = *context.mask;
  const Node& maskNode = mask.node();
  TexturePtr texture = MainTexture();
  if (texture && texture->IsEmpty()) return;
  if (!texture && (color * tint).a * context.alpha <= 0) return;  // an invisible touch area
  // No picture: a plain rectangle, composed as white (its colour tints the composite).
  Rect uv = texture ? MainUv() : Rect{0, 0, 1, 1};
  // This graphic's rectangle in the mask's space (placements are axis-aligned there).
  Affine toMask = maskNode.WorldToLocal() * node().LocalToWorld();
  Rect own = node().LocalRect();
  Vec2 a = toMask.Apply(own.Min()), b = toMask.Apply(own.Max());
  Vec2 cmin{std::min(a.x, b.x), std::min(a.y, b.y)}, cmax{std::max(a.x, b.x), std::max(a.y, b.y)};
  if (cmax.x - cmin.x <= 0 || cmax.y - cmin.y <= 0) return;
  Rect mr = maskNode.LocalRect();
  if (mr.width <= 0 || mr.height <= 0) return;

  // Composed at the size it is shown at, in output pixels.
  const Vec2 scale = maskNode.LossyScale();
  const float pixels = context.renderer.PixelScale();
  const float shownW = mr.width * std::fabs(scale.x) * pixels, shownH = mr.height * std::fabs(scale.y) * pixels;
  const int wantW = std::clamp(static_cast<int>(std::lround(shownW)), 1, kMaxComposite);
  const int wantH = std::clamp(static_cast<int>(std::lround(shownH)), 1, kMaxComposite);

  auto q = [](float v) { return static_cast<int>(std::lround(v * 8)); };
  if (!maskedCache_) maskedCache_ = std::make_shared<MaskedCache>();
  MaskedCache& cache = *maskedCache_;
  uint64_t maskKey = mask.StateKey();
  const uint64_t textureId = texture ? texture->Id() : 0, textureVersion = texture ? texture->Version() : 0;
  bool fresh = cache.composite && !cache.composite->IsEmpty() && cache.textureId == textureId &&
               cache.textureVersion == textureVersion && cache.maskKey == maskKey && cache.minX == q(cmin.x) &&
               cache.minY == q(cmin.y) && cache.maxX == q(cmax.x) && cache.maxY == q(cmax.y) && cache.uv == uv;
  if (fresh) {
    const int haveW = cache.fullW, haveH = cache.fullH;
    const bool steady = wantW == cache.lastWantedW && wantH == cache.lastWantedH;
    if ((wantW != haveW || wantH != haveH) && (steady || FarApart(wantW, haveW) || FarApart(wantH, haveH)))
      fresh = false;
  }
  cache.lastWantedW = wantW;
  cache.lastWantedH = wantH;
  if (!fresh) {
    MaskSampler sampler;
    const PixelBuffer* src = texture ? texture->Pixels() : nullptr;
    std::optional<PixelBuffer> readBack;
    if (texture && !src) {
      if (auto copy = texture->MakeReadableCopy()) {
        readBack = std::move(*copy->EditPixels());
        src = &*readBack;
      }
    }
    if ((texture && !src) || !MakeSampler(mask, sampler)) return;
    const int ow = wantW, oh = wantH;
    // Only the window where both the picture and the mask can show is composed; the rest of
    // the mask's rectangle would be clear.
    auto span = [](float from, float to, float start, float size, int count, int& first, int& end) {
      // The pixels of a line of `count` over [start, start + size] whose centres lie in [from, to].
      first = std::clamp(static_cast<int>(std::ceil((from - start) / size * count - 0.5f)), 0, count);
      end = std::clamp(static_cast<int>(std::floor((to - start) / size * count - 0.5f)) + 1, first, count);
    };
    int x0 = 0, x1 = ow, y0 = 0, y1 = oh;
    span(cmin.x, cmax.x, mr.x, mr.width, ow, x0, x1);
    span(cmin.y, cmax.y, mr.y, mr.height, oh, y0, y1);
    if (sampler.bounded && sampler.sw > 0 && sampler.sh > 0) {
      int mx0 = 0, mx1 = ow, my0 = 0, my1 = oh;
      span(mr.x + (sampler.bx0 - sampler.sx) / sampler.sw * mr.width,
           mr.x + (sampler.bx1 - sampler.sx) / sampler.sw * mr.width, mr.x, mr.width, ow, mx0, mx1);
      span(mr.y + (sampler.by0 - sampler.sy) / sampler.sh * mr.height,
           mr.y + (sampler.by1 - sampler.sy) / sampler.sh * mr.height, mr.y, mr.height, oh, my0, my1);
      x0 = std::max(x0, mx0);
      x1 = std::min(x1, mx1);
      y0 = std::max(y0, my0);
      y1 = std::min(y1, my1);
    }
    // A clear pixel around it, as the whole had, for a draw that resamples; and at least a
    // pixel, so that a composite that shows nothing is kept rather than made again.
    x0 = std::clamp(x0 - 1, 0, ow - 1);
    y0 = std::clamp(y0 - 1, 0, oh - 1);
    x1 = std::clamp(x1 + 1, x0 + 1, ow);
    y1 = std::clamp(y1 + 1, y0 + 1, oh);
    PixelBuffer out(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
      Vec2 p{0, mr.y + (y + 0.5f) / oh * mr.height};
      float vy = (p.y - cmin.y) / (cmax.y - cmin.y);
      if (vy < 0 || vy > 1) continue;
      float ty = src ? (uv.y + vy * uv.height) * src->height : 0;
      for (int x = x0; x < x1; ++x) {
        p.x = mr.x + (x + 0.5f) / ow * mr.width;
        float vx = (p.x - cmin.x) / (cmax.x - cmin.x);
        if (vx < 0 || vx > 1) continue;
        float m = sampler.At(p);
        if (m <= 0) continue;
        Rgba32 c = src ? SampleColor(*src, (uv.x + vx * uv.width) * src->width, ty) : Rgba32{255, 255, 255, 255};
        c.a = static_cast<uint8_t>(std::lround(c.a * std::min(1.0f, m)));
        out.At(x - x0, y - y0) = c;
      }
    }
    cache.fullW = ow;
    cache.fullH = oh;
    cache.windowX = x0;
    cache.windowY = y0;
    cache.textureId = textureId;
    cache.textureVersion = textureVersion;
    cache.maskKey = maskKey;
    cache.minX = q(cmin.x);
    cache.minY = q(cmin.y);
    cache.maxX = q(cmax.x);
    cache.maxY = q(cmax.y);
    cache.uv = uv;
    cache.composite = Texture::FromPixels(std::move(out));
    cache.composite->bilinear = texture ? texture->bilinear : true;
    cache.composite->Upload();  // the GPU copy is all that is drawn; no CPU copy is kept
  }
  const Affine& m = maskNode.LocalToWorld();
  Color c = color * tint;
  c.a *= context.alpha;
  // At its own size the composite is drawn pixel for pixel, centred on the mask: no
  // resampling, and the software renderer's fast copy.
  Rect quad = mr;
  const int haveW = cache.fullW, haveH = cache.fullH;
  if (haveW == wantW && haveH == wantH && scale.x != 0 && scale.y != 0) {
    const float w = haveW / (std::fabs(scale.x) * pixels), h = haveH / (std::fabs(scale.y) * pixels);
    quad = Rect{mr.x + (mr.width - w) / 2, mr.y + (mr.height - h) / 2, w, h};
  }
  // The composite is a window of the whole it was composed as.
  if (haveW > 0 && haveH > 0) {
    const float px = quad.width / haveW, py = quad.height / haveH;
    quad = Rect{quad.x + cache.windowX * px, quad.y + cache.windowY * py, cache.composite->Width() * px,
                cache.composite->Height() * py};
  }
  Mesh mesh;
  mesh.AddQuad(quad.Min(), quad.Max(), {0, 0}, {1, 1}, c);
  for (Vertex& v : mesh.vertices) v.position = m.Apply(v.position);
  context.renderer.DrawTriangles(mesh.vertices, mesh.indices, cache.composite.get());
}

}  // namespace Tovrin::Engine
