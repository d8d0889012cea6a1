/*
 * Holds a picture in up to three forms: full CPU pixels, a plane of opacity with one colour, or a
 * GPU texture. ReadBack() tries them in that order, and EditPixels(), EnsureReadable() and
 * MakeReadableCopy() all go through it. Tile() packs the opacity into tiles, which are read
 * through an AlphaView; EditCoverage() unpacks them, and Apply() has to follow to pack them again.
 * EditPixels() and Assign() drop the coverage, which would no longer agree with the new pixels,
 * and raise version_.
 */
#include "platform/engine/Texture.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"

namespace Tovrin::Engine {
namespace {
void Tile(const std::vector<uint8_t>& plane, int width, int height, std::vector<uint32_t>& index,
          std::vector<uint8_t>& data);
uint64_t g_nextTextureId = 1;
}

TexturePtr Texture::Create(int width, int height, Rgba32 fill) {
  return FromPixels(PixelBuffer(std::max(0, width), std::max(0, height), fill));
}

TexturePtr Texture::FromPixels(PixelBuffer pixels) {
  TexturePtr t(new Texture());
  t->id_ = g_nextTextureId++;
  // The size has to be read before the buffer is moved into cpu_.
  t->width_ = pixels.width;
  t->height_ = pixels.height;
  t->cpu_ = std::move(pixels);
  return t;
}

TexturePtr Texture::FromCoverage(int width, int height, std::vector<uint8_t> coverage, Rgba32 color) {
  TexturePtr t(new Texture());
  t->id_ = g_nextTextureId++;
  t->width_ = std::max(0, width);
  t->height_ = std::max(0, height);
  // A short plane is padded with clear bytes and a long one is cut, because Tile() indexes the
  // plane by width and height without checking its length.
  coverage.resize(static_cast<size_t>(t->width_) * t->height_, 0);
  t->coverage_.emplace();
  Tile(coverage, t->width_, t->height_, t->coverageTiles_, *t->coverage_);
  // Only the colour's red, green and blue count: the opacity of each pixel comes from the plane,
  // so the alpha passed in is ignored.
  t->coverageColor_ = {color.r, color.g, color.b, 255};
  return t;
}

Texture::~Texture() = default;

std::optional<PixelBuffer> Texture::ReadBack() const {
  if (cpu_) return cpu_;
  if (coverage_) return PictureFromCoverage();
  if (auto* r = Renderer::Current(); r && gpu_) return r->ReadTexture(*this);
  return std::nullopt;
}

PixelBuffer* Texture::EditPixels() {
  if (released_) return nullptr;
  if (!cpu_) {
    // Must come before the coverage is dropped below, since ReadBack() may have to build the
    // pixels from it.
    cpu_ = ReadBack();
    if (!cpu_) {
      Log::Warning("texture {}: no readable pixels", id_);
      return nullptr;
    }
  }
  coverage_.reset();  // the pixels are about to change
  coverageTiles_.clear();
  ++version_;
  return &*cpu_;
}

bool Texture::EnsureReadable() {
  if (released_) return false;
  if (!cpu_) cpu_ = ReadBack();
  return cpu_.has_value();
}

void Texture::Apply() {
  ++version_;
  // Packs only a plane that EditCoverage() unpacked. If EditPixels() or Assign() has dropped the
  // coverage since, there is nothing to pack and just the flag is cleared.
  if (retile_ && coverage_ && !cpu_) {
    std::vector<uint8_t> plane = std::move(*coverage_);
    Tile(plane, width_, height_, coverageTiles_, *coverage_);
  }
  retile_ = false;
}

void Texture::Upload() {
  if (released_ || !cpu_) return;
  Renderer* r = Renderer::Current();
  if (!r) return;  // nothing to upload to; the CPU copy stays
  // The CPU copy goes only once the upload has succeeded; until then it may be the only form of
  // the picture.
  if (r->UploadTexture(*this)) cpu_.reset();
}

void Texture::Assign(PixelBuffer pixels) {
  if (released_) return;
  width_ = pixels.width;
  height_ = pixels.height;
  cpu_ = std::move(pixels);
  coverage_.reset();
  coverageTiles_.clear();
  gpu_.reset();  // made again, at the new size, when next drawn
  ++version_;
}

TexturePtr Texture::MakeReadableCopy() const {
  if (released_) return nullptr;
  // Reads through ReadBack() rather than EnsureReadable(), so this texture does not gain a CPU
  // copy of its own. The new texture has its own id.
  auto pixels = ReadBack();
  if (!pixels) return nullptr;
  auto copy = FromPixels(std::move(*pixels));
  copy->bilinear = bilinear;
  return copy;
}

AlphaView Texture::CoverageView() const {
  if (!coverage_ || coverage_->empty()) return {};
  AlphaView view{coverage_->data(), 1, width_, height_};
  // Without tiles the view describes a flat plane, one byte a pixel, as it is between
  // EditCoverage() and Apply(). The view only borrows the vectors' memory, so it must not be used
  // after either of them changes.
  if (!coverageTiles_.empty()) {
    view.tiles = coverageTiles_.data();
    view.tilesAcross = (width_ + AlphaView::kTile - 1) / AlphaView::kTile;
  }
  return view;
}

std::optional<PixelBuffer> Texture::PictureFromCoverage() const {
  if (!coverage_) return std::nullopt;
  PixelBuffer picture(width_, height_);
  const AlphaView alpha = CoverageView();
  const Rgba32 c = coverageColor_;
  if (!alpha.Empty())
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) picture.At(x, y) = {c.r, c.g, c.b, alpha.At(x, y)};
  return picture;
}

