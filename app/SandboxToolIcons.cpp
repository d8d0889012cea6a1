/*
 * Draws the tool icons by handing SandboxIcons::Draw one test per shape, made by joining and
 * subtracting circles, rounded squares and bars. Bounds are fractions of the icon, so a shape
 * keeps its proportions whatever the pixel size.
 */
#include "app/SandboxToolIcons.h"

#include <algorithm>
#include <cmath>

#include "app/SandboxIcons.h"

namespace QuirraStudios::QuirraJigsawPuzzle::SandboxToolIcons {

using namespace Tovrin::Engine;

namespace {
using SandboxIcons::Draw;

bool InCircle(float u, float v, float cu, float cv, float r) { return (u - cu) * (u - cu) + (v - cv) * (v - cv) < r * r; }

// A rounded square centred in the icon with half-side h and corner radius r.
bool InRoundedSquare(float u, float v, float h, float r) {
  // How far the point lies past the inner square of half-side h - r, zero within it. With h = 0.36
  // and r = 0.08, the point (0.8, 0.5) gives dx = 0.02 and dy = 0, so it is inside.
  const float dx = std::max(std::fabs(u - 0.5f) - (h - r), 0.0f), dy = std::max(std::fabs(v - 0.5f) - (h - r), 0.0f);
  return dx * dx + dy * dy < r * r;
}

bool GridLine(float u, float v) {
  const float w = 0.035f;
  return std::fabs(u - 0.5f) < w || std::fabs(v - 0.5f) < w;
}
}  // namespace

TexturePtr Bulb(int size) {
  return Draw(size, [](float u, float v) {
    // Below the circle's centre the glass tapers: its half-width falls from 0.24 at v = 0.4 to
    // about 0.12 at v = 0.66.
    const bool glass = InCircle(u, v, 0.5f, 0.4f, 0.24f) || (v > 0.4f && v < 0.66f && std::fabs(u - 0.5f) < 0.24f - (v - 0.4f) * 0.45f);
    // fmod splits the base into bands 0.05 tall and fills the first 70% of each, leaving thin gaps
    // like a screw thread.
    const bool base = v > 0.7f && v < 0.84f && std::fabs(u - 0.5f) < 0.11f && std::fmod((v - 0.7f) / 0.05f, 1.0f) < 0.7f;
    return glass || base;
  });
}

TexturePtr OutlineOff(int size) {
  return Draw(size, [](float u, float v) {
    const bool frame = InRoundedSquare(u, v, 0.36f, 0.08f) && !InRoundedSquare(u, v, 0.29f, 0.04f);
    return frame || (InRoundedSquare(u, v, 0.3f, 0.04f) && GridLine(u, v));
  });
}

TexturePtr OutlineOn(int size) {
  return Draw(size, [](float u, float v) { return InRoundedSquare(u, v, 0.36f, 0.08f) && !GridLine(u, v); });
}

TexturePtr Eye(int size) {
  return Draw(size, [](float u, float v) {
    // Two arcs meeting at the corners of the eye; a ring of iris around a clear pupil.
    const float x = (u - 0.5f) / 0.38f, y = (v - 0.5f) / 0.24f;
    // Each lid is the parabola 1 - x * x, tallest at x = 0 and closing at x = 1 and -1.
    const bool almond = std::fabs(x) < 1 && std::fabs(y) < 1 - x * x;
    const bool inner = std::fabs(x) < 0.86f && std::fabs(y) < (1 - x * x) * 0.78f;
    const bool iris = InCircle(u, v, 0.5f, 0.5f, 0.14f) && !InCircle(u, v, 0.5f, 0.5f, 0.06f);
    return (almond && !inner) || iris;
  });
}

TexturePtr Palette(int size) {
  return Draw(size, [](float u, float v) {
    const bool disc = InCircle(u, v, 0.5f, 0.5f, 0.36f);
    const bool thumb = InCircle(u, v, 0.62f, 0.66f, 0.08f);
    const bool wells = InCircle(u, v, 0.34f, 0.42f, 0.065f) || InCircle(u, v, 0.5f, 0.3f, 0.065f) ||
                       InCircle(u, v, 0.67f, 0.42f, 0.065f) || InCircle(u, v, 0.36f, 0.62f, 0.065f);
    return disc && !thumb && !wells;
  });
}

TexturePtr Plus(int size) {
  return Draw(size, [](float u, float v) {
    const float a = std::fabs(u - 0.5f), b = std::fabs(v - 0.5f);
    return (a < 0.08f && b < 0.3f) || (b < 0.08f && a < 0.3f);
  });
}

TexturePtr Ring(int size, float width) {
  return Draw(size, [width](float u, float v) {
    // The hole's corner radius shrinks with the width, so the ring stays equally thick round the
    // corners: a width of 0.05 gives 0.11. It stops at 0.02.
    return InRoundedSquare(u, v, 0.5f, 0.16f) && !InRoundedSquare(u, v, 0.5f - width, std::max(0.16f - width, 0.02f));
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::SandboxToolIcons
