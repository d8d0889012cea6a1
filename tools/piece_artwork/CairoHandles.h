/*
 * Wraps cairo surfaces and contexts in unique_ptr types that call the matching cairo destroy
 * function, with helpers to create them.
 */
#pragma once
// Owning handles for cairo objects.
#include <cairo.h>

#include <memory>

namespace QuirraTools {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// On failure cairo returns an error object instead of null, so test cairo_surface_status, not the
// handle.
inline Surface MakeSurface(cairo_format_t format, int width, int height) {
  return Surface(cairo_image_surface_create(format, width, height));
}
// The context holds its own reference to the surface, so the two handles may be destroyed in
// either order.
inline Context MakeContext(const Surface& surface) { return Context(cairo_create(surface.get())); }

}  // namespace QuirraTools
