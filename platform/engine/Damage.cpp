#include "platform/engine/Damage.h"

#include <algorithm>

namespace Tovrin::Engine {

namespace {

bool Empty(const Rect& r) { return !(r.width > 0) || !(r.height > 0); }

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

float Area(const Rect& r) { return r.width * r.height; }

// Myers' O(ND) difference: calls unmatched(side, index) for every element of a (side 0) or
// b (side 1) outside one longest common subsequence. False when more than maxEdits differ.
template <typename Unmatched>
bool Diff(std::span<const DrawMark> a, std::span<const DrawMark> b, int maxEdits, Unmatched unmatched) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  const int maxD = std::min(n + m, maxEdits);
  const int offset = maxD + 1;
  std::vector<int> v(2 * static_cast<size_t>(maxD) + 3, 0);
  std::vector<std::vector<int>> trace;  // v before each round, to walk back along
  for (int d = 0; d <= maxD; ++d) {
    trace.push_back(v);
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1] : v[offset + k - 1] + 1;
      int y = x - k;
      while (x < n && y < m && a[x].hash == b[y].hash) ++x, ++y;
      v[offset + k] = x;
      if (x >= n && y >= m) {
        // Walk back: each round took one step right (a deleted) or down (b inserted).
        for (int e = d; e > 0; --e) {
          const std::vector<int>& pv = trace[e];
          const int kk = x - y;
          const bool down = kk == -e || (kk != e && pv[offset + kk - 1] < pv[offset + kk + 1]);
          const int pk = down ? kk + 1 : kk - 1;
          const int px = pv[offset + pk], py = px - pk;
          if (down) unmatched(1, py);
          else unmatched(0, px);
          x = px;
          y = py;
        }
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::optional<std::vector<Rect>> DamageBetween(std::span<const DrawMark> before, std::span<const DrawMark> after,
                                               const Rect& frame, const DamageLimits& limits) {
  // Frames that move a little share long runs at both ends.
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head].hash == after[head].hash) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail].hash == after[after.size() - 1 - tail].hash)
    ++tail;
  const auto a = before.subspan(head, before.size() - head - tail);
  const auto b = after.subspan(head, after.size() - head - tail);
  // At least the difference in length is inserted or deleted.
  const size_t longer = std::max(a.size(), b.size()), shorter = std::min(a.size(), b.size());
  if (longer - shorter > static_cast<size_t>(limits.maxEdits)) return std::nullopt;

  std::vector<Rect> rects;
  auto add = [&](const Rect& bounds) {
    const Rect r = Rect::Intersect(bounds, frame);
    if (!Empty(r)) rects.push_back(r);
  };
  if (!Diff(a, b, limits.maxEdits, [&](int side, int i) { add(side == 0 ? a[i].bounds : b[i].bounds); })) return std::nullopt;
  if (rects.empty()) return rects;

  // Overlapping rectangles become one; past a few dozen, one box around all of them.
  constexpr size_t kMergeOneByOne = 64;
  if (rects.size() > kMergeOneByOne) {
    Rect all = rects[0];
    for (const Rect& r : rects) all = Union(all, r);
    rects = {all};
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (Overlap(rects[i], rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  // Too many: join the pair whose box grows least, until few enough.
  while (rects.size() > static_cast<size_t>(std::max(1, limits.maxRegions))) {
    size_t bi = 0, bj = 1;
    float best = -1;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const float grow = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (best < 0 || grow < best) best = grow, bi = i, bj = j;
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  float covered = 0;
  for (const Rect& r : rects) covered += Area(r);
  if (covered > limits.maxCoverage * Area(frame)) return std::nullopt;
  return rects;
}

}  // namespace Tovrin::Engine
