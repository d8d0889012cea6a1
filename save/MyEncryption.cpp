#include "save/MyEncryption.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/services/Crypto.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

namespace Crypto = Tovrin::Platform::Crypto;

std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<Bytes> MyEncryption::EncryptBytes(std::span<const std::uint8_t> bytes) {
  const auto& settings = Crypto::AppAesSettings();
  try {
    return AESEncryption::Encrypt(bytes, AsBytes(settings.key), AsBytes(settings.iv));
  } catch (const std::exception& error) {
    Tovrin::Log::Warning("Encryption: cannot encrypt: {}", error.what());
    return std::nullopt;
  }
}

std::optional<Bytes> MyEncryption::DecryptBytes(std::span<const std::uint8_t> bytes) {
  const auto& settings = Crypto::AppAesSettings();
  try {
    return AESEncryption::Decrypt(bytes, AsBytes(settings.key), AsBytes(settings.iv));
  } catch (const std::exception& error) {
    Tovrin::Log::Warning("Encryption: cannot decrypt: {}", error.what());
    return std::nullopt;
  }
}

Bytes MyEncryption::StringToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string MyEncryption::BytesToString(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
