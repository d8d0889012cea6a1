#pragma once
// The one curve every non-straight side is made of, in edge units: u runs along
// the side from 0 to 1, v points away from the piece body (one unit = the side's
// length). The profile is symmetric about u = 0.5, so a side drawn in either
// direction gives the same curve; a tab and the neighbour's socket are the same
// path in world space, which is why they fit exactly.
#include <cairo.h>

namespace QuirraTools {

struct KnobProfile {
  double headCentreV = 0.235;  // centre of the round head above the edge
  double headRadius = 0.13;
  double junctionDegrees = 212;  // where the neck meets the head (angle on the head circle)
  double neckHalfWidth = 0.075;  // narrowest point of the neck
  double neckHeight = 0.095;     // height of that narrowest point
  double baseHalfWidth = 0.19;   // where the knob leaves the straight edge
  double baseFillet = 0.07;      // how far the edge runs on before turning up
  double neckLean = 0.0;         // inward lean of the neck at its narrowest point

  // Highest point above the edge, in side lengths.
  double Reach() const { return headCentreV + headRadius; }
};

// Appends the profile to cairo's current path in the current user space, from
// (0, 0) to (1, 0); the path must already have a current point at (0, 0).
void AppendKnob(cairo_t* cr, const KnobProfile& profile);

}  // namespace QuirraTools
