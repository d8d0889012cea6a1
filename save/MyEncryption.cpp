/*
 * Supplies the AES routines with one key and IV pair, so callers pass only the bytes and a label
 * for the log. The pair is built from the environment or the built-in texts on the first call and
 * then kept for the life of the process. Encrypting and decrypting take the same path: fetch the
 * pair, view both texts as bytes, run the cipher, and turn an exception into a log line and
 * nullopt.
 */
#include "save/MyEncryption.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

// The built-in pair. The save store and the picture cache depend on these exact bytes:
// changing them makes every stored record and cached picture read as absent.
constexpr std::string_view kKey = "QuirraJigsaw#K16";
constexpr std::string_view kIv = "TovrinPuzzleIV16";

// A view, not a copy: it is valid only while `text` lives unchanged, which holds for the strings
// in the static settings.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The environment's value when it is 16 printable ASCII characters; `overridden` tells.
std::string Setting(const char* variable, std::string_view builtIn, bool& overridden) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return std::string(builtIn);
  const std::string_view text(value);
  // The length is in bytes. A byte of 0x80 or more fails whether char is signed (it is negative)
  // or unsigned (it is too large), so accented UTF-8 text is refused.
  const bool printable =
      text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
  if (!printable) {
    Tovrin::Log::Warning("Encryption: {} must be 16 printable ASCII characters; the built-in value is used", variable);
    return std::string(builtIn);
  }
  // Accumulated, so a second setting equal to its built-in text cannot clear the flag raised by
  // the first. A variable that merely repeats the built-in text does not count as an override.
  overridden = overridden || text != builtIn;
  return std::string(text);
}

MyEncryption::Settings MakeSettings() {
  bool overridden = false;
  MyEncryption::Settings settings{Setting("QUIRRA_AES_KEY", kKey, overridden), Setting("QUIRRA_AES_IV", kIv, overridden)};
  if (overridden)
    Tovrin::Log::Warning(
        "Encryption: the key or IV is overridden by QUIRRA_AES_KEY / QUIRRA_AES_IV; records stored under the "
        "built-in pair read as absent and are overwritten by the next save");
  return settings;
}

}  // namespace

const MyEncryption::Settings& MyEncryption::AppSettings() {
  // Initialised once, even with several threads calling; later changes to the environment have no
  // effect.
  static const Settings settings = MakeSettings();
  return settings;
}

std::optional<Bytes> MyEncryption::EncryptBytes(std::span<const std::uint8_t> bytes, std::string_view what) {
  const Settings& settings = AppSettings();
  try {
    return AESEncryption::Encrypt(bytes, AsBytes(settings.key), AsBytes(settings.iv));
  } catch (const std::exception& error) {
    Tovrin::Log::Warning("Encryption: cannot encrypt {}: {}", what, error.what());
    return std::nullopt;
  }
}

std::optional<Bytes> MyEncryption::DecryptBytes(std::span<const std::uint8_t> bytes, std::string_view what) {
  const Settings& settings = AppSettings();
  try {
    return AESEncryption::Decrypt(bytes, AsBytes(settings.key), AsBytes(settings.iv));
  } catch (const std::exception& error) {
    Tovrin::Log::Warning("Encryption: cannot decrypt {}: {}", what, error.what());
    return std::nullopt;
  }
}

Bytes MyEncryption::StringToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string MyEncryption::BytesToString(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
