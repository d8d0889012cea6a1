#pragma once
// Small builders the scene files share for labels (plain or bound to a text table) and icons
// that take no touches.
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// A label on `n` that lets touches through to what lies beneath.
Tovrin::Engine::Text& Label(Tovrin::Engine::Node& n, float size, Tovrin::Engine::Color color,
                            Tovrin::Engine::TextAnchor alignment, bool bold = false);

// A centred label on `n` that lets touches through.
Tovrin::Engine::Text& Label(Tovrin::Engine::Node& n, float size, Tovrin::Engine::Color color, bool bold);

// A centred label on `n` showing the entry `key` of `table` in the player's language.
Tovrin::Engine::LocalizedLabel& Bound(Tovrin::Engine::Node& n, const char* table, const char* key, float size,
                                      Tovrin::Engine::Color color, bool bold);

// A tinted picture on `n` that lets touches through.
Tovrin::Engine::Image& Icon(Tovrin::Engine::Node& n, Tovrin::Engine::TexturePtr texture, Tovrin::Engine::Color color);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
