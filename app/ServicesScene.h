#pragma once
// The scene parts of sharing, links and reminders: the notification note, the other-games
// popup, the share button of the finished-puzzle screens and the settings tab's link rows.
#include "platform/engine/Math.h"

namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class OtherGamesPopup;
class PopupManager;
class RequestNotificationPopup;
class ShareImageButton;
class PuzzleDetailView;
class VictoryView;

// Both popups go under `layer` (over every screen), switched off; the note is registered.
void BuildServicesPopups(Tovrin::Engine::Node& layer, PopupManager& popups);
RequestNotificationPopup& BuildRequestNotificationPopup(Tovrin::Engine::Node& layer);
OtherGamesPopup& BuildOtherGamesPopup(Tovrin::Engine::Node& layer);

// A round share button `side` units wide at `anchor` + `offset` of `parent`, with the click
// sound and the watermark composition of the picture download.
ShareImageButton& BuildShareImageButton(Tovrin::Engine::Node& parent, Tovrin::Engine::Vec2 anchor,
                                        Tovrin::Engine::Vec2 offset, float side);

// The victory screen's share button, in the picture's lower left corner; the screen hands it
// each finished puzzle.
void AddVictoryShareButton(VictoryView& view);
// The detail screen's share button, beside the download button; shown for a finished puzzle.
void AddDetailShareButton(PuzzleDetailView& view);

// Puts the link component of each kind on a row that already has its Button: share the app,
// rate, contact, other games (hidden on the first launch).
enum class LinkRow { ShareApp, Rate, Contact, OtherGames };
void MakeLinkRow(Tovrin::Engine::Node& row, LinkRow kind);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
