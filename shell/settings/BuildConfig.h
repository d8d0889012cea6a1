#pragma once
// The build's version strings: the CMake project version and the build number set when the
// build was configured (-DQJ_BUILD_NUMBER=..., else the commit count of the checkout).
#include <string>

namespace QuirraStudios::QuirraJigsawPuzzle {

struct BuildConfig {
  std::string buildVersion;
  std::string buildNumber;

  static BuildConfig OfThisBuild();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
