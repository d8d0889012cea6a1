#include "shell/settings/BuildConfig.h"

#include "shell/BuildNumbers.h"  // written by CMake when the build is configured

namespace QuirraStudios::QuirraJigsawPuzzle {

BuildConfig BuildConfig::OfThisBuild() { return {QJ_BUILD_VERSION, QJ_BUILD_NUMBER}; }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
