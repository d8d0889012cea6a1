#pragma once
// One category (collection) of the catalogue. Its identifier names its puzzle table and cover
// and is the key of its display name in the "Puzzle Collections Table" localisation table.
#include <string>

#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class CategoryData {
 public:
  CategoryData(std::string categoryId, Tovrin::Engine::TexturePtr texture)
      : m_categoryId(std::move(categoryId)), m_texture(std::move(texture)) {}

  const std::string& CategoryId() const { return m_categoryId; }
  // The cover picture; null when the category has none. Decoded off the main thread: empty
  // when the catalogue is first read, drawn by every holder once its pixels arrive.
  const Tovrin::Engine::TexturePtr& Texture() const { return m_texture; }

 private:
  std::string m_categoryId;
  Tovrin::Engine::TexturePtr m_texture;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
