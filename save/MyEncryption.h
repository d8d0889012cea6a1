#pragma once
// The app's encryption of saved values and cached pictures, with the app's key and IV.
// Never throws: a failure is logged once, naming what was being ciphered, and comes back as
// nullopt.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "save/AESEncryption.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class MyEncryption {
 public:
  // The key and the initialisation vector: each a 16-character printable ASCII text whose
  // bytes are used as they are. Held here only. QUIRRA_AES_KEY and QUIRRA_AES_IV override
  // them (logged once, without the values); every record stored under another pair then
  // reads as absent.
  struct Settings {
    std::string key;
    std::string iv;
  };
  static const Settings& AppSettings();

  // `what` names the value in the log line ("the value of \"app\"").
  static std::optional<Bytes> EncryptBytes(std::span<const std::uint8_t> bytes, std::string_view what = "a value");
  static std::optional<Bytes> DecryptBytes(std::span<const std::uint8_t> bytes, std::string_view what = "a value");
  // UTF-8 both ways: the text is kept byte for byte.
  static Bytes StringToBytes(std::string_view text);
  static std::string BytesToString(std::span<const std::uint8_t> bytes);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
