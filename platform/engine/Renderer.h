#pragma once
// Draws triangles with textures, in world coordinates (device pixels, origin bottom-left).
// Headless: a software renderer on a surface the device's size. Windowed: straight into the
// window at its own pixel size (HiDPI aware), the device's frame scaled to fit and centred.
#include "platform/engine/Math.h"
#include "platform/engine/Pixels.h"
#include "platform/engine/Texture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tovrin::Engine {

class Renderer {
 public:
  struct WindowOptions {
    std::string title = "Quirra Jigsaw";
    int windowHeight = 0;  // 0: fit the display
  };
  static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
  // nullptr (with a log line) when no window can be made.
  static std::unique_ptr<Renderer> CreateWindowed(int width, int height, const WindowOptions& options);
  virtual ~Renderer() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool HasWindow() const = 0;
  virtual std::string Name() const = 0;  // the drawing backend, for the log
  // Output pixels per world unit: 1 headless, the window's scale windowed.
  virtual float PixelScale() const = 0;
  // True where pictures placed on whole pixels draw much faster (the software renderer).
  virtual bool PrefersWholePixels() const = 0;
  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, Texture* texture) = 0;
  virtual void PushClip(const Rect& world) = 0;
  virtual void PopClip() = 0;
  virtual std::optional<Rect> CurrentClip() const = 0;
  virtual void Present() = 0;  // shows the frame in the window (no-op headless)
  virtual std::optional<PixelBuffer> ReadFrame() = 0;  // bottom-up rows, at the output's size
  virtual std::optional<PixelBuffer> ReadTexture(const Texture& texture) = 0;
  virtual bool UploadTexture(Texture& texture) = 0;
  // A window position (SDL window coordinates) to world coordinates; nullopt outside the frame.
  virtual std::optional<Vec2> WindowToWorld(float windowX, float windowY) const = 0;
  // World position to SDL window coordinates (for tests and tools that drive the window).
  virtual Vec2 WorldToWindow(Vec2 world) const = 0;

  static Renderer* Current();  // the live engine's renderer, or nullptr
  static void SetCurrent(Renderer* renderer);
};

// Writes a picture as PNG (top-down rows as PNG stores them). False and a log line on failure.
bool WritePng(const PixelBuffer& picture, const std::filesystem::path& path);

}  // namespace Tovrin::Engine
