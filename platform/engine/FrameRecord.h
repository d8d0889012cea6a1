#pragma once
// One frame's drawing, recorded before it is rasterized: the engine compares the record with
// the frame on screen and draws and presents only when they differ. Drawing is a pure
// function of the commands and the pictures' contents, so an equal record is an equal frame.
#include "platform/engine/Renderer.h"

#include <cstdint>
#include <vector>

namespace Tovrin::Engine {

class FrameRecord final : public Renderer {
 public:
  explicit FrameRecord(Renderer& target) : target_(target) {}

  // Starts a new record (the clear colour is part of it).
  void BeginFrame(Color clear) override;
  // What the recorded frame looks like, as one number.
  uint64_t Hash() const { return hash_; }
  // Draws the record into the target and lets go of the pictures it held.
  void Replay();
  void Forget();  // lets go of the pictures without drawing

  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) override;
  void PushClip(const Rect& world) override;
  void PopClip() override;
  std::optional<Rect> CurrentClip() const override;

  // Everything else is the target's.
  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }
  bool HasWindow() const override { return target_.HasWindow(); }
  std::string Name() const override { return target_.Name(); }
  float PixelScale() const override { return target_.PixelScale(); }
  bool PrefersWholePixels() const override { return target_.PrefersWholePixels(); }
  void Present() override { target_.Present(); }
  std::optional<PixelBuffer> ReadFrame() override { return target_.ReadFrame(); }
  std::optional<PixelBuffer> ReadTexture(const Texture& texture) override { return target_.ReadTexture(texture); }
  bool UploadTexture(Texture& texture) override { return target_.UploadTexture(texture); }
  std::optional<Vec2> WindowToWorld(float x, float y) const override { return target_.WindowToWorld(x, y); }
  Vec2 WorldToWindow(Vec2 world) const override { return target_.WorldToWindow(world); }

 private:
  struct Command {
    enum class Kind { Triangles, Push, Pop } kind;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    TexturePtr texture;
    Rect clip;
  };
  void Mix(const void* data, size_t bytes);

  Renderer& target_;
  Color clear_;
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
  uint64_t hash_ = 0;
};

}  // namespace Tovrin::Engine
