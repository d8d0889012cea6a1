/*
 * Serves one compile-time constant identity; without a build-supplied QJ_VERSION its version reads
 * "0.0.0".
 */
#include "platform/services/AppIdentity.h"

#ifndef QJ_VERSION
#define QJ_VERSION "0.0.0"
#endif

namespace Tovrin::Platform {

const AppIdentity& App() {
  static constexpr AppIdentity identity{"Quirra Jigsaw", QJ_VERSION};
  return identity;
}

}  // namespace Tovrin::Platform
