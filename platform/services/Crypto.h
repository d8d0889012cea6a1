#pragma once
// AES-128-CBC with PKCS#7 padding, Base64 (standard alphabet, padded) and the 128-bit key hash.
// Nothing here logs: a failure comes back to the caller, with its reason, and the caller logs once.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin::Platform::Crypto {

using Bytes = std::vector<uint8_t>;

// The cipher takes int lengths: inputs beyond this are refused before they reach it.
inline constexpr size_t kMaxAesInput = (size_t{1} << 31) - 64;

// nullopt when the key or IV is not 16 bytes, the input is longer than kMaxAesInput or
// (decrypt) empty / badly padded; `why`, when given, then receives the reason.
std::optional<Bytes> AesEncrypt(std::span<const uint8_t> plain, std::string_view key, std::string_view iv,
                                std::string* why = nullptr);
std::optional<Bytes> AesDecrypt(std::span<const uint8_t> cipher, std::string_view key, std::string_view iv,
                                std::string* why = nullptr);

std::string Base64Encode(std::span<const uint8_t> bytes);
std::optional<Bytes> Base64Decode(std::string_view text);  // nullopt on a character outside the alphabet

// 32 lower-case hexadecimal digits of a 128-bit hash (MD5) of the text's bytes; nullopt when
// the crypto library offers no MD5 (then nothing can be named by it).
std::optional<std::string> KeyHash(std::string_view text);

}  // namespace Tovrin::Platform::Crypto
