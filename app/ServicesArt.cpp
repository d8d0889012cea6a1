/*
 * Each icon is a yes-or-no test on a point (u, v), handed to SandboxIcons::Draw with the wanted
 * size. The tests join and cut circles, strokes and rounded boxes measured in fractions of the
 * icon's side, so their proportions do not depend on the size. ToSegment gives the strokes and
 * InRoundedBox the boxes.
 */
#include "app/ServicesArt.h"

#include <algorithm>
#include <cmath>

#include "app/SandboxIcons.h"

namespace QuirraStudios::QuirraJigsawPuzzle::ServicesArt {

using Tovrin::Engine::TexturePtr;

namespace {

// Distance from (u, v) to the segment a-b.
float ToSegment(float u, float v, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  // t is 0 at a and 1 at b; clamping it rounds the stroke's ends. The two ends must differ, or
  // this divides by zero.
  const float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(u - (ax + t * dx), v - (ay + t * dy));
}

bool InRoundedBox(float u, float v, float x0, float y0, float x1, float y1, float r) {
  // Measures to the nearest point of the box shrunk by r, which cuts only the corners. Each side
  // must be at least 2r long, or clamp gets reversed limits.
  const float cx = std::clamp(u, x0 + r, x1 - r), cy = std::clamp(v, y0 + r, y1 - r);
  return u >= x0 && u <= x1 && v >= y0 && v <= y1 && std::hypot(u - cx, v - cy) <= r;
}

}  // namespace

TexturePtr Share(int size) {
  return SandboxIcons::Draw(size, [](float u, float v) {
    const float dots[3][2] = {{0.74f, 0.22f}, {0.26f, 0.5f}, {0.74f, 0.78f}};
    for (const auto& d : dots)
      if (std::hypot(u - d[0], v - d[1]) < 0.13f) return true;
    return ToSegment(u, v, dots[1][0], dots[1][1], dots[0][0], dots[0][1]) < 0.045f ||
           ToSegment(u, v, dots[1][0], dots[1][1], dots[2][0], dots[2][1]) < 0.045f;
  });
}

TexturePtr Mail(int size) {
  return SandboxIcons::Draw(size, [](float u, float v) {
    v = 1 - v;  // drawn top down
    const bool box = InRoundedBox(u, v, 0.1f, 0.22f, 0.9f, 0.78f, 0.06f);
    const bool inner = InRoundedBox(u, v, 0.16f, 0.28f, 0.84f, 0.72f, 0.02f);
    const bool flap = ToSegment(u, v, 0.16f, 0.3f, 0.5f, 0.55f) < 0.04f || ToSegment(u, v, 0.84f, 0.3f, 0.5f, 0.55f) < 0.04f;
    // Solid on the 0.06 border and the two flap strokes, clear elsewhere.
    return box && (!inner || flap);
  });
}

TexturePtr Bell(int size) {
  return SandboxIcons::Draw(size, [](float u, float v) {
    v = 1 - v;  // drawn top down
    const float x = std::abs(u - 0.5f);
    // A round crown, sides that flare out to the lip, the clapper under it and a knob on top.
    const bool crown = std::hypot(x, v - 0.38f) < 0.2f;
    const float t = (v - 0.38f) / 0.32f;
    // The half-width grows from 0.2, the crown's radius, to 0.36 at v = 0.7, overlapping the lip
    // that starts at 0.68.
    const bool sides = t >= 0 && t <= 1 && x < 0.2f + 0.16f * t * t;
    const bool lip = v >= 0.68f && v <= 0.75f && x < 0.4f;
    const bool clapper = std::hypot(x, v - 0.83f) < 0.075f;
    const bool knob = std::hypot(x, v - 0.15f) < 0.055f;
    return crown || sides || lip || clapper || knob;
  });
}

TexturePtr Gamepad(int size) {
  return SandboxIcons::Draw(size, [](float u, float v) {
    const bool body = InRoundedBox(u, v, 0.06f, 0.3f, 0.94f, 0.72f, 0.2f);
    const bool cross = (std::abs(u - 0.3f) < 0.04f && std::abs(v - 0.51f) < 0.12f) ||
                       (std::abs(v - 0.51f) < 0.04f && std::abs(u - 0.3f) < 0.12f);
    const bool buttons = std::hypot(u - 0.68f, v - 0.45f) < 0.05f || std::hypot(u - 0.78f, v - 0.56f) < 0.05f;
    return body && !cross && !buttons;
  });
}

TexturePtr Tile(int size, int kind) {
  return SandboxIcons::Draw(size, [kind](float u, float v) {
    switch (kind) {
      case 0: {  // a three-by-three grid
        // Each third repeats the same cell: u = 0.5 gives gu = 0.5, filled; u = 0.35 gives 0.05, a
        // gap.
        const float gu = std::fmod(u * 3, 1.0f), gv = std::fmod(v * 3, 1.0f);
        return u > 0.04f && u < 0.96f && v > 0.04f && v < 0.96f && gu > 0.12f && gu < 0.88f && gv > 0.12f && gv < 0.88f;
      }
      case 1:  // two stacked tiles
        return InRoundedBox(u, v, 0.14f, 0.1f, 0.66f, 0.74f, 0.08f) || InRoundedBox(u, v, 0.4f, 0.3f, 0.9f, 0.92f, 0.08f);
      default: {  // a leaf
        const float x = u - 0.5f, y = v - 0.5f;
        // Turns the axes by 45 degrees, so a runs along the leaf and b across it. The vein's slit
        // ends at 0.36, short of the tip at about 0.41.
        const float a = (x + y) * 0.7071f, b = (x - y) * 0.7071f;
        return (a * a) / 0.17f + (b * b) / 0.03f < 1.0f && !(std::abs(b) < 0.02f && std::abs(a) < 0.36f);
      }
    }
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::ServicesArt
