#pragma once
// A picture the engine can draw: a GPU texture with an optional CPU copy.
// Handles are shared pointers; Release() empties the one texture object, so every holder
// is left with an empty picture that draws nothing (never a dangling handle).
#include "platform/engine/Pixels.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Tovrin::Engine {

struct GpuTexture;
struct GpuTextureDeleter { void operator()(GpuTexture* t) const; };

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A picture's opacity as stored: one byte every `stride` bytes, rows bottom-up; or, for a
// plane kept in tiles, a tile index (16 x 16 pixels each, rows of tiles bottom-up) whose entries
// are either one value for the whole tile or where the tile's 256 bytes start in `first`.
struct AlphaView {
  static constexpr int kTileShift = 4, kTile = 1 << kTileShift;
  static constexpr uint32_t kUniformTile = 0x80000000u;
  const uint8_t* first = nullptr;
  int stride = 0, width = 0, height = 0;
  const uint32_t* tiles = nullptr;
  int tilesAcross = 0;
  uint8_t At(int x, int y) const {
    if (!tiles) return first[(static_cast<size_t>(y) * width + x) * stride];
    const uint32_t t = tiles[(y >> kTileShift) * tilesAcross + (x >> kTileShift)];
    if (t & kUniformTile) return static_cast<uint8_t>(t);
    return first[t + ((y & (kTile - 1)) << kTileShift) + (x & (kTile - 1))];
  }
  bool Empty() const { return (!first && !tiles) || width <= 0 || height <= 0; }
};

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static TexturePtr Create(int width, int height, Rgba32 fill = {});
  static TexturePtr FromPixels(PixelBuffer pixels);
  // A picture of one colour whose opacity varies, kept as that opacity alone (given a byte a
  // pixel, rows bottom-up, width * height of them, a shorter plane padded clear; kept in tiles).
  static TexturePtr FromCoverage(int width, int height, std::vector<uint8_t> coverage, Rgba32 color);
  ~Texture();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsReleased() const { return released_; }
  bool IsEmpty() const { return released_ || width_ <= 0 || height_ <= 0; }
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }  // changes whenever the pixels change

  // The CPU copy, or nullptr when the texture is not readable.
  const PixelBuffer* Pixels() const { return cpu_ ? &*cpu_ : nullptr; }
  bool IsReadable() const { return cpu_.has_value(); }
  // Keeps a CPU copy from now on (read back from the GPU if needed); false when impossible.
  bool EnsureReadable();
  // Editable CPU pixels (makes the texture readable, reading back from the GPU if needed);
  // call Apply() when done so the GPU copy follows.
  PixelBuffer* EditPixels();
  void Apply();
  // Moves the pixels to the GPU and drops the CPU copy (kept when no renderer exists).
  void Upload();
  // Takes these pixels, of any size, in place of its own: every holder draws them from now on.
  // A released texture stays released.
  void Assign(PixelBuffer pixels);
  // A new texture holding a CPU copy of these pixels (read back from the GPU if needed).
  TexturePtr MakeReadableCopy() const;
  // For white shapes read as masks: keeps only their opacity on the CPU, in tiles of 16 x 16
  // pixels where a tile of one value (wholly clear, wholly opaque) keeps just that value, so a
  // shape costs little more than its edges; the white picture is made from it again when it is
  // drawn or read. False, and nothing changed, unless every pixel is white.
  bool KeepCoverageOnly();
  bool HasCoverageOnly() const { return coverage_.has_value() && !cpu_; }
  // The opacity, from the kept coverage or the CPU copy (made readable if need be); empty
  // when neither can be had.
  AlphaView ReadAlpha();
  // The kept opacity to change in place (rows bottom-up, unpacked from its tiles until Apply()),
  // or nullptr when the texture keeps full pixels; call Apply() when done so the GPU copy follows.
  uint8_t* EditCoverage();
  // The picture of a texture that keeps only its coverage (to upload it); nullopt otherwise.
  std::optional<PixelBuffer> PictureFromCoverage() const;
  // Writes `rows` rows from top-down row `first` of the CPU pixels, or of the picture made from
  // the coverage, top-down as the GPU keeps them; `out` holds width * rows pixels. False when
  // neither is kept or the rows are not all inside.
  bool CopyRowsTopDown(int first, int rows, std::span<Rgba32> out) const;
  void Release();

  bool bilinear = true;

  // Renderer side.
  GpuTexture* Gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuTexture, GpuTextureDeleter> gpu) { gpu_ = std::move(gpu); gpuVersion_ = 0; }
  void MarkUploaded(uint64_t version) { gpuVersion_ = version; }
  uint64_t GpuVersion() const { return gpuVersion_; }

 private:
  Texture() = default;
  std::optional<PixelBuffer> ReadBack() const;
  int width_ = 0, height_ = 0;
  bool released_ = false;
  uint64_t id_ = 0;
  uint64_t version_ = 1;
  uint64_t gpuVersion_ = 0;
  std::optional<PixelBuffer> cpu_;
  std::optional<std::vector<uint8_t>> coverage_;  // opacity of a picture in one colour, rows bottom-up
  std::vector<uint32_t> coverageTiles_;           // when not empty, coverage_ holds the tiles it names
  bool retile_ = false;                           // unpacked for an edit: packed again by Apply()
  AlphaView CoverageView() const;
  Rgba32 coverageColor_{255, 255, 255, 255};
  std::unique_ptr<GpuTexture, GpuTextureDeleter> gpu_;
};

// The part of a texture an image shows, with nine-slice borders in texture pixels.
struct Sprite {
  TexturePtr texture;
  // Pixel rectangle inside the texture (x, y from the bottom-left); empty means the whole texture.
  int x = 0, y = 0, width = 0, height = 0;
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  float pixelsPerUnit = 100;

  bool Valid() const { return texture && !texture->IsEmpty(); }
  int W() const { return width > 0 ? width : (texture ? texture->Width() : 0); }
  int H() const { return height > 0 ? height : (texture ? texture->Height() : 0); }
  static Sprite Whole(TexturePtr t) { Sprite s; s.texture = std::move(t); return s; }
};

}  // namespace Tovrin::Engine
