// SDL_Renderer binding of the engine's renderer.
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_set>


namespace Tovrin::Engine {

class SdlRenderer;

// The GPU side of a texture. It belongs to the renderer that made it: when that renderer goes,
// it destroys every texture it still has and leaves their holders with nothing to draw.
// A region of a picture made once at the size and tint it is drawn at, for the software
// renderer, whose tinted or scaled copies are many times slower than plain ones.
struct TintedCopy {
  SDL_Rect src{};
  int w = 0, h = 0;
  SDL_Color tint{};
  SDL_Texture* texture = nullptr;  // made once it is asked for on two drawn frames in a row
  uint64_t lastFrame = 0;
};

struct GpuTexture {
  SDL_Texture* texture = nullptr;
  SdlRenderer* owner = nullptr;
  bool opaque = false;  // every pixel fully opaque: drawn without blending
  std::vector<TintedCopy> tinted;
  ~GpuTexture();
};

void GpuTextureDeleter::operator()(GpuTexture* t) const { delete t; }

namespace {
Renderer* g_current = nullptr;  // the live engine's renderer (process-wide engine service)

struct SdlDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

SDL_Color ToSdl(const Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

bool Same(float a, float b) { return std::fabs(a - b) < 1e-3f; }

int SoftwareDriverIndex() {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) return i;
  }
  return -1;
}
bool Whole(float v) { return Same(v, std::round(v)); }

void FlipRows(PixelBuffer& px);
}  // namespace

