/*
 * Stores a frame's draw calls instead of drawing them, and hashes them on the way so that the
 * caller can tell whether the picture changed. Each draw also leaves a mark of its hash and
 * bounds, and Damage compares these with the marks of the last replay. Replay or ReplayRegions
 * then sends the commands to the target. Both end by keeping the marks and dropping the commands,
 * so a recorded frame can be replayed once.
 */
#include "platform/engine/FrameRecord.h"

#include "platform/engine/Damage.h"

#include <algorithm>
#include <cstring>

namespace Tovrin::Engine {

namespace {
constexpr uint64_t kFnvStart = 1469598103934665603ull;

// FNV-1a over 8-byte words: the record of a busy frame is a few hundred kilobytes.
uint64_t MixInto(uint64_t h, const void* data, size_t bytes) {
  // Twenty bytes are taken as two words and then four single bytes. memcpy lets the data start at
  // any alignment.
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  for (; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Rectangles that only share an edge do not overlap: one spanning 0 to 10 and one starting at 10
// give false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.width > 0 && a.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}
}  // namespace

void FrameRecord::Mix(const void* data, size_t bytes) { hash_ = MixInto(hash_, data, bytes); }

// Clearing the vectors keeps their capacity for the next frame. The clear colour opens the hash,
// so a new background alone counts as a change.
void FrameRecord::BeginFrame(Color clear) {
  Forget();
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  marks_.clear();
  clear_ = clear;
  hash_ = kFnvStart;
  Mix(&clear, sizeof clear);
}

void FrameRecord::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) {
  if (vertices.empty()) return;
  if (texture && texture->IsEmpty()) return;  // draws nothing
  Command c{Command::Kind::Triangles};
  // Ranges are stored as offsets because the shared vectors may reallocate as later draws are
  // added.
  c.firstVertex = vertices_.size();
  c.vertexCount = vertices.size();
  c.firstIndex = indices_.size();
  c.indexCount = indices.size();
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  uint64_t picture[2] = {0, 0};
  if (texture) {
    // The shared pointer keeps the texture alive until the replay. Id and version both enter the
    // hash, so new contents in the same texture count as a change.
    c.texture = texture->shared_from_this();
    picture[0] = texture->Id();
    picture[1] = texture->Version();
  }
  uint64_t own = MixInto(kFnvStart, vertices.data(), vertices.size_bytes());
  own = MixInto(own, indices.data(), indices.size_bytes());
  own = MixInto(own, picture, sizeof picture);
  Mix(&own, sizeof own);
  // Its clip decides its pixels as much as its geometry does.
  const Rect clip = clips_.empty() ? Rect{-1, -1, -1, -1} : clips_.back();
  // The frame hash already received the clip through PushClip, but marks are compared without the
  // clip commands and must carry it themselves. The rectangle of -1 values stands for no clip.
  own = MixInto(own, &clip, sizeof clip);

  // What it can touch: its corners' box, a little grown for pixel snapping and filtering.
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // At a pixel scale of 0.5 the margin is 2 / 0.5 = 4 units on each side; the lower limit prevents
  // a division by zero.
  const float margin = 2.0f / std::max(1e-3f, target_.PixelScale());
  c.bounds = Rect{x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
  if (!clips_.empty()) c.bounds = Rect::Intersect(c.bounds, clips_.back());
  marks_.push_back(DrawMark{own, c.bounds});
  commands_.push_back(std::move(c));
}

// clips_ holds the intersection with the outer clips, used for bounds, while the command keeps the
// rectangle as it was given.
void FrameRecord::PushClip(const Rect& world) {
  Rect r = clips_.empty() ? world : Rect::Intersect(clips_.back(), world);
  clips_.push_back(r);
  Command c{Command::Kind::Push};
  c.clip = world;
  Mix(&world, sizeof world);
  commands_.push_back(std::move(c));
}

void FrameRecord::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  commands_.push_back(Command{Command::Kind::Pop});
  const char pop = 'p';
  // Hashing the pop makes the same draws differ when a clip ends at another point among them.
  Mix(&pop, 1);
}

std::optional<Rect> FrameRecord::CurrentClip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

void FrameRecord::Draw(const Command& c) {
  switch (c.kind) {
    case Command::Kind::Triangles:
      target_.DrawTriangles(std::span<const Vertex>(vertices_).subspan(c.firstVertex, c.vertexCount),
                            std::span<const int>(indices_).subspan(c.firstIndex, c.indexCount), c.texture.get());
      break;
    case Command::Kind::Push: target_.PushClip(c.clip); break;
    case Command::Kind::Pop: target_.PopClip(); break;
  }
}

void FrameRecord::Replay() {
  target_.BeginFrame(clear_);
  commandsDrawn_ = 0;
  for (const Command& c : commands_) {
    Draw(c);
    if (c.kind == Command::Kind::Triangles) ++commandsDrawn_;
  }
  KeepMarks();
  Forget();
}

// Without an earlier replay, or with another clear colour, no set of regions would be enough, so
// no value is returned and the caller replays everything.
std::optional<std::vector<Rect>> FrameRecord::Damage() const {
  if (!drawnValid_ || !(drawnClear_ == clear_)) return std::nullopt;
  const Rect frame{0, 0, static_cast<float>(target_.Width()), static_cast<float>(target_.Height())};
  return DamageBetween(drawn_, marks_, frame);
}

void FrameRecord::ReplayRegions(const std::vector<Rect>& regions) {
  commandsDrawn_ = 0;
  for (const Rect& region : regions) {
    // Draws are tested against the area the target reports, not the one requested. A draw that
    // touches two regions is replayed and counted twice.
    const Rect covered = target_.BeginRegion(clear_, region);
    if (!(covered.width > 0 && covered.height > 0)) continue;
    for (const Command& c : commands_) {
      if (c.kind != Command::Kind::Triangles) {
        Draw(c);  // the clips stay as they were
      } else if (Overlap(c.bounds, covered)) {
        Draw(c);
        ++commandsDrawn_;
      }
    }
  }
  KeepMarks();
  Forget();
}

// Runs only after a replay, so drawn_ keeps describing what the target holds even when later
// frames are recorded and skipped.
void FrameRecord::KeepMarks() {
  drawn_ = marks_;
  drawnClear_ = clear_;
  drawnValid_ = true;
}

void FrameRecord::Forget() {
  for (Command& c : commands_) c.texture.reset();
  commands_.clear();
}

}  // namespace Tovrin::Engine
