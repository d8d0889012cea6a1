# The third-party libraries, reached everywhere else by neutral names (qj::sdl2, qj::sqlite, ...)
# so both targets build from one tree: on the desktop they come from the system through
# pkg-config and CMake's find modules; the phone build fills the same names from sources
# pinned by hash (not written yet: the stop below names what each needs). Nothing outside this file names a library's own target.
function(qj_dependency name)
  add_library(qj_dep_${name} INTERFACE)
  target_link_libraries(qj_dep_${name} INTERFACE ${ARGN})
  add_library(qj::${name} ALIAS qj_dep_${name})
endfunction()

if(ANDROID)
  # Stops before any target exists: none of the sources below can be pinned and built from this
  # machine (no NDK, no release archives to hash), and the phone's own bindings are missing too.
  message(FATAL_ERROR
    "The phone build needs, for each neutral name, a pinned source (FetchContent URL and hash) "
    "or a binding that is not written yet:\n"
    "  qj::sdl2    SDL2 2.32.x (shared libSDL2.so, its Java copied from the same release), "
    "SDL2_ttf with vendored FreeType and HarfBuzz, SDL2_mixer with WAV and OGG only; "
    "SDL2_image dropped once PNG writing moves onto libpng\n"
    "  qj::sqlite  the SQLite amalgamation, static, SQLITE_TEMP_STORE=3\n"
    "  qj::curl    none: HTTP goes through a JNI binding (HttpURLConnection) in platform/android\n"
    "  qj::zip     none: built-in content is read through AAssetManager in platform/android\n"
    "  qj::crypto  none: a small vendored AES-128-CBC and MD5 in place of libcrypto on both targets\n"
    "  qj::jpeg qj::png  libjpeg-turbo and libpng from source, zlib from the NDK\n"
    "  qj::json qj::fmt  nlohmann-json 3 and fmt at the desktop's major versions\n"
    "  qj::threads the NDK's own")
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer SDL2_image)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(ZIP REQUIRED IMPORTED_TARGET libzip)
find_package(OpenSSL REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)

qj_dependency(sdl2 PkgConfig::SDL2)  # SDL2 with SDL2_ttf, SDL2_mixer and SDL2_image
qj_dependency(curl PkgConfig::CURL)
qj_dependency(sqlite PkgConfig::SQLITE)
qj_dependency(zip PkgConfig::ZIP)
qj_dependency(crypto OpenSSL::Crypto)
qj_dependency(jpeg JPEG::JPEG)
qj_dependency(png PNG::PNG)
qj_dependency(json nlohmann_json::nlohmann_json)
qj_dependency(fmt fmt::fmt)
qj_dependency(threads Threads::Threads)
