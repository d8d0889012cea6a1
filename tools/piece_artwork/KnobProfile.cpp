#include "tools/piece_artwork/KnobProfile.h"

#include <cmath>
#include <numbers>

namespace QuirraTools {
namespace {

struct Vec {
  double u, v;
};

Vec Mirror(Vec p) { return {1.0 - p.u, p.v}; }

}  // namespace

void AppendKnob(cairo_t* cr, const KnobProfile& p) {
  const double rad = std::numbers::pi / 180.0;
  const double a = p.junctionDegrees * rad;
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

  cairo_line_to(cr, base.u, base.v);
  cairo_curve_to(cr, c1.u, c1.v, c2.u, c2.v, waist.u, waist.v);
  cairo_curve_to(cr, c3.u, c3.v, c4.u, c4.v, junction.u, junction.v);
  cairo_arc_negative(cr, 0.5, p.headCentreV, p.headRadius, a, std::numbers::pi - a);
  // The right half is the mirror image, run backwards.
  const Vec m4 = Mirror(c4), m3 = Mirror(c3), mw = Mirror(waist), m2 = Mirror(c2), m1 = Mirror(c1), mb = Mirror(base);
  cairo_curve_to(cr, m4.u, m4.v, m3.u, m3.v, mw.u, mw.v);
  cairo_curve_to(cr, m2.u, m2.v, m1.u, m1.v, mb.u, mb.v);
  cairo_line_to(cr, 1.0, 0.0);
}

}  // namespace QuirraTools
