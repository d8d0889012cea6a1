#pragma once
// Outlines of pieces and of whole boards, drawn from a piece's type flags.
#include <cairo.h>

#include "game/PlacedPieceType.h"
#include "tools/piece_artwork/KnobProfile.h"

namespace QuirraTools {

enum class SideKind { Flat, Tab, Socket };

struct PieceSides {
  SideKind left, up, right, down;
};

PieceSides SidesOf(QuirraStudios::QuirraJigsawPuzzle::PlacedPieceType type);

struct Point {
  double x, y;
};

// Appends one side from `from` to `to` (cairo's current point must be `from`).
// `outward` is the unit normal pointing away from the piece body.
void AppendSide(cairo_t* cr, Point from, Point to, Point outward, SideKind kind, const KnobProfile& profile);

// A closed outline of the cell with top-left corner (x, y) and side `cell`
// (screen coordinates, y down), run clockwise.
void AppendPieceOutline(cairo_t* cr, double x, double y, double cell, PieceSides sides, const KnobProfile& profile);

}  // namespace QuirraTools
