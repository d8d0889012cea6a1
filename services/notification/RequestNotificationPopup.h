#pragma once
// The note shown before the system's notification-permission dialog: it says what the
// reminders are; its one button closes it, and the dialog follows.
#include "shell/popups/ContinuePopup.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class RequestNotificationPopup : public ContinuePopup {};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