bool Texture::CopyRowsTopDown(int first, int rows, std::span<Rgba32> out) const {
  const size_t w = static_cast<size_t>(std::max(0, width_));
  // Everything is checked before the first write, so a false return leaves `out` untouched.
  if (first < 0 || rows < 0 || first + rows > height_ || out.size() < w * rows || (!cpu_ && !coverage_)) return false;
  const AlphaView alpha = cpu_ ? AlphaView{} : CoverageView();
  const Rgba32 c = coverageColor_;
  for (int k = 0; k < rows; ++k) {
    // With a height of 10, top-down row 0 is stored row 9, and first = 8 with k = 1 gives stored
    // row 0.
    const int y = height_ - 1 - (first + k);  // stored rows run bottom-up
    Rgba32* row = &out[static_cast<size_t>(k) * w];
    if (cpu_) {
      std::copy_n(&cpu_->pixels[static_cast<size_t>(y) * w], w, row);
      continue;
    }
    if (alpha.Empty()) {
      std::fill_n(row, w, Rgba32{c.r, c.g, c.b, 0});
      continue;
    }
    if (!alpha.tiles) {
      for (size_t x = 0; x < w; ++x) row[x] = {c.r, c.g, c.b, alpha.At(static_cast<int>(x), y)};
      continue;
    }
    // A tile at a time: one of a single value is a run of one pixel.
    constexpr int kTile = AlphaView::kTile;
    // Stored row 37 lies in tile row 37 >> 4 = 2, and is row 37 & 15 = 5 inside that tile, so its
    // bytes start 5 * 16 = 80 into the tile's data.
    const uint32_t* tiles = alpha.tiles + static_cast<size_t>(y >> AlphaView::kTileShift) * alpha.tilesAcross;
    for (int tx = 0; tx < alpha.tilesAcross; ++tx) {
      // The last tile may reach past the picture: at width 20 the second tile starts at 16 and
      // gives only 4 pixels.
      const int x0 = tx * kTile, n = std::min(kTile, width_ - x0);
      const uint32_t t = tiles[tx];
      if (t & AlphaView::kUniformTile) {
        // The cast keeps the low byte, which is the tile's value, and drops the flag in the top
        // bit.
        std::fill_n(row + x0, n, Rgba32{c.r, c.g, c.b, static_cast<uint8_t>(t)});
        continue;
      }
      const uint8_t* src = alpha.first + t + ((y & (kTile - 1)) << AlphaView::kTileShift);
      for (int i = 0; i < n; ++i) row[x0 + i] = {c.r, c.g, c.b, src[i]};
    }
  }
  return true;
}

uint8_t* Texture::EditCoverage() {
  // Refused while a CPU copy exists, because ReadBack() and CopyRowsTopDown() prefer that copy and
  // would not see the change.
  if (released_ || cpu_ || !coverage_ || coverage_->empty()) return nullptr;
  if (!coverageTiles_.empty()) {
    // Unpacked for the edit, packed again by Apply().
    const AlphaView tiled = CoverageView();
    // Filled in full before coverage_ is replaced, since the view being read points into the old
    // tile data. A second call before Apply() finds no tiles and returns the same plane.
    std::vector<uint8_t> plane(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) plane[static_cast<size_t>(y) * width_ + x] = tiled.At(x, y);
    coverage_ = std::move(plane);
    coverageTiles_.clear();
    retile_ = true;
  }
  ++version_;
  return coverage_->data();
}

