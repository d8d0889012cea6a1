#pragma once
// One frame's drawing, recorded before it is rasterized: the engine compares the record with
// the frame on screen and draws and presents only when they differ. Drawing is a pure
// function of the commands and the pictures' contents, so an equal record is an equal frame.
// Where the target keeps its pixels from frame to frame, only the rectangles where the two
// records differ are drawn again.
#include "platform/engine/Damage.h"
#include "platform/engine/Renderer.h"

#include <cstdint>
#include <optional>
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

  // Where this record's frame differs from the one last replayed, in world rectangles that
  // cover every pixel that can differ (empty: none). nullopt: too much differs, or nothing
  // was replayed before, so the whole frame is to be drawn.
  std::optional<std::vector<Rect>> Damage() const;
  // Draws only the parts of the record over these rectangles, over the last replayed frame
  // (which the target must still hold), and lets go of the pictures.
  void ReplayRegions(const std::vector<Rect>& regions);
  // Commands drawn by the last replay (whole or in regions), for tests and benchmarks.
  size_t CommandsDrawn() const { return commandsDrawn_; }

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
  bool KeepsFrame() const override { return target_.KeepsFrame(); }
  Rect BeginRegion(Color clear, const Rect& world) override { return target_.BeginRegion(clear, world); }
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
    TexturePtr texture{};
    Rect clip{};
    Rect bounds{};  // what it can touch, in world units (triangles)
  };
  void Mix(const void* data, size_t bytes);
  void KeepMarks();
  void Draw(const Command& c);

  Renderer& target_;
  Color clear_;
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
  std::vector<DrawMark> marks_;  // this record's drawing commands
  std::vector<DrawMark> drawn_;  // those of the record last replayed
  Color drawnClear_;
  bool drawnValid_ = false;
  size_t commandsDrawn_ = 0;
  uint64_t hash_ = 0;
};

}  // namespace Tovrin::Engine
