#include "game/board/BoardDarkness.h"

#include <algorithm>
#include <cmath>

#include "game/PieceManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

constexpr int kMaxSide = 2048;
// A settled zoom this far from the picture's size makes it again (0.8 ... 1.25 is kept).
constexpr float kRemakeRatio = 1.25f;
constexpr int kSettleFrames = 10;

float SampleAlpha(const AlphaView& px, float x, float y) {
  // Bilinear, x and y in pixels, at pixel centres; outside the picture is transparent.
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto at = [&](int xi, int yi) -> float {
    if (xi < 0 || yi < 0 || xi >= px.width || yi >= px.height) return 0;
    return px.At(xi, yi);
  };
  const float bottom = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  const float top = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  return (bottom * (1 - fy) + top * fy) / 255.0f;
}

}  // namespace

void BoardDarkness::SetSize(int size) {
  m_size = std::max(0, size);
  m_dark.assign(static_cast<size_t>(m_size) * m_size, 0);
  m_dirty.clear();
  m_allDirty = true;
  if (m_size == 0) {
    m_picture.reset();
    if (image) image->SetTexture(nullptr);
  }
}

bool BoardDarkness::IsDark(int index) const {
  return index >= 0 && index < static_cast<int>(m_dark.size()) && m_dark[index];
}

void BoardDarkness::SetDark(int index, bool dark) {
  if (index < 0 || index >= static_cast<int>(m_dark.size()) || (m_dark[index] != 0) == dark) return;
  m_dark[index] = dark;
  // Its silhouette reaches into the four neighbours, and whether they are wholly covered changes.
  const int row = index / m_size, col = index % m_size;
  m_dirty.push_back(index);
  if (col > 0) m_dirty.push_back(index - 1);
  if (row > 0) m_dirty.push_back(index - m_size);
  if (col < m_size - 1) m_dirty.push_back(index + 1);
  if (row < m_size - 1) m_dirty.push_back(index + m_size);
}

void BoardDarkness::SetColor(const Color& color) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  const Tovrin::Rgba32 c{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  if (c == m_color) return;
  m_color = c;
  m_allDirty = true;
}

int BoardDarkness::WantedSide() const {
  // The board's side in output pixels as it is shown now.
  const auto corners = node().WorldCorners();
  const float world = std::max(std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y));
  const Renderer* renderer = Renderer::Current();
  const float pixels = world * (renderer ? renderer->PixelScale() : 1.0f);
  return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxSide);
}

void BoardDarkness::LateUpdate() {
  if (m_size == 0 || !image) return;
  const int wanted = WantedSide();
  if (!m_picture) {
    Remake(wanted);
    return;
  }
  const int side = m_picture->Width();
  const float ratio = static_cast<float>(wanted) / side;
  // While a pinch goes on the size changes every frame: wait until it settles.
  m_steadyFrames = wanted == m_pendingSide ? m_steadyFrames + 1 : 0;
  m_pendingSide = wanted;
  if (wanted != side && (ratio > kRemakeRatio || ratio < 1 / kRemakeRatio) && m_steadyFrames >= kSettleFrames) {
    Remake(wanted);
    return;
  }
  if (m_allDirty) {
    Remake(side);
    return;
  }
  if (m_dirty.empty()) return;
  uint8_t* coverage = m_picture->EditCoverage();
  if (!coverage) {
    Remake(side);
    return;
  }
  std::sort(m_dirty.begin(), m_dirty.end());
  m_dirty.erase(std::unique(m_dirty.begin(), m_dirty.end()), m_dirty.end());
  for (int i : m_dirty) Paint(i, coverage, side);
  m_dirty.clear();
  m_picture->Apply();
}

void BoardDarkness::Remake(int side) {
  std::vector<uint8_t> coverage(static_cast<size_t>(side) * side);
  for (int i = 0; i < m_size * m_size; ++i) Paint(i, coverage.data(), side);
  m_picture = Texture::FromCoverage(side, side, std::move(coverage), m_color);
  if (image) image->SetTexture(m_picture);
  m_dirty.clear();
  m_allDirty = false;
}

// Paints the opacity of one place: the union of the silhouettes that reach it (its own and its
// neighbours' tabs), each made firmer so that two soft edges meeting leave no light seam.
void BoardDarkness::Paint(int index, uint8_t* coverage, int side) const {
  const int n = m_size, row = index / n, col = index % n;
  const float cell = static_cast<float>(side) / n;
  // Pixels whose centres lie in the place; rows count from the bottom, grid rows from the top.
  const int x0 = static_cast<int>(std::ceil(col * cell - 0.5f)), x1 = static_cast<int>(std::ceil((col + 1) * cell - 0.5f));
  const int yTop = n - 1 - row;
  const int y0 = static_cast<int>(std::ceil(yTop * cell - 0.5f)), y1 = static_cast<int>(std::ceil((yTop + 1) * cell - 0.5f));

  struct Source {
    AlphaView shape;
    float left, bottom;  // the silhouette's square (two cells a side) in layer pixels
  };
  Source sources[5];
  int count = 0;
  bool allDark = true;
  auto consider = [&](int r, int c) {
    if (r < 0 || c < 0 || r >= n || c >= n) return;
    const int i = r * n + c;
    if (!m_dark[i]) {
      allDark = false;
      return;
    }
    TexturePtr shape = PieceManager::GetFillTexture(PieceManager::GetPieceType(i, n));
    const AlphaView alpha = shape ? shape->ReadAlpha() : AlphaView{};
    if (alpha.Empty()) return;
    sources[count++] = {alpha, (c - 0.5f) * cell, (n - 1 - r - 0.5f) * cell};
  };
  consider(row, col);
  consider(row, col - 1);
  consider(row - 1, col);
  consider(row, col + 1);
  consider(row + 1, col);

  for (int y = std::max(0, y0); y < std::min(side, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(side, x1); ++x) {
      uint8_t alpha = 0;
      if (allDark && m_dark[index]) {
        alpha = 255;  // the place and every neighbour that can reach into it are dark
      } else {
        float light = 1;
        for (int s = 0; s < count; ++s) {
          const Source& src = sources[s];
          const float u = (x + 0.5f - src.left) / (2 * cell) * src.shape.width;
          const float v = (y + 0.5f - src.bottom) / (2 * cell) * src.shape.height;
          light *= 1 - std::min(1.0f, 2 * SampleAlpha(src.shape, u, v));
        }
        alpha = static_cast<uint8_t>(std::lround((1 - light) * 255));
      }
      coverage[static_cast<size_t>(y) * side + x] = static_cast<uint8_t>((alpha * m_color.a + 127) / 255);
    }
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
