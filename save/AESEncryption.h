#pragma once
// One-shot AES-128-CBC with PKCS#7 padding. Throws: std::invalid_argument for a missing input,
// key or IV (naming it), CryptographicError when the cipher refuses (bad key size, bad padding).
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle {

using Bytes = std::vector<std::uint8_t>;

class CryptographicError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AESEncryption {
 public:
  static Bytes Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted, std::span<const std::uint8_t> key,
                       std::span<const std::uint8_t> iv);
  static Bytes Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted, std::span<const std::uint8_t> key,
                       std::span<const std::uint8_t> iv);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
