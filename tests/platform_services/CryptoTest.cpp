/*
 * Checks AES-128 in CBC mode, Base64 and the MD5 key hash against published vectors, then against
 * input they must refuse. Small converters turn hex and text into Bytes and back, since the
 * ciphers take data as bytes but key and IV as strings. Refusals come back as empty optionals, so
 * each successful result is asserted before it is read. The tests share only constants and can run
 * in any order.
 */
#include "platform/services/Crypto.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace Tovrin::Platform::Crypto {
namespace {

// Takes two digits per byte, so "2b7e" gives 0x2b, 0x7e. An odd last digit is dropped.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Copies by range, so zero bytes survive: the NIST IV starts with 00 and would come out empty as a
// C string.
std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

Bytes AsBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// NIST SP 800-38A, F.2.1 CBC-AES128.Encrypt.
constexpr std::string_view kNistKey = "2b7e151628aed2a6abf7158809cf4f3c";
constexpr std::string_view kNistIv = "000102030405060708090a0b0c0d0e0f";
constexpr std::string_view kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
constexpr std::string_view kNistCipher =
    "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";

TEST(Aes, MatchesTheNistCbcVectorAndAddsOneFullPaddingBlock) {
  const std::string key = AsText(FromHex(kNistKey));
  const std::string iv = AsText(FromHex(kNistIv));
  const Bytes plain = FromHex(kNistPlain);

  auto cipher = AesEncrypt(plain, key, iv);
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 80u) << "64 bytes of data plus a whole PKCS#7 block";
  // The published vector has no padding, so only its four blocks are compared; the fifth is
  // checked by decrypting.
  EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 64), FromHex(kNistCipher));

  auto back = AesDecrypt(*cipher, key, iv);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, plain);
}

// A pair of the app's kind: 16 printable ASCII characters each, used as they are.
struct {
  std::string key = "QuirraJigsaw#K16";
  std::string iv = "TovrinPuzzleIV16";
} const kApp;

TEST(Aes, RoundTripsTextWithPrintableSettingsInWholeBlocks) {
  const auto& app = kApp;
  // Padding adds 1 to 16 bytes: 0 and 1 characters give 16 bytes, while 21 and exactly 16 both
  // give 32.
  for (std::string_view text : {"", "x", "{\"Coin\":150,\"Hint\":2}", "exactly 16 bytes"}) {
    auto cipher = AesEncrypt(AsBytes(text), app.key, app.iv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size() % 16, 0u);
    EXPECT_GT(cipher->size(), text.size());
    auto back = AesDecrypt(*cipher, app.key, app.iv);
    ASSERT_TRUE(back);
    EXPECT_EQ(AsText(*back), text);
  }
}

TEST(Aes, WrongKeysDamagedDataAndBadSizesFailCleanly) {
  const auto& app = kApp;
  const Bytes plain = AsBytes("{\"Coin\":150,\"Hint\":2,\"Username\":\"Player12345\"}");
  auto cipher = AesEncrypt(plain, app.key, app.iv);
  ASSERT_TRUE(cipher);

  // This key has the right length, so it gets past the size check and fails only after decrypting.
  // Random bytes can pass as padding about once in 256 times; the fixed inputs make the outcome
  // repeat.
  EXPECT_FALSE(AesDecrypt(*cipher, "another key 16 b", app.iv)) << "the padding does not check out";
  Bytes truncated(cipher->begin(), cipher->end() - 1);
  EXPECT_FALSE(AesDecrypt(truncated, app.key, app.iv));
  // Even an empty text encrypts to one block, so no bytes at all is never a valid cipher.
  EXPECT_FALSE(AesDecrypt(Bytes{}, app.key, app.iv));
  EXPECT_FALSE(AesEncrypt(plain, "short", app.iv));
  EXPECT_FALSE(AesEncrypt(plain, app.key, "seventeen bytes!!"));
  EXPECT_FALSE(AesDecrypt(*cipher, app.key, ""));

  // The cipher counts in int: a longer input is refused before a byte of it is read (the
  // span points at 80 real bytes; reading further would be caught by the sanitizer).
  std::string why;
  // 2^31 is one more than the largest int. It is also a multiple of 16, so the block-size rule
  // alone would not refuse it, which is why the message is checked too.
  const std::span<const uint8_t> huge(cipher->data(), size_t{1} << 31);
  EXPECT_FALSE(AesEncrypt(huge, app.key, app.iv, &why));
  EXPECT_NE(why.find("too many"), std::string::npos) << why;
  EXPECT_FALSE(AesDecrypt(huge, app.key, app.iv, &why));
  EXPECT_NE(why.find("too many"), std::string::npos) << why;
}

TEST(Base64, MatchesTheRfc4648VectorsAndTheStandardAlphabet) {
  // The lengths cover both paddings and none. The last pair reaches the two symbols beyond letters
  // and digits: fb ff splits into 62, 63 and 60, which are '+', '/' and '8'.
  const std::pair<std::string_view, std::string_view> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
  };
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
    auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(AsText(*decoded), plain);
  }
}

TEST(Base64, RejectsTextThatIsNotBase64) {
  // In turn: a length not divisible by four, a foreign character, the URL-safe '-' and '_', a lone
  // symbol with too few bits for a byte, data after padding, padding first, and a trailing
  // newline.
  for (std::string_view bad : {"Zg=", "Zm9v!A==", "Zm-v", "Zm_v", "Z===", "Zg==Zm9v", "=Zm9", "Zm9v\n"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(KeyHash, IsTheLowerCaseHexMd5OfTheText) {
  EXPECT_EQ(KeyHash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(KeyHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(KeyHash("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // Keys that differ only in the puzzle's id must not share a hash.
  EXPECT_NE(KeyHash("puzzleProgress+p1"), KeyHash("puzzleProgress+p2"));
}

}  // namespace
}  // namespace Tovrin::Platform::Crypto