class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(int w, int h) : width_(w), height_(h) {}
  ~SdlRenderer() override {
    for (GpuTexture* t : live_) {
      DropTinted(*t);
      if (t->texture) SDL_DestroyTexture(t->texture);
      t->texture = nullptr;
      t->owner = nullptr;
    }
    live_.clear();
    renderer_.reset();
    surface_.reset();
    window_.reset();
  }

  void Forget(GpuTexture* t) {
    DropTinted(*t);
    live_.erase(t);
  }

  bool InitHeadless() {
    // ARGB: SDL's software renderer has fast blends and tinted copies for it, none for ABGR
    // (a blended fill there decodes and encodes every pixel through the format's masks).
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) return Fail("surface");
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) return Fail("software renderer");
    textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    UpdateFrameBox();
    return true;
  }

  bool InitWindowed(const WindowOptions& options) {
    int winH = options.windowHeight;
    if (winH <= 0) {
      SDL_Rect usable{0, 0, 1280, 900};
      SDL_GetDisplayUsableBounds(0, &usable);
      winH = std::min(usable.h - 60, height_);
    }
    int winW = std::max(1, static_cast<int>(std::lround(static_cast<double>(winH) * width_ / height_)));
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) return Fail("window");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A software window draws into the window's own surface, not into a GL texture behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Vsync where the driver offers it; the loop still caps the rate where it does not.
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    auto gpu = [&] {
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, accelerated | SDL_RENDERER_PRESENTVSYNC));
      if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, accelerated));
    };
    auto software = [&] {
      renderer_.reset(
          SDL_CreateRenderer(window_.get(), SoftwareDriverIndex(), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    };
    const bool wantSoftware = options.drawing == WindowDrawing::Software;
    wantSoftware ? software() : gpu();
    if (!renderer_) {
      Log::Warning("renderer: cannot draw the window with {} ({}); trying {}", wantSoftware ? "SDL's software renderer" : "the GPU",
                SDL_GetError(), wantSoftware ? "the GPU" : "SDL's software renderer");
      wantSoftware ? gpu() : software();
    }
    if (!renderer_) return Fail("renderer");
    windowSurface_ = IsSoftware();
    // The window's surface is XRGB: ARGB pictures blend into it on SDL's fast paths.
    if (windowSurface_) textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    UpdateFrameBox();
    return true;
  }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool HasWindow() const override { return window_ != nullptr; }
  float PixelScale() const override { return scale_; }
  bool PrefersWholePixels() const override { return IsSoftware(); }
  // The headless surface and a software window's surface keep what was drawn into them.
  bool KeepsFrame() const override { return !window_ || windowSurface_; }
  bool IsSoftware() const {
    if (!softwareKnown_) {
      SDL_RendererInfo info{};
      software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
      softwareKnown_ = true;
    }
    return software_;
  }

  std::string Name() const override {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return "unknown";
    std::string name = info.name;
    if (windowSurface_) name += " (window surface)";
    else if (window_) name += (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : " without vsync";
    return name;
  }

  void BeginFrame(Color clear) override {
    NextFrame();
    presentWhole_ = true;
    region_.reset();
    UpdateFrameBox();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_Color c = ToSdl(clear);
    int ow = 0, oh = 0;
    if (window_) SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    if (window_ && (frameBox_.x > 0 || frameBox_.y > 0 || frameBox_.w < ow || frameBox_.h < oh)) {
      // Bars around the device's frame where the window's shape differs.
      SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
      SDL_RenderClear(renderer_.get());
      SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(renderer_.get(), &frameBox_);
    } else {
      SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
      SDL_RenderClear(renderer_.get());
    }
    ApplyClip();
  }

  Rect BeginRegion(Color clear, const Rect& world) override {
    if (!regionsOpen_) NextFrame();
    regionsOpen_ = true;
    clips_.clear();
    // The region's pixels: every pixel the world rectangle touches.
    const SDL_FPoint a = ToOutput({world.x, world.y + world.height}), b = ToOutput({world.x + world.width, world.y});
    const int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    const int x1 = static_cast<int>(std::ceil(b.x)), y1 = static_cast<int>(std::ceil(b.y));
    SDL_Rect box{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!SDL_IntersectRect(&box, &frameBox_, &box)) box = SDL_Rect{-10, -10, 0, 0};
    region_ = box.w > 0 ? box : SDL_Rect{-10, -10, 1, 1};  // nothing visible
    if (box.w > 0) regions_.push_back(box);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    ApplyClip();
    if (box.w > 0) {
      const SDL_Color c = ToSdl(clear);
      SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(renderer_.get(), &box);
      SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    }
    const float s = scale_ > 0 ? scale_ : 1;
    return Rect{(box.x - offsetX_) / s, height_ - (box.y + box.h - offsetY_) / s, box.w / s, box.h / s};
  }

  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) override {
    if (vertices.empty()) return;
    SDL_Texture* sdlTexture = nullptr;
    GpuTexture* gpu = nullptr;
    bool opaque = true;
    if (texture) {
      if (texture->IsEmpty()) return;  // a released picture draws nothing
      if (!EnsureGpu(*texture)) return;
      gpu = texture->Gpu();
      sdlTexture = gpu->texture;
      opaque = gpu->opaque;
    }
    bool invisible = true;
    for (const Vertex& v : vertices) {
      opaque = opaque && v.color.a >= 1.0f;
      invisible = invisible && ToSdl(v.color).a == 0;
    }
    // A touch area (a clear rectangle over a whole tile) blends to what is already there.
    if (invisible) return;
    if (DrawAxisAlignedQuad(vertices, indices, texture, opaque)) return;
    if (IsSoftware() && IsQuadList(vertices, indices)) {
      // A nine-slice or any other row of quads: each upright one is copied, not filled as
      // triangles (a placeholder tile's 474-pixel rounded square cost 8 ms as triangles).
      static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
      for (size_t q = 0; q < vertices.size(); q += 4) {
        const std::span<const Vertex> quad = vertices.subspan(q, 4);
        if (!DrawAxisAlignedQuad(quad, kQuad, texture, opaque)) DrawGeneral(quad, kQuad, sdlTexture, opaque);
      }
      return;
    }
    DrawGeneral(vertices, indices, sdlTexture, opaque);
  }

  // Quads as Mesh::AddQuad makes them, one after another.
  static bool IsQuadList(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.size() < 8 || vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) return false;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (size_t i = 0; i < indices.size(); ++i)
      if (indices[i] != static_cast<int>(i / 6 * 4) + kQuad[i % 6]) return false;
    return true;
  }

  void DrawGeneral(std::span<const Vertex> vertices, std::span<const int> indices, SDL_Texture* sdlTexture, bool opaque) {
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      const Vertex& v = vertices[i];
      scratch_[i].position = ToOutput(v.position);
      scratch_[i].color = ToSdl(v.color);
      scratch_[i].tex_coord = SDL_FPoint{v.uv.x, 1.0f - v.uv.y};  // GPU rows run top-down
    }
    SetBlend(sdlTexture, opaque);
    if (IsSoftware()) {
      // One triangle a call: SDL's software path pairs consecutive triangles into rectangles
      // to copy, and gets some mirrored pairs wrong (half of one is left out).
      std::span<const int> order = SplitForSoftwareFill(indices, sdlTexture);
      std::vector<int> all;
      if (order.empty()) {
        all.resize(scratch_.size());
        for (size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
        order = all;
      }
      for (size_t k = 0; k + 2 < order.size(); k += 3)
        SDL_RenderGeometry(renderer_.get(), sdlTexture, scratch_.data(), static_cast<int>(scratch_.size()), &order[k], 3);
    } else {
      SDL_RenderGeometry(renderer_.get(), sdlTexture, scratch_.data(), static_cast<int>(scratch_.size()),
                         indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    }
    SetBlend(sdlTexture, false);
  }

  // SDL's software triangle fill interpolates in 32-bit integers: twice a triangle's area in
  // half pixels times a texel coordinate (or a colour channel) must stay below 2^31, or the
  // texel it reads lands anywhere, inside the picture or past its end. A triangle of 900
  // pixels a side with a 900-texel picture is already beyond it. Triangles too large are cut
  // at their edges' midpoints into four, every triangle of the draw alike, so the cut edges
  // of neighbours still meet.
  std::span<const int> SplitForSoftwareFill(std::span<const int> indices, SDL_Texture* texture) {
    int tw = 0, th = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const double reach = std::max({tw, th, 256});
    constexpr double kLimit = 1u << 30;  // half of what overflows, for rounding on the way
    const size_t count = indices.empty() ? scratch_.size() : indices.size();
    auto index = [&](size_t k) { return indices.empty() ? static_cast<int>(k) : indices[k]; };
    double largest = 0;
    for (size_t k = 0; k + 2 < count; k += 3) {
      const SDL_FPoint &a = scratch_[index(k)].position, &b = scratch_[index(k + 1)].position,
                       &c = scratch_[index(k + 2)].position;
      const double w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
      const double h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
      largest = std::max(largest, 4 * w * h * reach);
    }
    if (largest < kLimit) return indices;
    split_.clear();
    for (size_t k = 0; k + 2 < count; k += 3) {
      split_.push_back(index(k));
      split_.push_back(index(k + 1));
      split_.push_back(index(k + 2));
    }
    // Each cut quarters every triangle's bounding box.
    for (; largest >= kLimit; largest /= 4) {
      std::vector<int> next;
      next.reserve(split_.size() * 4);
      for (size_t k = 0; k + 2 < split_.size(); k += 3) {
        const int a = split_[k], b = split_[k + 1], c = split_[k + 2];
        const int ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
        for (int t : {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca}) next.push_back(t);
      }
      split_.swap(next);
    }
    return split_;
  }

  int Midpoint(int a, int b) {
    const SDL_Vertex p = scratch_[a], q = scratch_[b];
    auto mid = [](float x, float y) { return (x + y) / 2; };
    auto mid8 = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    scratch_.push_back(SDL_Vertex{{mid(p.position.x, q.position.x), mid(p.position.y, q.position.y)},
                                  {mid8(p.color.r, q.color.r), mid8(p.color.g, q.color.g), mid8(p.color.b, q.color.b),
                                   mid8(p.color.a, q.color.a)},
                                  {mid(p.tex_coord.x, q.tex_coord.x), mid(p.tex_coord.y, q.tex_coord.y)}});
    return static_cast<int>(scratch_.size()) - 1;
  }

  // Most of what a UI draws is upright quads: the renderer's fill and blit are far faster
  // than general triangles, above all in software.
  bool DrawAxisAlignedQuad(std::span<const Vertex> v, std::span<const int> idx, Texture* picture, bool opaque) {
    GpuTexture* gpu = picture ? picture->Gpu() : nullptr;
    SDL_Texture* texture = gpu ? gpu->texture : nullptr;
    if (v.size() != 4 || idx.size() != 6) return false;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
      if (idx[i] != kQuad[i]) return false;
    // Corners: bottom-left, top-left, top-right, bottom-right (as Mesh::AddQuad makes them).
    const Vertex &bl = v[0], &tl = v[1], &tr = v[2], &br = v[3];
    if (!Same(bl.position.x, tl.position.x) || !Same(tr.position.x, br.position.x) ||
        !Same(bl.position.y, br.position.y) || !Same(tl.position.y, tr.position.y))
      return false;
    if (!(bl.color == tl.color && bl.color == tr.color && bl.color == br.color)) return false;
    if (!Same(bl.uv.x, tl.uv.x) || !Same(tr.uv.x, br.uv.x) || !Same(bl.uv.y, br.uv.y) || !Same(tl.uv.y, tr.uv.y))
      return false;
    float x0 = bl.position.x, x1 = tr.position.x, y0 = bl.position.y, y1 = tr.position.y;
    if (x1 < x0 || y1 < y0) return false;  // mirrored: leave it to the general path
    SDL_FPoint topLeft = ToOutput({x0, y1});
    SDL_FRect dst{topLeft.x, topLeft.y, (x1 - x0) * scale_, (y1 - y0) * scale_};
    SDL_Color c = ToSdl(bl.color);
    if (!texture) {
      SDL_SetRenderDrawBlendMode(renderer_.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_.get(), &dst);
      SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
      return true;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = bl.uv.x, u1 = tr.uv.x, v0 = bl.uv.y, v1 = tr.uv.y;
    if (u1 < u0 || v1 < v0) return false;
    // Whole-pixel source rectangles only: the blit cannot sample between texels.
    float sx = u0 * tw, sy = (1 - v1) * th, sw = (u1 - u0) * tw, sh = (v1 - v0) * th;
    if (!Whole(sx) || !Whole(sy) || !Whole(sw) || !Whole(sh)) return false;
    SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)), static_cast<int>(std::lround(sw)),
                 static_cast<int>(std::lround(sh))};
    if (src.w <= 0 || src.h <= 0) return true;
    if (IsSoftware()) {
      SDL_Rect whole{};
      if (!Snap(dst, whole)) return true;
      if (const std::optional<SDL_Color> fill = UniformRegion(*picture, src, c)) {
        // A nine-slice's middle is a couple of texels of one colour stretched: a fill.
        SDL_Rect cut = whole;
        if (SDL_IntersectRect(&cut, &visible_, &cut)) {
          SDL_SetRenderDrawBlendMode(renderer_.get(), fill->a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          SDL_SetRenderDrawColor(renderer_.get(), fill->r, fill->g, fill->b, fill->a);
          SDL_RenderFillRect(renderer_.get(), &cut);
          SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
        }
        return true;
      }
      // Cut by the clip (or by a mended region), a scaled copy would take another texel at
      // the cut than the uncut copy does: cut ones are scaled at their whole size first.
      const SDL_Rect& v = visible_;
      const bool cut = SDL_HasIntersection(&whole, &v) &&
                       (whole.x < v.x || whole.y < v.y || whole.x + whole.w > v.x + v.w || whole.y + whole.h > v.y + v.h);
      if (SDL_Texture* copy = Tinted(*gpu, src, whole, c, cut)) {  // it holds the tint and blends as it must
        texture = copy;
        src = SDL_Rect{0, 0, whole.w, whole.h};
      }
      if (!Cut(whole, src)) return true;
      dst = SDL_FRect{static_cast<float>(whole.x), static_cast<float>(whole.y), static_cast<float>(whole.w),
                      static_cast<float>(whole.h)};
      if (texture != gpu->texture) {
        SDL_RenderCopyF(renderer_.get(), texture, &src, &dst);
        return true;
      }
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SetBlend(texture, opaque);
    // A plain copy: a flipped one takes a much slower path in the software renderer.
    SDL_RenderCopyF(renderer_.get(), texture, &src, &dst);
    SetBlend(texture, false);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
  }

  // The colour a small region of a picture shows everywhere, times `tint`, or nullopt when its
  // texels differ (or the picture keeps no CPU side to look at).
  static std::optional<SDL_Color> UniformRegion(const Texture& picture, const SDL_Rect& src, SDL_Color tint) {
    constexpr int kMostTexels = 4096;
    if (src.w * src.h > 64 || picture.Width() * src.h > kMostTexels) return std::nullopt;
    if (!picture.IsReadable() && !picture.HasCoverageOnly()) return std::nullopt;
    std::array<Tovrin::Rgba32, kMostTexels> rows;
    if (!picture.CopyRowsTopDown(src.y, src.h, std::span(rows.data(), static_cast<size_t>(picture.Width()) * src.h)))
      return std::nullopt;
    const Tovrin::Rgba32 first = rows[src.x];
    for (int y = 0; y < src.h; ++y)
      for (int x = src.x; x < src.x + src.w; ++x) {
        const Tovrin::Rgba32& p = rows[static_cast<size_t>(y) * picture.Width() + x];
        if (p.r != first.r || p.g != first.g || p.b != first.b || p.a != first.a) return std::nullopt;
      }
    auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    return SDL_Color{times(first.r, tint.r), times(first.g, tint.g), times(first.b, tint.b), times(first.a, tint.a)};
  }

  // The software copy takes whole pixels, cutting each edge on its own, and scales a copy that
  // crosses the surface's edge through a temporary picture of its whole size. So the edges are
  // snapped to whole pixels here (neighbours that share an edge still meet) and the copy is cut
  // to what is visible, its source with it. False: nothing of it is visible.
  static bool Snap(const SDL_FRect& dst, SDL_Rect& whole) {
    const double x0 = std::round(dst.x), x1 = std::round(dst.x + dst.w);
    const double y0 = std::round(dst.y), y1 = std::round(dst.y + dst.h);
    if (x1 <= x0 || y1 <= y0 || std::fabs(x0) > 1e8 || std::fabs(y0) > 1e8 || x1 - x0 > 1e8 || y1 - y0 > 1e8) return false;
    whole = SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    return true;
  }
  bool Cut(SDL_Rect& dst, SDL_Rect& src) const {
    double x0 = dst.x, x1 = static_cast<double>(dst.x) + dst.w, y0 = dst.y, y1 = static_cast<double>(dst.y) + dst.h;
    const SDL_Rect& v = visible_;
    if (!CutAxis(x0, x1, src.x, src.w, v.x, v.x + v.w) || !CutAxis(y0, y1, src.y, src.h, v.y, v.y + v.h)) return false;
    dst = SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    return true;
  }

  // The copy of a region at its drawn size and tint, or nullptr to draw the picture itself: a
  // plain copy needs none, and a tint or size that changes every frame (a fade, a growing
  // piece) is not worth one, unless the copy is to be cut.
  SDL_Texture* Tinted(GpuTexture& gpu, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint, bool cut) {
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (plain && src.w == dst.w && src.h == dst.h) return nullptr;
    auto same = [&](const TintedCopy& t) {
      return t.w == dst.w && t.h == dst.h && SDL_RectEquals(&t.src, &src) && t.tint.r == tint.r && t.tint.g == tint.g &&
             t.tint.b == tint.b && t.tint.a == tint.a;
    };
    auto it = std::find_if(gpu.tinted.begin(), gpu.tinted.end(), same);
    if (it == gpu.tinted.end()) {
      if (gpu.tinted.size() >= kTintedPerPicture) {
        auto oldest = std::min_element(gpu.tinted.begin(), gpu.tinted.end(),
                                       [](const TintedCopy& a, const TintedCopy& b) { return a.lastFrame < b.lastFrame; });
        Drop(*oldest);
        gpu.tinted.erase(oldest);
      }
      gpu.tinted.push_back(TintedCopy{src, dst.w, dst.h, tint, nullptr, frame_});
      if (!cut) return nullptr;
      it = std::prev(gpu.tinted.end());
    }
    const bool steady = cut || it->lastFrame + 1 == frame_ || it->lastFrame == frame_;
    it->lastFrame = frame_;
    if (it->texture || !steady) return it->texture;
    const size_t bytes = static_cast<size_t>(dst.w) * dst.h * 4;
    if (tintedBytes_ + bytes > kTintedBudget) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_.get(), textureFormat_, SDL_TEXTUREACCESS_TARGET, dst.w, dst.h);
    if (!made) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), made);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_.get());
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(gpu.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(gpu.texture, tint.a);
    const SDL_Rect all{0, 0, dst.w, dst.h};
    SDL_RenderCopy(renderer_.get(), gpu.texture, &src, &all);
    SDL_SetTextureColorMod(gpu.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu.texture, 255);
    SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_.get(), previous);
    ApplyClip();
    SDL_SetTextureBlendMode(made, gpu.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    it->texture = made;
    tintedBytes_ += bytes;
    return made;
  }
  void Drop(TintedCopy& t) {
    if (!t.texture) return;
    SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    tintedBytes_ -= static_cast<size_t>(t.w) * t.h * 4;
  }
  void DropTinted(GpuTexture& gpu) {
    for (TintedCopy& t : gpu.tinted) Drop(t);
    gpu.tinted.clear();
  }
  // Copies not drawn for a while go.
  void SweepTinted() {
    for (GpuTexture* gpu : live_)
      std::erase_if(gpu->tinted, [&](TintedCopy& t) {
        if (t.lastFrame + kTintedKeepFrames >= frame_) return false;
        Drop(t);
        return true;
      });
  }

  // One axis of the cut: [d0, d1) in pixels shows texels [s0, s0 + sw); visible is [v0, v1).
  static bool CutAxis(double& d0, double& d1, int& s0, int& sw, int v0, int v1) {
    if (v1 <= v0 || d1 <= v0 || d0 >= v1) return false;
    if (d0 >= v0 && d1 <= v1) return true;
    const double perPixel = sw / (d1 - d0);
    const double a = std::max<double>(d0, v0), b = std::min<double>(d1, v1);
    int n0 = static_cast<int>(std::lround(s0 + (a - d0) * perPixel));
    int n1 = static_cast<int>(std::lround(s0 + (b - d0) * perPixel));
    n1 = std::clamp(n1, std::min(n0 + 1, s0 + sw), s0 + sw);
    n0 = std::clamp(n0, s0, n1 - 1);
    d0 = a;
    d1 = b;
    s0 = n0;
    sw = n1 - n0;
    return true;
  }

  void PushClip(const Rect& world) override {
    Rect r = clips_.empty() ? world : Rect::Intersect(clips_.back(), world);
    clips_.push_back(r);
    ApplyClip();
  }

  void PopClip() override {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
  }

  std::optional<Rect> CurrentClip() const override {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
  }

  void Present() override {
    if (windowSurface_) {
      // The software renderer's own present sends the whole surface: send only what changed.
      SDL_RenderFlush(renderer_.get());
      if (presentWhole_) SDL_UpdateWindowSurface(window_.get());
      else if (!regions_.empty()) SDL_UpdateWindowSurfaceRects(window_.get(), regions_.data(), static_cast<int>(regions_.size()));
    } else if (window_) {
      SDL_RenderPresent(renderer_.get());
    }
    presentWhole_ = false;
    regionsOpen_ = false;
    regions_.clear();
  }

  std::optional<PixelBuffer> ReadFrame() override {
    const SDL_Rect box = frameBox_;
    std::vector<Uint32> rows(static_cast<size_t>(box.w) * box.h);
    if (box.w <= 0 || box.h <= 0 ||
        SDL_RenderReadPixels(renderer_.get(), &box, SDL_PIXELFORMAT_ABGR8888, rows.data(), box.w * 4) != 0) {
      Log::Error("screenshot: cannot read the frame: {}", SDL_GetError());
      return std::nullopt;
    }
    PixelBuffer out(box.w, box.h);
    for (int y = 0; y < box.h; ++y)
      std::memcpy(static_cast<void*>(&out.At(0, box.h - 1 - y)), &rows[static_cast<size_t>(y) * box.w],
                  static_cast<size_t>(box.w) * 4);
    return out;
  }

  std::optional<PixelBuffer> ReadTexture(const Texture& texture) override {
    if (texture.IsEmpty() || !texture.Gpu() || texture.Gpu()->owner != this) return std::nullopt;
    int w = texture.Width(), h = texture.Height();
    SdlPtr<SDL_Texture> tmp(SDL_CreateTexture(renderer_.get(), textureFormat_, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!tmp) return std::nullopt;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), tmp.get());
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer_.get());
    SDL_Texture* src = texture.Gpu()->texture;
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(src, &mode);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_.get(), src, nullptr, nullptr);
    SDL_SetTextureBlendMode(src, mode);
    PixelBuffer out(w, h);
    int rc = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ABGR8888, static_cast<void*>(out.pixels.data()), w * 4);
    SDL_SetRenderTarget(renderer_.get(), previous);
    ApplyClip();
    if (rc != 0) return std::nullopt;
    FlipRows(out);  // GPU rows run top-down
    return out;
  }

  bool UploadTexture(Texture& texture) override { return EnsureGpu(texture); }

  std::optional<Vec2> WindowToWorld(float wx, float wy) const override {
    if (!window_) return Vec2{wx, static_cast<float>(height_) - wy};
    // Window events are in window points; the frame box is in output pixels.
    float points = OutputScale();
    float dx = (wx * points - offsetX_) / scale_;
    float dy = (wy * points - offsetY_) / scale_;
    if (dx < 0 || dy < 0 || dx > width_ || dy > height_) return std::nullopt;
    return Vec2{dx, static_cast<float>(height_) - dy};
  }

  Vec2 WorldToWindow(Vec2 world) const override {
    if (!window_) return {world.x, static_cast<float>(height_) - world.y};
    SDL_FPoint p = ToOutput(world);
    float points = OutputScale();
    return {p.x / points, p.y / points};
  }

 private:
  bool Fail(const char* what) {
    Log::Error("renderer: cannot create the {}: {}", what, SDL_GetError());
    return false;
  }

  float OutputScale() const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    return ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
  }

  // The device's frame in output pixels: the whole surface headless; scaled to fit the window
  // and centred on whole pixels there.
  void UpdateFrameBox() {
    if (!window_) {
      scale_ = 1;
      offsetX_ = offsetY_ = 0;
      frameBox_ = SDL_Rect{0, 0, width_, height_};
      return;
    }
    int ow = width_, oh = height_;
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    scale_ = std::min(static_cast<float>(ow) / width_, static_cast<float>(oh) / height_);
    if (!(scale_ > 0)) scale_ = 1;
    int w = static_cast<int>(std::lround(width_ * scale_)), h = static_cast<int>(std::lround(height_ * scale_));
    offsetX_ = static_cast<float>((ow - w) / 2);
    offsetY_ = static_cast<float>((oh - h) / 2);
    frameBox_ = SDL_Rect{(ow - w) / 2, (oh - h) / 2, w, h};
  }

  SDL_FPoint ToOutput(Vec2 world) const {
    return SDL_FPoint{offsetX_ + world.x * scale_, offsetY_ + (height_ - world.y) * scale_};
  }

  void SetBlend(SDL_Texture* texture, bool opaque) {
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    else SDL_SetRenderDrawBlendMode(renderer_.get(), mode);
  }

  // A frame's tinted copies count the frames they are drawn on.
  void NextFrame() {
    if (++frame_ % kTintedKeepFrames == 0) SweepTinted();
  }

  void ApplyClip() {
    const SDL_Rect whole = region_ ? *region_ : window_ ? frameBox_ : SDL_Rect{0, 0, width_, height_};
    if (clips_.empty()) {
      SDL_RenderSetClipRect(renderer_.get(), window_ || region_ ? &whole : nullptr);
      visible_ = whole;
      return;
    }
    const Rect& r = clips_.back();
    SDL_FPoint a = ToOutput({r.x, r.y + r.height}), b = ToOutput({r.x + r.width, r.y});
    int x0 = static_cast<int>(std::floor(a.x + 1e-3f)), x1 = static_cast<int>(std::ceil(b.x - 1e-3f));
    int y0 = static_cast<int>(std::floor(a.y + 1e-3f)), y1 = static_cast<int>(std::ceil(b.y - 1e-3f));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!SDL_IntersectRect(&clip, &whole, &clip)) clip = SDL_Rect{-10, -10, 1, 1};  // nothing visible
    visible_ = clip;
    SDL_RenderSetClipRect(renderer_.get(), &clip);
  }

  bool EnsureGpu(Texture& texture) {
    if (texture.Gpu() && texture.Gpu()->owner != this) {
      // Made by a renderer that is gone (or another one): its GPU side is of no use here.
      texture.SetGpu(nullptr);
    }
    if (texture.Gpu() && texture.GpuVersion() == texture.Version()) return true;
    if (!texture.IsReadable() && !texture.HasCoverageOnly()) return texture.Gpu() != nullptr;
    const int width = texture.Width(), height = texture.Height();
    if (!texture.Gpu()) {
      auto gpu = std::unique_ptr<GpuTexture, GpuTextureDeleter>(new GpuTexture);
      gpu->texture = SDL_CreateTexture(renderer_.get(), textureFormat_, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
      if (!gpu->texture) {
        Log::Error("texture: cannot create {}x{}: {}", width, height, SDL_GetError());
        return false;
      }
      gpu->owner = this;
      live_.insert(gpu.get());
      SDL_SetTextureBlendMode(gpu->texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(gpu->texture, texture.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      texture.SetGpu(std::move(gpu));
    }
    // GPU textures hold rows top-down, like the frame, so that upright copies need no flip. A
    // band of rows at a time: a board-sized picture needs no board-sized scratch.
    DropTinted(*texture.Gpu());
    const int band = std::clamp(kUploadScratchPixels / std::max(1, width), 1, std::max(1, height));
    uploadScratch_.resize(static_cast<size_t>(width) * band);
    bool opaque = true;
    for (int first = 0; first < height; first += band) {
      const int rows = std::min(band, height - first);
      const std::span<Tovrin::Rgba32> part(uploadScratch_.data(), static_cast<size_t>(width) * rows);
      texture.CopyRowsTopDown(first, rows, part);
      if (textureFormat_ == SDL_PIXELFORMAT_ARGB8888)
        for (Tovrin::Rgba32& p : part) std::swap(p.r, p.b);  // bytes B, G, R, A
      const SDL_Rect rect{0, first, width, rows};
      SDL_UpdateTexture(texture.Gpu()->texture, &rect, part.data(), width * 4);
      opaque = opaque && std::all_of(part.begin(), part.end(), [](const Tovrin::Rgba32& p) { return p.a == 255; });
    }
    texture.Gpu()->opaque = opaque;
    texture.MarkUploaded(texture.Version());
    return true;
  }

  int width_, height_;
  float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
  SDL_Rect frameBox_{0, 0, 0, 0};
  SDL_Rect visible_{0, 0, 0, 0};  // the clip in output pixels, within the frame
  uint64_t frame_ = 0;            // frames begun
  size_t tintedBytes_ = 0;
  static constexpr size_t kTintedPerPicture = 12;  // a nine-slice's pieces, and room to change size
  static constexpr size_t kTintedBudget = 24u << 20;
  static constexpr uint64_t kTintedKeepFrames = 120;
  static constexpr int kUploadScratchPixels = 256 * 256;
  SdlPtr<SDL_Window> window_;
  SdlPtr<SDL_Surface> surface_;
  SdlPtr<SDL_Renderer> renderer_;
  std::unordered_set<GpuTexture*> live_;
  std::vector<Rect> clips_;
  std::vector<SDL_Vertex> scratch_;
  std::vector<int> split_;
  std::vector<Tovrin::Rgba32> uploadScratch_;
  mutable bool softwareKnown_ = false, software_ = false;
  bool windowSurface_ = false;  // a software renderer on the window's own surface
  Uint32 textureFormat_ = SDL_PIXELFORMAT_ABGR8888;  // of every texture made: the Rgba32 bytes unless software
  std::optional<SDL_Rect> region_;  // the region being mended: draws keep inside it
  std::vector<SDL_Rect> regions_;   // mended since the last present
  bool regionsOpen_ = false, presentWhole_ = true;
};

GpuTexture::~GpuTexture() {
  if (owner) owner->Forget(this);
  if (texture) SDL_DestroyTexture(texture);
}

namespace {
void FlipRows(PixelBuffer& px) {
  for (int y = 0; y < px.height / 2; ++y)
    std::swap_ranges(&px.At(0, y), &px.At(0, y) + px.width, &px.At(0, px.height - 1 - y));
}
}  // namespace

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
  auto r = std::make_unique<SdlRenderer>(width, height);
  if (!r->InitHeadless()) return nullptr;
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(int width, int height, const WindowOptions& options) {
  auto r = std::make_unique<SdlRenderer>(width, height);
  if (!r->InitWindowed(options)) return nullptr;
  return r;
}

Renderer* Renderer::Current() { return g_current; }
void Renderer::SetCurrent(Renderer* renderer) { g_current = renderer; }

bool WritePng(const PixelBuffer& picture, const std::filesystem::path& path) {
  if (picture.Empty()) return false;
  SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ABGR8888));
  if (!s) return false;
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch, &picture.At(0, picture.height - 1 - y),
                static_cast<size_t>(picture.width) * 4);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (IMG_SavePNG(s.get(), path.string().c_str()) != 0) {
    Log::Error("cannot write PNG '{}': {}", path.string(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace Tovrin::Engine
