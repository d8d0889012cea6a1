// Packs the assets folder into the one archive --assets also accepts, and writes its index
// beside it (for bindings that serve the folder itself, as the phone's package does).
//   pack-assets ASSETS_FOLDER ARCHIVE INDEX
#include "platform/services/AssetPacker.h"
#include "platform/services/AssetSource.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  using Tovrin::Platform::AssetSource;
  if (argc != 4) {
    std::fputs("usage: pack-assets ASSETS_FOLDER ARCHIVE INDEX\n", stderr);
    return 2;
  }
  std::string error;
  if (!Tovrin::Platform::PackAssets(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "pack-assets: %s\n", error.c_str());
    return 1;
  }
  auto packed = AssetSource::Open(argv[2]);
  if (!packed || !packed->IsArchive()) {
    std::fprintf(stderr, "pack-assets: %s does not read back\n", argv[2]);
    return 1;
  }
  std::ofstream index(argv[3], std::ios::binary | std::ios::trunc);
  index << AssetSource::IndexText(packed->Index());
  if (!index.flush()) {
    std::fprintf(stderr, "pack-assets: cannot write %s\n", argv[3]);
    return 1;
  }
  std::printf("pack-assets: %zu entries in %s\n", packed->Index().size(), argv[2]);
  return 0;
}
