#pragma once
// AES-128-CBC with PKCS#7 padding, Base64 (standard alphabet, padded) and the 128-bit key hash.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin::Platform::Crypto {

using Bytes = std::vector<uint8_t>;

// The app's key and initialisation vector: each a 16-character printable ASCII text whose
// bytes are used as they are. The one place they are held.
struct AesSettings {
  std::string key;
  std::string iv;
};
const AesSettings& AppAesSettings();

// nullopt when the key or IV is not 16 bytes, or (decrypt) the input is empty / badly padded.
std::optional<Bytes> AesEncrypt(std::span<const uint8_t> plain, std::string_view key, std::string_view iv);
std::optional<Bytes> AesDecrypt(std::span<const uint8_t> cipher, std::string_view key, std::string_view iv);

std::string Base64Encode(std::span<const uint8_t> bytes);
std::optional<Bytes> Base64Decode(std::string_view text);  // nullopt on a character outside the alphabet

// 32 lower-case hexadecimal digits of a 128-bit hash (MD5) of the text's bytes.
std::string KeyHash(std::string_view text);

}  // namespace Tovrin::Platform::Crypto
