#include "platform/services/Crypto.h"

#include "platform/engine/Log.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace Tovrin::Platform::Crypto {
namespace {

constexpr size_t kAesBytes = 16;

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const uint8_t* Raw(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

std::optional<Bytes> RunCipher(std::span<const uint8_t> input, std::string_view key, std::string_view iv, bool encrypt) {
  if (key.size() != kAesBytes || iv.size() != kAesBytes) {
    Log::Error("AES: the key and IV must be {} bytes each (got {} and {})", kAesBytes, key.size(), iv.size());
    return std::nullopt;
  }
  if (!encrypt && (input.empty() || input.size() % kAesBytes != 0)) {
    Log::Error("AES: cannot decrypt {} bytes: not a whole number of blocks", input.size());
    return std::nullopt;
  }
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Raw(key), Raw(iv), encrypt ? 1 : 0) != 1) {
    Log::Error("AES: cannot set up the cipher");
    return std::nullopt;
  }
  Bytes out(input.size() + kAesBytes);
  int written = 0;
  int tail = 0;
  // EVP takes int lengths; records and pictures stay far below that.
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    if (!encrypt) Log::Error("AES: decryption failed (wrong key or damaged data: bad padding)");
    else Log::Error("AES: encryption failed");
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
  return out;
}

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeBase64Lookup() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (size_t i = 0; i < kBase64Alphabet.size(); ++i) table[static_cast<uint8_t>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kBase64Lookup = MakeBase64Lookup();

}  // namespace

namespace {
// A setting from the environment when it is 16 printable ASCII characters, else the default.
std::string AesSetting(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return fallback;
  std::string_view text(value);
  bool printable = text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
  if (!printable) {
    Log::Warning("{} must be 16 printable ASCII characters; the default is used", variable);
    return fallback;
  }
  return std::string(text);
}
}  // namespace

const AesSettings& AppAesSettings() {
  // The app's key and IV, settings with built-in defaults. The save store and the picture
  // cache depend on these exact bytes: changing them makes every stored record and cached
  // picture unreadable (they then read as absent).
  static const AesSettings settings{AesSetting("QUIRRA_AES_KEY", "QuirraJigsaw#K16"),
                                    AesSetting("QUIRRA_AES_IV", "TovrinPuzzleIV16")};
  return settings;
}

std::optional<Bytes> AesEncrypt(std::span<const uint8_t> plain, std::string_view key, std::string_view iv) {
  return RunCipher(plain, key, iv, true);
}

std::optional<Bytes> AesDecrypt(std::span<const uint8_t> cipher, std::string_view key, std::string_view iv) {
  return RunCipher(cipher, key, iv, false);
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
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
        if (!last || k < 4 - padding) return std::nullopt;  // '=' only as trailing padding
      } else {
        v = kBase64Lookup[static_cast<uint8_t>(c)];
        if (v < 0) return std::nullopt;
      }
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (!last || padding < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (!last || padding < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

std::string KeyHash(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 || length != 16) {
    // MD5 lives in OpenSSL's default provider; without it no key could be named at all.
    Log::Error("key hash: MD5 is not available");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace Tovrin::Platform::Crypto
