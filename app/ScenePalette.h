#pragma once
// The colours the scene builders share, each named once: the menus' light pages, and the warm
// panels of the popups and the play screen.
#include "platform/engine/Math.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// The menus' pages (tabs, settings), their white cards and their texts.
namespace PagePalette {
inline const Tovrin::Engine::Color kPage = Tovrin::Engine::Color::FromHex("#F2F3F7");
inline const Tovrin::Engine::Color kCard = Tovrin::Engine::Color::White();
inline const Tovrin::Engine::Color kInk = Tovrin::Engine::Color::FromHex("#1E2330");
inline const Tovrin::Engine::Color kMuted = Tovrin::Engine::Color::FromHex("#8A8F9C");
inline const Tovrin::Engine::Color kLine = Tovrin::Engine::Color::FromHex("#E4E6EC");
}  // namespace PagePalette

// The popups' warm panels over a dark veil, the play screen behind the board, and the gold of
// coins, hints and progress bars.
namespace PanelPalette {
inline const Tovrin::Engine::Color kPanel = Tovrin::Engine::Color::FromHex("#FAF7F0");
inline const Tovrin::Engine::Color kInk = Tovrin::Engine::Color::FromHex("#2D3142");
inline const Tovrin::Engine::Color kMuted = Tovrin::Engine::Color::FromHex("#4F5D75");
inline const Tovrin::Engine::Color kAccent = Tovrin::Engine::Color::FromHex("#EF8354");
inline const Tovrin::Engine::Color kGold = Tovrin::Engine::Color::FromHex("#F2C14E");
inline const Tovrin::Engine::Color kGoldDark = Tovrin::Engine::Color::FromHex("#C8962B");
inline const Tovrin::Engine::Color kGrey = Tovrin::Engine::Color::FromHex("#B0B7C3");
inline const Tovrin::Engine::Color kVeil{0, 0, 0, 0.6f};
inline const Tovrin::Engine::Color kPlayBackground = Tovrin::Engine::Color::FromHex("#3B4150");
// The play screen's button tiles, seen on light and dark backgrounds alike.
inline const Tovrin::Engine::Color kControlTile{0.08f, 0.09f, 0.11f, 0.32f};
}  // namespace PanelPalette

}  // namespace QuirraStudios::QuirraJigsawPuzzle
