#pragma once
// A soft outline: the current path stroked, blurred, and laid down as a colour
// whose opacity follows the blurred stroke.
#include <cairo.h>

#include "tools/piece_artwork/CairoHandles.h"

namespace QuirraTools {

struct SoftOutlineStyle {
  double strokeWidth;  // pixels
  double blurRadius;   // pixels, radius of each of three box passes
  double peakOpacity;  // opacity at the darkest point of the outline
  double red = 0, green = 0, blue = 0;
};

// Strokes the path that `appendPath` builds on a context of the target's size and
// returns the softened outline as an ARGB surface of the same size.
template <typename AppendPath>
Surface SoftOutline(int width, int height, const SoftOutlineStyle& style, AppendPath appendPath);

// Blurs an A8 surface in place with three separable box passes.
void BoxBlurAlpha(cairo_surface_t* alpha, int radius);

// Turns a blurred A8 coverage surface into a coloured ARGB surface whose peak
// opacity is `style.peakOpacity`.
Surface ColourFromCoverage(cairo_surface_t* alpha, const SoftOutlineStyle& style);

template <typename AppendPath>
Surface SoftOutline(int width, int height, const SoftOutlineStyle& style, AppendPath appendPath) {
  Surface coverage = MakeSurface(CAIRO_FORMAT_A8, width, height);
  {
    Context cr = MakeContext(coverage);
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
    appendPath(cr.get());
    cairo_set_line_width(cr.get(), style.strokeWidth);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr.get());
  }
  cairo_surface_flush(coverage.get());
  BoxBlurAlpha(coverage.get(), static_cast<int>(style.blurRadius + 0.5));
  return ColourFromCoverage(coverage.get(), style);
}

}  // namespace QuirraTools
