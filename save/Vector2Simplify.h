/*
 * Holds two floats and stores them as a JSON object, using the shared float codec for each.
 */
#pragma once
// A pair of floats as stored: {"x":..,"y":..}.
#include "save/SaveJson.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct Vector2Simplify {
  float x = 0;
  float y = 0;

  // Compares exactly, without a tolerance; a NaN makes two pairs unequal.
  friend bool operator==(const Vector2Simplify&, const Vector2Simplify&) = default;
};

template <>
struct JsonCodec<Vector2Simplify> {
  static SaveJson Write(const Vector2Simplify& value) {
    SaveJson json = SaveJson::object();
    WriteMember(json, "x", value.x);
    WriteMember(json, "y", value.y);
    return json;
  }
  static void Read(const SaveJson& json, Vector2Simplify& into) {
    RequireObject(json);
    ReadMember(json, "x", into.x);
    ReadMember(json, "y", into.y);
  }
  // Both floats start at 0, so a stored {"x":0.5} reads as (0.5, 0).
  static Vector2Simplify New() { return {}; }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