namespace {
// Packs a plane into tiles: one of a single value keeps only the value, the others their
// 256 bytes (padded clear past the plane's edge).
void Tile(const std::vector<uint8_t>& plane, int width, int height, std::vector<uint32_t>& index,
          std::vector<uint8_t>& data) {
  constexpr int kTile = AlphaView::kTile;
  // Rounds up so that partial tiles at the edges get an entry: 20 x 10 pixels make 2 tiles across
  // and 1 up.
  const int across = (width + kTile - 1) / kTile, up = (height + kTile - 1) / kTile;
  index.assign(static_cast<size_t>(across) * up, 0);
  data.clear();
  for (int ty = 0; ty < up; ++ty)
    for (int tx = 0; tx < across; ++tx) {
      const int x0 = tx * kTile, y0 = ty * kTile;
      const int x1 = std::min(width, x0 + kTile), y1 = std::min(height, y0 + kTile);
      // A tile counts as uniform when all its pixels inside the plane equal its first one; the
      // padding past the edge is not compared.
      const uint8_t v = plane[static_cast<size_t>(y0) * width + x0];
      bool uniform = true;
      for (int y = y0; y < y1 && uniform; ++y)
        for (int x = x0; x < x1 && uniform; ++x) uniform = plane[static_cast<size_t>(y) * width + x] == v;
      uint32_t& entry = index[static_cast<size_t>(ty) * across + tx];
      if (uniform) {
        entry = AlphaView::kUniformTile | v;
        continue;
      }
      // An entry without the flag is the offset of the tile's bytes, so the first stored tile has
      // 0, the next 256. It is taken before the resize that makes room for them.
      entry = static_cast<uint32_t>(data.size());
      data.resize(data.size() + kTile * kTile, 0);
      // Each row is copied to a fixed step of 16 bytes, even in a narrower edge tile, because
      // AlphaView::At() finds rows by that step.
      for (int y = y0; y < y1; ++y)
        std::copy(&plane[static_cast<size_t>(y) * width + x0], &plane[static_cast<size_t>(y) * width + x0] + (x1 - x0),
                  &data[entry + static_cast<size_t>(y - y0) * kTile]);
    }
  // CoverageView(), EditCoverage() and ReadAlpha() take an empty vector to mean no coverage, so
  // one unused byte keeps a wholly uniform picture from being lost.
  if (data.empty()) data.push_back(0);  // every tile of one value: the plane is still there
  data.shrink_to_fit();
}
}  // namespace

bool Texture::KeepCoverageOnly() {
  if (released_ || !cpu_) return false;
  std::vector<uint8_t> alpha(cpu_->pixels.size());
  for (size_t i = 0; i < alpha.size(); ++i) {
    const Rgba32& p = cpu_->pixels[i];
    // The colour matters only where something shows: (0, 0, 0, 0) passes, while (254, 255, 255, 1)
    // fails. No member is written before this loop ends, so a refusal changes nothing.
    if (p.a > 0 && (p.r != 255 || p.g != 255 || p.b != 255)) return false;
    alpha[i] = p.a;
  }
  // Clear pixels read back as clear white: the same when drawn or sampled.
  std::vector<uint8_t> tiles;
  Tile(alpha, width_, height_, coverageTiles_, tiles);
  coverage_ = std::move(tiles);
  coverageColor_ = {255, 255, 255, 255};
  cpu_.reset();
  return true;
}

AlphaView Texture::ReadAlpha() {
  if (coverage_ && !coverage_->empty()) return CoverageView();
  if (!EnsureReadable() || cpu_->Empty()) return {};
  const auto* bytes = reinterpret_cast<const uint8_t*>(cpu_->pixels.data());
  // The view starts at the first pixel's alpha byte and steps a whole Rgba32 at a time, so the
  // opacity is read in place without a copy.
  return {bytes + offsetof(Rgba32, a), static_cast<int>(sizeof(Rgba32)), width_, height_};
}

void Texture::Release() {
  released_ = true;
  cpu_.reset();
  coverage_.reset();
  coverageTiles_.clear();
  gpu_.reset();
  // The zero size makes CopyRowsTopDown() and views refuse or come out empty, and the raised
  // version tells holders that compare it that the picture changed.
  width_ = height_ = 0;
  ++version_;
}

}  // namespace Tovrin::Engine
