// Generates the piece artwork: for every piece type a fill shape (the silhouette)
// and a shadow shape (a soft outline), and for every difficulty the outline of the
// whole board. Usage: make-piece-artwork OUTDIR [--square PX] [--board PX]
// OUTDIR is the ImageData folder; the images land in Pieces/, Shadows/, FullBoards/.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/PlacedPieceType.h"
#include "tools/piece_artwork/CairoHandles.h"
#include "tools/piece_artwork/PieceOutline.h"
#include "tools/piece_artwork/SoftOutline.h"

namespace fs = std::filesystem;
using namespace QuirraTools;
namespace Game = QuirraStudios::QuirraJigsawPuzzle;

namespace {

constexpr int kDifficulties[] = {6, 8, 10, 12, 15, 20};

bool WritePng(const Surface& surface, const fs::path& path) {
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

// The shape images cover a square of twice the cell, the cell being its middle half.
void AppendShapeOutline(cairo_t* cr, int square, Game::PlacedPieceType type, const KnobProfile& profile) {
  const double cell = square / 2.0;
  AppendPieceOutline(cr, cell / 2.0, cell / 2.0, cell, SidesOf(type), profile);
}

Surface FillShape(int square, Game::PlacedPieceType type, const KnobProfile& profile) {
  Surface surface = MakeSurface(CAIRO_FORMAT_ARGB32, square, square);
  Context cr = MakeContext(surface);
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
  AppendShapeOutline(cr.get(), square, type, profile);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_fill(cr.get());
  return surface;
}

Surface ShadowShape(int square, Game::PlacedPieceType type, const KnobProfile& profile) {
  const double cell = square / 2.0;
  // A wide, faint halo under a narrower, darker core: reads as a soft edge, not a line.
  const SoftOutlineStyle halo{cell * 0.045, cell * 0.03, 0.38};
  const SoftOutlineStyle core{cell * 0.014, cell * 0.006, 0.62};
  const auto path = [&](cairo_t* cr) { AppendShapeOutline(cr, square, type, profile); };
  Surface result = SoftOutline(square, square, halo, path);
  Surface coreLayer = SoftOutline(square, square, core, path);
  Context cr = MakeContext(result);
  cairo_set_source_surface(cr.get(), coreLayer.get(), 0, 0);
  cairo_paint(cr.get());
  return result;
}

// Every inner side once (each piece's right and lower side) plus the frame.
void AppendBoardLines(cairo_t* cr, int pixels, int difficulty, const KnobProfile& profile, double inset) {
  const double cell = static_cast<double>(pixels) / difficulty;
  for (int row = 0; row < difficulty; ++row) {
    for (int col = 0; col < difficulty; ++col) {
      const PieceSides sides = SidesOf(Game::PieceTypeAt(row, col, difficulty));
      const double x = col * cell, y = row * cell;
      if (col < difficulty - 1) {
        cairo_move_to(cr, x + cell, y);
        AppendSide(cr, {x + cell, y}, {x + cell, y + cell}, {1, 0}, sides.right, profile);
      }
      if (row < difficulty - 1) {
        cairo_move_to(cr, x + cell, y + cell);
        AppendSide(cr, {x + cell, y + cell}, {x, y + cell}, {0, 1}, sides.down, profile);
      }
    }
  }
  cairo_rectangle(cr, inset, inset, pixels - 2 * inset, pixels - 2 * inset);
}

Surface BoardOutline(int pixels, int difficulty, const KnobProfile& profile) {
  const double unit = pixels / 1024.0;
  const double lineWidth = 2.0 * unit;
  const auto path = [&](cairo_t* cr) { AppendBoardLines(cr, pixels, difficulty, profile, lineWidth / 2); };
  // A dark soft halo keeps the light line readable over bright pictures.
  Surface result = SoftOutline(pixels, pixels, {4.0 * unit, 2.0 * unit, 0.5}, path);
  Context cr = MakeContext(result);
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
  path(cr.get());
  cairo_set_line_width(cr.get(), lineWidth);
  cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.92);
  cairo_stroke(cr.get());
  return result;
}

int ParseSize(const char* text) {
  const int value = std::atoi(text);
  return value >= 16 && value <= 8192 ? value : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR [--square PX] [--board PX]\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  int square = 512, board = 1024;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    int& target = flag == "--square" ? square : board;
    if ((flag != "--square" && flag != "--board") || !(target = ParseSize(argv[i + 1]))) {
      std::fprintf(stderr, "bad option %s %s\n", argv[i], argv[i + 1]);
      return 2;
    }
  }

  std::error_code ec;
  for (const char* dir : {"Pieces", "Shadows", "FullBoards"}) fs::create_directories(root / dir, ec);

  const KnobProfile profile;
  bool ok = true;
  for (const int32_t value : Game::kAllPieceTypeValues) {
    const auto type = static_cast<Game::PlacedPieceType>(value);
    const std::string name = std::to_string(value) + ".png";
    ok &= WritePng(FillShape(square, type, profile), root / "Pieces" / ("fillshapes_" + name));
    ok &= WritePng(ShadowShape(square, type, profile), root / "Shadows" / ("shadowshapes_" + name));
  }
  for (const int difficulty : kDifficulties) {
    ok &= WritePng(BoardOutline(board, difficulty, profile), root / "FullBoards" / ("boardvectors_" + std::to_string(difficulty) + ".png"));
  }
  return ok ? 0 : 1;
}
