// cut-pieces PICTURE N OUTDIR [--mark i,j,...]
// Cuts a picture into N x N pieces with the game's cutting code and writes every piece
// that is not marked as OUTDIR/piece_<index>.png, plus OUTDIR/pieces.tsv with index, type,
// width and height of each. PICTURE is a catalogue puzzle identifier, a URL or a JPEG or PNG
// file; it is read through the game's picture store, as the loading screen reads it.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "game/PieceCutter.h"
#include "game/board/GameplaceController.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Time.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Pictures.h"
#include "platform/services/Services.h"

namespace fs = std::filesystem;
namespace Game = QuirraStudios::QuirraJigsawPuzzle;

namespace {

// Runs the game's cutting routine to its end on a bare frame clock.
std::vector<Game::PlacedPieceData> Cut(Tovrin::Engine::TexturePtr picture, int size, std::vector<bool> mark) {
  std::vector<Game::PlacedPieceData> pieces;
  Tovrin::Engine::Routine routine = Game::GameplaceController::SplitTexture(
      std::move(picture), size, std::move(mark),
      [&](std::vector<Game::PlacedPieceData> result) { pieces = std::move(result); });
  for (bool running = routine.Start(); running; running = routine.Step()) Tovrin::Engine::Time::Advance(1.0f / 60);
  return pieces;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "3,7,12" -> marks at those indices; nullopt on anything malformed or out of range.
std::optional<std::vector<bool>> ParseMarks(std::string_view list, int count) {
  std::vector<bool> mark(static_cast<size_t>(count), false);
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const auto index = ParseInt(list.substr(0, comma));
    if (!index || *index < 0 || *index >= count) return std::nullopt;
    mark[static_cast<size_t>(*index)] = true;
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return mark;
}

// The URL of a catalogue puzzle's picture, or of the given URL or file.
std::string PictureUrl(const std::string& picture) {
  if (const auto puzzle = Game::PuzzleManager::FindPuzzle(picture)) return puzzle->GetStreamingAssetsTexturePath();
  if (picture.find("://") != std::string::npos) return picture;
  std::string url = "file://";
  for (char c : fs::absolute(picture).lexically_normal().string()) {
    if (c == '%') url += "%25";  // these would end the path or start an escape
    else if (c == '#') url += "%23";
    else if (c == '?') url += "%3F";
    else url += c;
  }
  return url;
}

// Loads the picture through the picture store on a headless engine; null when it cannot.
Tovrin::Engine::TexturePtr LoadThroughStore(Tovrin::Engine::EngineCore& engine, const std::string& url) {
  engine.AddFrameHook([] { Tovrin::Platform::Services::Http().Step(); });
  bool answered = false;
  Tovrin::Engine::TexturePtr texture;
  Game::Texture2DDatabase::Load(url, 0, [&](const std::string&, std::int32_t, Tovrin::Engine::TexturePtr t) {
    texture = std::move(t);
    answered = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!answered && std::chrono::steady_clock::now() < deadline) {
    engine.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return texture;
}

// PNG keeps straight alpha and stores rows top-down; the encoder flips at the edge.
bool WritePng(const Tovrin::PixelBuffer& pixels, const fs::path& file) {
  const auto png = Tovrin::Platform::Pictures::EncodePng(pixels);
  return png && Tovrin::Platform::Files::WriteBytes(file, *png);
}

int Usage() {
  std::fprintf(stderr, "usage: cut-pieces PICTURE N OUTDIR [--mark i,j,...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) return Usage();
  const auto size = ParseInt(argv[2]);
  if (!size || *size < 1 || *size > 100) {
    std::fprintf(stderr, "N must be a whole number from 1 to 100\n");
    return 2;
  }
  const int count = *size * *size;
  std::vector<bool> mark(static_cast<size_t>(count), false);
  if (argc == 6) {
    if (std::string_view(argv[4]) != "--mark") return Usage();
    auto parsed = ParseMarks(argv[5], count);
    if (!parsed) {
      std::fprintf(stderr, "--mark takes piece indices from 0 to %d separated by commas\n", count - 1);
      return 2;
    }
    mark = std::move(*parsed);
  }

  Tovrin::Engine::EngineOptions engineOptions;
  engineOptions.drawEveryFrame = false;
  Tovrin::Engine::EngineCore engine(engineOptions);
  const std::string url = PictureUrl(argv[1]);
  Tovrin::Engine::TexturePtr picture = LoadThroughStore(engine, url);
  if (!picture) {
    std::fprintf(stderr, "cannot read %s (%s) as a picture\n", argv[1], url.c_str());
    return 1;
  }
  const fs::path outDir = argv[3];
  std::error_code ec;
  fs::create_directories(outDir, ec);
  std::ofstream table(outDir / "pieces.tsv");
  if (!table) {
    std::fprintf(stderr, "cannot write %s\n", (outDir / "pieces.tsv").c_str());
    return 1;
  }

  table << "index\ttype\twidth\theight\n";
  bool ok = true;
  for (const Game::PlacedPieceData& piece : Cut(picture, *size, std::move(mark))) {
    // Every piece shows its span of the one picture the cutting made readable.
    const Tovrin::PixelBuffer* whole = piece.Picture() ? piece.Picture()->Pixels() : nullptr;
    if (!whole) {
      std::fprintf(stderr, "piece %d has no pixels\n", piece.Index());
      ok = false;
      continue;
    }
    const Tovrin::PixelBuffer cut = Game::CutPiecePixels(*whole, *size, piece.Index());
    const Tovrin::PixelBuffer* pixels = &cut;
    ok &= WritePng(*pixels, outDir / ("piece_" + std::to_string(piece.Index()) + ".png"));
    table << piece.Index() << '\t' << Game::ToInt(piece.Type()) << '\t' << pixels->width << '\t' << pixels->height
          << '\n';
  }
  return ok ? 0 : 1;
}
