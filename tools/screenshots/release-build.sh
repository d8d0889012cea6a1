# Sourced by the screenshot scripts from the checkout's top folder: build_release OUT TARGET...
# builds the Release targets into build/release with the machine's job cap (QJ_JOBS, 4 when
# unset), logging to OUT/build.log and showing its last lines when the build fails.
build_release() {
  local out=$1
  shift
  mkdir -p "$out"
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQJ_BUILD_TESTS=OFF -DQJ_BUILD_BENCH=OFF >/dev/null
  cmake --build build/release -j"${QJ_JOBS:-4}" --target "$@" >"$out/build.log" 2>&1 || { tail -30 "$out/build.log"; exit 1; }
}
