// Lays all piece artwork on one sheet so a person can check it at a glance:
// row 1 the fill shapes on a dark ground, row 2 the shadow shapes on a light
// ground, row 3 each fill shape with its shadow over it, row 4 the board outlines
// over a mid-grey ground. Usage: piece-artwork-sheet IMAGEDATA_DIR OUT.png
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/PlacedPieceType.h"
#include "tools/piece_artwork/CairoHandles.h"

namespace fs = std::filesystem;
using namespace QuirraTools;
namespace Game = QuirraStudios::QuirraJigsawPuzzle;

namespace {

// Side in pixels of the tiles in the first three rows; kLabel is the height of the caption strip
// beneath a tile.
constexpr int kTile = 160;
constexpr int kLabel = 18;
// Must match the generator's list, since these numbers form the board file names; the board loop
// and the tile width both count on six entries.
constexpr int kDifficulties[] = {6, 8, 10, 12, 15, 20};

// On failure cairo hands back an error surface, not null, so the status is what tells. Returning
// null lets the caller carry on with the other images.
Surface Load(const fs::path& path) {
  Surface s(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return nullptr;
  }
  return s;
}

// Scales by width alone, so an image fills its tile exactly only when square: 512 pixels into 160
// gives a scale of 0.3125. A null image leaves the bare ground showing.
void DrawScaled(cairo_t* cr, const Surface& image, double x, double y, double size) {
  if (!image) return;
  const double scale = size / cairo_image_surface_get_width(image.get());
  cairo_save(cr);
  // Translating before scaling keeps x and y in sheet pixels.
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  // The filter belongs to the current source pattern, so it has to follow the call that sets the
  // source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Paints an opaque ground, so it must run before the artwork is drawn on the same spot. The
// caption's baseline sits 5 pixels above the bottom of its strip.
void Tile(cairo_t* cr, double x, double y, double size, double grey, const std::string& label) {
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_rectangle(cr, x, y, size, size);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_move_to(cr, x + 4, y + size + kLabel - 5);
  cairo_show_text(cr, label.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IMAGEDATA_DIR OUT.png\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  constexpr int kTypes = static_cast<int>(std::size(Game::kAllPieceTypeValues));
  const int cellW = kTile + 8, cellH = kTile + kLabel + 8;
  // Six board tiles with 8-pixel gaps share the width of the piece rows. If there were 10 types,
  // (1680 - 8) / 6 - 8 would give 270.
  const int boardTile = (kTypes * cellW - 8) / 6 - 8;
  Surface sheet = MakeSurface(CAIRO_FORMAT_RGB24, kTypes * cellW + 8, 3 * cellH + boardTile + kLabel + 16);
  Context cr = MakeContext(sheet);
  cairo_set_source_rgb(cr.get(), 0.93, 0.93, 0.9);
  cairo_paint(cr.get());
  cairo_set_font_size(cr.get(), 13);

  bool ok = true;
  for (int i = 0; i < kTypes; ++i) {
    const std::string type = std::to_string(Game::kAllPieceTypeValues[i]);
    const Surface fill = Load(root / "Pieces" / ("fillshapes_" + type + ".png"));
    const Surface shadow = Load(root / "Shadows" / ("shadowshapes_" + type + ".png"));
    // A failed load clears the flag without stopping, so one run reports each unreadable image and
    // still produces a sheet.
    ok &= fill && shadow;
    const double x = 8 + i * cellW;
    Tile(cr.get(), x, 8, kTile, 0.25, "fill " + type);
    DrawScaled(cr.get(), fill, x, 8, kTile);
    Tile(cr.get(), x, 8 + cellH, kTile, 0.97, "shadow " + type);
    DrawScaled(cr.get(), shadow, x, 8 + cellH, kTile);
    Tile(cr.get(), x, 8 + 2 * cellH, kTile, 0.55, "both " + type);
    DrawScaled(cr.get(), fill, x, 8 + 2 * cellH, kTile);
    DrawScaled(cr.get(), shadow, x, 8 + 2 * cellH, kTile);
  }
  for (int i = 0; i < 6; ++i) {
    const std::string difficulty = std::to_string(kDifficulties[i]);
    const Surface board = Load(root / "FullBoards" / ("boardvectors_" + difficulty + ".png"));
    ok &= static_cast<bool>(board);
    const double x = 8 + i * (boardTile + 8);
    Tile(cr.get(), x, 8 + 3 * cellH, boardTile, 0.5, "board " + difficulty);
    DrawScaled(cr.get(), board, x, 8 + 3 * cellH, boardTile);
  }
  const bool written = cairo_surface_write_to_png(sheet.get(), argv[2]) == CAIRO_STATUS_SUCCESS;
  if (!written) std::fprintf(stderr, "cannot write %s\n", argv[2]);
  // Cairo's static data may be reset only once no cairo objects are alive, so the context and
  // sheet go first; the loaded images already ended with their loop bodies.
  cr.reset();
  sheet.reset();
  cairo_debug_reset_static_data();  // lets leak checkers see a clean exit
  FcFini();
  return ok && written ? 0 : 1;
}
