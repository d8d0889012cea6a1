#pragma once
// Hands a folder, file or URL to the desktop's opener (xdg-open), as one argument of a program
// started without a shell: nothing in the target can become another argument or a command.
#include <string_view>

namespace Tovrin::Platform {

// False (logged) when the opener cannot be started. Does not wait for it.
bool OpenWithSystemOpener(std::string_view target);

}  // namespace Tovrin::Platform
