#pragma once
// Packs an assets folder into the archive AssetSource reads (the build's packed-assets step, and
// tests that need an archive of their own).
#include <filesystem>
#include <string>

namespace Tovrin::Platform {

// Writes the archive through a temporary file and a rename. False and *error when it cannot.
bool PackAssets(const std::filesystem::path& folder, const std::filesystem::path& archive, std::string* error);

}  // namespace Tovrin::Platform
