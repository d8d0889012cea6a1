/*
 * Turns a piece's type flags into four side kinds and traces them as one closed cairo path. Each
 * curved side reuses the same unit knob profile, placed by a temporary matrix.
 */
#include "tools/piece_artwork/PieceOutline.h"

#include <cmath>

namespace QuirraTools {

using QuirraStudios::QuirraJigsawPuzzle::HasFlag;
using QuirraStudios::QuirraJigsawPuzzle::PlacedPieceType;

// One flag covers both sides of an axis, so left and right are both tabs or both sockets unless a
// flat flag overrides one of them.
PieceSides SidesOf(PlacedPieceType type) {
  const SideKind horizontal = HasFlag(type, PlacedPieceType::ConvexHorizontal) ? SideKind::Tab : SideKind::Socket;
  const SideKind vertical = HasFlag(type, PlacedPieceType::ConvexVertical) ? SideKind::Tab : SideKind::Socket;
  return PieceSides{
      HasFlag(type, PlacedPieceType::FlatLeft) ? SideKind::Flat : horizontal,
      HasFlag(type, PlacedPieceType::FlatUp) ? SideKind::Flat : vertical,
      HasFlag(type, PlacedPieceType::FlatRight) ? SideKind::Flat : horizontal,
      HasFlag(type, PlacedPieceType::FlatDown) ? SideKind::Flat : vertical,
  };
}

void AppendSide(cairo_t* cr, Point from, Point to, Point outward, SideKind kind, const KnobProfile& profile) {
  if (kind == SideKind::Flat) {
    cairo_line_to(cr, to.x, to.y);
    return;
  }
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  const double sign = kind == SideKind::Tab ? 1.0 : -1.0;
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  cairo_matrix_t edge;
  // Maps (0, 0) to from, (1, 0) to to, and v along the outward normal, reversed for a socket. For
  // a top side from (0, 0) to (100, 0), profile point (0.5, 0.365) lands at (50, -36.5) as a tab
  // and (50, 36.5) as a socket.
  cairo_matrix_init(&edge, to.x - from.x, to.y - from.y, outward.x * length * sign, outward.y * length * sign, from.x,
                    from.y);
  // The edge mapping applies first and the caller's transform second, so scaling set outside still
  // holds.
  cairo_matrix_multiply(&edge, &edge, &saved);
  cairo_set_matrix(cr, &edge);
  AppendKnob(cr, profile);
  // Cairo stores path points already transformed, so restoring the matrix does not move the knob.
  cairo_set_matrix(cr, &saved);
}

void AppendPieceOutline(cairo_t* cr, double x, double y, double cell, PieceSides sides, const KnobProfile& profile) {
  const Point tl{x, y}, tr{x + cell, y}, br{x + cell, y + cell}, bl{x, y + cell};
  cairo_move_to(cr, tl.x, tl.y);
  // Each side starts at the corner where the previous one ended, as AppendSide requires.
  AppendSide(cr, tl, tr, {0, -1}, sides.up, profile);
  AppendSide(cr, tr, br, {1, 0}, sides.right, profile);
  AppendSide(cr, br, bl, {0, 1}, sides.down, profile);
  AppendSide(cr, bl, tl, {-1, 0}, sides.left, profile);
  cairo_close_path(cr);
}

}  // namespace QuirraTools
