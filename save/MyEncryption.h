#pragma once
// The app's encryption of saved values, with the key and IV of the crypto settings.
// Never throws: a failure is logged and comes back as nullopt.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "save/AESEncryption.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class MyEncryption {
 public:
  static std::optional<Bytes> EncryptBytes(std::span<const std::uint8_t> bytes);
  static std::optional<Bytes> DecryptBytes(std::span<const std::uint8_t> bytes);
  // UTF-8 both ways: the text is kept byte for byte.
  static Bytes StringToBytes(std::string_view text);
  static std::string BytesToString(std::span<const std::uint8_t> bytes);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
