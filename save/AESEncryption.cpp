/*
 * Puts exceptions around the Crypto calls, which report failure by an empty result and a reason.
 * Both directions check their arguments first, then hand over the key and IV as raw bytes, and
 * either return the resulting bytes or throw with the reason in the message.
 */
#include "save/AESEncryption.h"

#include <string>
#include <string_view>

#include "platform/services/Crypto.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

namespace Crypto = Tovrin::Platform::Crypto;

// Checks input, key and IV in that order and names the first empty one. Empty input counts as
// missing, so zero bytes cannot be encrypted.
void RequireArguments(std::span<const std::uint8_t> input, const char* inputName, std::span<const std::uint8_t> key,
                      std::span<const std::uint8_t> iv) {
  const auto missing = [](const char* name) { return std::invalid_argument(std::string("missing argument ") + name); };
  if (input.empty()) throw missing(inputName);
  if (key.empty()) throw missing("Key");
  if (iv.empty()) throw missing("IV");
}

// The view carries its length, so zero bytes inside a key do not cut it short. It copies nothing
// and is valid only while the span's bytes live.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

Bytes AESEncryption::Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> iv) {
  RequireArguments(bytesToBeEncrypted, "bytesToBeEncrypted", key, iv);
  std::string why;
  auto cipher = Crypto::AesEncrypt(bytesToBeEncrypted, AsText(key), AsText(iv), &why);
  if (!cipher) throw CryptographicError("AES encryption failed: " + why);
  return std::move(*cipher);
}

Bytes AESEncryption::Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> iv) {
  RequireArguments(bytesToBeDecrypted, "bytesToBeDecrypted", key, iv);
  std::string why;
  auto plain = Crypto::AesDecrypt(bytesToBeDecrypted, AsText(key), AsText(iv), &why);
  if (!plain) throw CryptographicError("AES decryption failed: " + why);
  return std::move(*plain);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
