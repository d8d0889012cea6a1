#pragma once
// Draws triangles with textures, in world coordinates (device pixels, origin bottom-left).
// Headless: a software renderer on a surface the device's size. Windowed: straight into the
// window at its own pixel size (HiDPI aware), the device's frame scaled to fit and centred,
// by the GPU; or by SDL's software renderer into the window's surface where the only GL is a
// software rasteriser (filling the window through it costs many times more).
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
  // Who draws a window: the GPU unless its GL is a software rasteriser (auto), or as asked.
  enum class WindowDrawing { Auto, Gpu, Software };
  struct WindowOptions {
    std::string title = "Quirra Jigsaw";
    int windowHeight = 0;  // 0: fit the display
    WindowDrawing drawing = WindowDrawing::Auto;
  };
  // Settles Auto, before the video system starts: Software where the desktop's GL is a
  // software rasteriser (asked of a short-lived helper process, so that driver and its LLVM
  // are never loaded into the game), Gpu otherwise. Logs the choice.
  static WindowDrawing ChooseWindowDrawing(WindowDrawing asked);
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
  // True where the frame keeps its pixels from one frame to the next (software surfaces), so
  // a frame may be mended in the regions that changed instead of drawn whole.
  virtual bool KeepsFrame() const = 0;
  // Where KeepsFrame(), instead of BeginFrame: mends the part of the kept frame over `world`,
  // grown to whole output pixels. It is cleared, and later draws are clipped to it until the
  // next region or frame. Returns the world rectangle it covers.
  virtual Rect BeginRegion(Color clear, const Rect& world) = 0;
  // Shows the frame in the window (no-op headless): the regions mended since the last
  // present, or all of it after BeginFrame.
  virtual void Present() = 0;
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
