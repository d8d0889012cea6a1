/*
 * Wraps OpenSSL's AES-128-CBC and MD5 and implements Base64 by hand, all as functions without
 * shared mutable state. AesEncrypt and AesDecrypt differ only in the direction flag they give
 * RunCipher, which checks sizes, runs the cipher and trims the output. Failures come back as
 * nullopt, and the cipher functions can also fill in a reason.
 */
#include "platform/services/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace Tovrin::Platform::Crypto {
namespace {

constexpr size_t kAesBytes = 16;

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const uint8_t* Raw(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// Lets RunCipher report and return in one statement; a null why just drops the reason.
std::optional<Bytes> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

// Encrypting accepts any length up to the limit, even none. Decrypting needs at least one whole
// block, because padding always adds 1 to 16 bytes.
std::optional<Bytes> RunCipher(std::span<const uint8_t> input, std::string_view key, std::string_view iv, bool encrypt,
                               std::string* why) {
  // OpenSSL gets bare pointers and reads 16 bytes from each, so shorter views would be read past
  // their end.
  if (key.size() != kAesBytes || iv.size() != kAesBytes)
    return Refuse(why, "the key and IV must be 16 bytes each (got " + std::to_string(key.size()) + " and " +
                           std::to_string(iv.size()) + ")");
  if (input.size() > kMaxAesInput) return Refuse(why, std::to_string(input.size()) + " bytes are too many to cipher");
  if (!encrypt && (input.empty() || input.size() % kAesBytes != 0))
    return Refuse(why, std::to_string(input.size()) + " bytes are not a whole number of blocks");
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Raw(key), Raw(iv), encrypt ? 1 : 0) != 1)
    return Refuse(why, "AES-128-CBC is not available");
  // Room for one block of padding beyond the input. Encrypting 20 bytes reserves 36: the update
  // writes 16, the final call another 16, and the resize below cuts the result to 32.
  Bytes out(input.size() + kAesBytes);
  int written = 0;
  int tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
    return Refuse(why, encrypt ? "the cipher failed" : "bad padding (a wrong key or damaged data)");
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
  return out;
}

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each byte value to its 6-bit value, or -1 outside the alphabet; 0 cannot mark a gap because
// it stands for 'A'. '=' is -1 as well, so Base64Decode tests for it before looking it up.
constexpr std::array<int8_t, 256> MakeBase64Lookup() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (size_t i = 0; i < kBase64Alphabet.size(); ++i) table[static_cast<uint8_t>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kBase64Lookup = MakeBase64Lookup();

}  // namespace

std::optional<Bytes> AesEncrypt(std::span<const uint8_t> plain, std::string_view key, std::string_view iv,
                                std::string* why) {
  return RunCipher(plain, key, iv, true, why);
}

std::optional<Bytes> AesDecrypt(std::span<const uint8_t> cipher, std::string_view key, std::string_view iv,
                                std::string* why) {
  return RunCipher(cipher, key, iv, false, why);
}

// Three bytes become four characters. The single byte 0x41 gives n = 0x410000, whose top two 6-bit
// groups are both 16, hence "QQ==".
std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kBase64Alphabet[(n >> 18) & 63];
    out += kBase64Alphabet[(n >> 12) & 63];
    out += kBase64Alphabet[(n >> 6) & 63];
    out += kBase64Alphabet[n & 63];
  }
  if (size_t rest = bytes.size() - i; rest > 0) {
    uint32_t n = uint32_t{bytes[i]} << 16;
    if (rest == 2) n |= uint32_t{bytes[i + 1]} << 8;
    out += kBase64Alphabet[(n >> 18) & 63];
    out += kBase64Alphabet[(n >> 12) & 63];
    out += rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Strict about form: the length must be a multiple of 4, and line breaks or spaces are refused. An
// empty text decodes to no bytes, which differs from nullopt.
std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    uint32_t n = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      int v = 0;
      if (c == '=') {
        // With "QQ==" padding is 2, so '=' is allowed at k = 2 and 3. In "QQ=Q" padding is 1, and
        // the '=' at k = 2 is refused.
        if (!last || k < 4 - padding) return std::nullopt;  // '=' only as trailing padding
      } else {
        // The cast keeps characters above 127 from becoming negative indexes.
        v = kBase64Lookup[static_cast<uint8_t>(c)];
        if (v < 0) return std::nullopt;
      }
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    out.push_back(static_cast<uint8_t>(n >> 16));
    // Padding shortens only the last group: one '=' leaves two bytes, two leave one.
    if (!last || padding < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (!last || padding < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

std::optional<std::string> KeyHash(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // MD5 lives in OpenSSL's default provider, which a configuration may leave out.
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 || length != 16)
    return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so 0x0a gives "0a" and each byte takes exactly two digits.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace Tovrin::Platform::Crypto
