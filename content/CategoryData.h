#pragma once
// One category (collection) of the catalogue. Its identifier names its puzzle table and cover
// and is the key of its display name in the "Puzzle Collections Table" localisation table.
#include <string>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class CategoryData {
 public:
  static constexpr float kCentredCover = 0.5f;

  CategoryData(std::string categoryId, Tovrin::Engine::TexturePtr texture, float coverFocus = kCentredCover)
      : m_categoryId(std::move(categoryId)), m_texture(std::move(texture)), m_coverFocus(coverFocus) {}

  const std::string& CategoryId() const { return m_categoryId; }
  // The cover picture; null when the category has none. Decoded off the main thread: empty
  // when the catalogue is first read, drawn by every holder once its pixels arrive.
  const Tovrin::Engine::TexturePtr& Texture() const { return m_texture; }
  // How far down the cover (0 top, 1 bottom) its subject is: a card cut to a wider shape
  // keeps that line as near its middle as the picture allows.
  float CoverFocus() const { return m_coverFocus; }

 private:
  std::string m_categoryId;
  Tovrin::Engine::TexturePtr m_texture;
  float m_coverFocus = kCentredCover;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
