#pragma once
// The app's name and version as the device reports them; the name also names the app's folders.
#include <string_view>

namespace Tovrin::Platform {

struct AppIdentity {
  std::string_view name;
  std::string_view version;
};

const AppIdentity& App();

}  // namespace Tovrin::Platform
