#include "platform/engine/FrameRecord.h"

#include <cstring>

namespace Tovrin::Engine {

void FrameRecord::Mix(const void* data, size_t bytes) {
  // FNV-1a over 8-byte words: the record of a busy frame is a few hundred kilobytes.
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = hash_;
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  for (; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  hash_ = h;
}

void FrameRecord::BeginFrame(Color clear) {
  Forget();
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  clear_ = clear;
  hash_ = 1469598103934665603ull;
  Mix(&clear, sizeof clear);
}

void FrameRecord::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) {
  if (vertices.empty()) return;
  if (texture && texture->IsEmpty()) return;  // draws nothing
  Command c{Command::Kind::Triangles};
  c.firstVertex = vertices_.size();
  c.vertexCount = vertices.size();
  c.firstIndex = indices_.size();
  c.indexCount = indices.size();
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  Mix(vertices.data(), vertices.size_bytes());
  Mix(indices.data(), indices.size_bytes());
  uint64_t picture[2] = {0, 0};
  if (texture) {
    c.texture = texture->shared_from_this();
    picture[0] = texture->Id();
    picture[1] = texture->Version();
  }
  Mix(picture, sizeof picture);
  commands_.push_back(std::move(c));
}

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
  Mix(&pop, 1);
}

std::optional<Rect> FrameRecord::CurrentClip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

void FrameRecord::Replay() {
  target_.BeginFrame(clear_);
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Command::Kind::Triangles:
        target_.DrawTriangles(std::span<const Vertex>(vertices_).subspan(c.firstVertex, c.vertexCount),
                              std::span<const int>(indices_).subspan(c.firstIndex, c.indexCount), c.texture.get());
        break;
      case Command::Kind::Push: target_.PushClip(c.clip); break;
      case Command::Kind::Pop: target_.PopClip(); break;
    }
  }
  Forget();
}

void FrameRecord::Forget() {
  for (Command& c : commands_) c.texture.reset();
  commands_.clear();
}

}  // namespace Tovrin::Engine
