#pragma once
// One row's view on a board: rank, avatar, name and points, over an optional background.
#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

namespace Tovrin::Engine {
class Image;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

// One row of a board: the rank (negative: shown with "+"), name, points and avatar kind.
struct LeaderboardElement {
  std::int32_t Rate = 0;
  std::string Playername;
  std::int64_t Point = 0;
  std::int32_t Type = 0;
};

class UserInfo : public Tovrin::Engine::Component {
 public:
  // Set with the scene.
  Tovrin::Engine::Text* rateText = nullptr;
  Tovrin::Engine::Image* avatarImage = nullptr;
  Tovrin::Engine::Text* nameText = nullptr;
  Tovrin::Engine::Text* pointText = nullptr;
  std::array<Tovrin::Engine::Sprite, 3> avatars;  // avatar kinds 0, 1 and 2
  Tovrin::Engine::Image* backgroundImage = nullptr;

  void Set(const LeaderboardElement& data, Tovrin::Engine::Color backgroundColor);

  // "07", "100", and "100+" for -100.
  static std::string RateText(std::int32_t rate);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
