#include "tools/piece_artwork/KnobProfile.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/piece_artwork/CairoHandles.h"

namespace QuirraTools {
namespace {

struct Vec {
  double u, v;
};

Vec Mirror(Vec p) { return {1.0 - p.u, p.v}; }

}  // namespace

namespace {

using Polyline = std::vector<Vec>;

// The left half of the profile, from (0, 0) over the neck to the top of the head.
void AppendLeftHalf(cairo_t* cr, const KnobProfile& p) {
  const double a = p.junctionDegrees * std::numbers::pi / 180.0;
  // Left junction on the head circle, and the direction the outline runs there
  // (over the top of the head means decreasing angle).
  const Vec junction{0.5 + p.headRadius * std::cos(a), p.headCentreV + p.headRadius * std::sin(a)};
  const Vec junctionDir{std::sin(a), -std::cos(a)};
  const Vec base{0.5 - p.baseHalfWidth, 0.0};
  const Vec waist{0.5 - p.neckHalfWidth, p.neckHeight};

  // Base fillet: leaves the edge horizontally and turns up into the waist.
  const Vec c1{base.u + p.baseFillet, 0.0};
  const Vec c2{waist.u - p.neckLean, waist.v * 0.35};
  // Neck: from the waist, flaring out into the head along the head's tangent.
  const double lower = 0.5 * waist.v, upper = 0.45 * (junction.v - waist.v);
  const Vec c3{waist.u + p.neckLean * lower / (0.65 * waist.v), waist.v + lower};
  const Vec c4{junction.u - junctionDir.u * upper, junction.v - junctionDir.v * upper};

  cairo_move_to(cr, 0.0, 0.0);
  cairo_line_to(cr, base.u, base.v);
  cairo_curve_to(cr, c1.u, c1.v, c2.u, c2.v, waist.u, waist.v);
  cairo_curve_to(cr, c3.u, c3.v, c4.u, c4.v, junction.u, junction.v);
  cairo_arc_negative(cr, 0.5, p.headCentreV, p.headRadius, a, std::numbers::pi / 2);
}

// The whole profile as one polyline that is exactly symmetric about u = 0.5, so
// that a side and its neighbour's side, run in opposite directions, consist of the
// very same segments and rasterise to complementary coverage.
Polyline Flatten(const KnobProfile& profile) {
  Surface scratch = MakeSurface(CAIRO_FORMAT_A8, 1, 1);
  Context cr = MakeContext(scratch);
  cairo_scale(cr.get(), 4096, 4096);  // flatten finely: tolerance is in device units
  cairo_set_tolerance(cr.get(), 0.05);
  AppendLeftHalf(cr.get(), profile);
  cairo_path_t* path = cairo_copy_path_flat(cr.get());
  Polyline left;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& header = path->data[i];
    if (header.header.type == CAIRO_PATH_MOVE_TO || header.header.type == CAIRO_PATH_LINE_TO)
      left.push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
  }
  cairo_path_destroy(path);

  Polyline whole = left;
  whole.back().u = 0.5;  // the top of the head lies on the axis
  for (auto it = left.rbegin() + 1; it != left.rend(); ++it) whole.push_back(Mirror(*it));
  whole.back() = {1.0, 0.0};
  return whole;
}

}  // namespace

void AppendKnob(cairo_t* cr, const KnobProfile& profile) {
  const Polyline points = Flatten(profile);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].u, points[i].v);
}

}  // namespace QuirraTools
