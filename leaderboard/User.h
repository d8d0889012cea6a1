#pragma once
// One player's record on a board, as every installation reads and writes it:
// {"score": <stars>, "data": {"username": <name>, "type": <avatar kind 0, 1 or 2>}}.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/Json.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct User {
  std::int64_t score = 0;
  // The player's details; the game writes and reads "username" and "type".
  Tovrin::Platform::Json::Value data = Tovrin::Platform::Json::Value::object();

  static User Make(std::int64_t score, std::string username, std::int32_t type);
  std::string Username() const;
  std::int32_t Type() const;

  // The stored form: members score and data.
  std::string ToJson() const;

  // What a fetched record reads as: nullopt for one that cannot be shown (not an object, a
  // score that is not a whole number, no data or no name). A kind outside 0..2 reads as 0 and
  // a name is cleaned of control characters and cut to the name limit; `tidied` tells.
  static std::optional<User> FromFetched(const Tovrin::Platform::Json::Value& record, bool& tidied);
};

// A record with its player key (the device's identifier).
struct UserIndex {
  std::string key;
  User value;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
