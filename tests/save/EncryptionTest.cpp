#include <gtest/gtest.h>

#include "platform/services/Crypto.h"
#include "save/AESEncryption.h"
#include "save/MyEncryption.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

const Bytes kKey = MyEncryption::StringToBytes("0123456789abcdef");
const Bytes kIv = MyEncryption::StringToBytes("fedcba9876543210");

TEST(AESEncryption, RoundTripsInWholeBlocks) {
  for (const std::string text : {"{}", "0123456789abcde", "0123456789abcdef", R"({"Coin":150,"Username":"Ödön"})"}) {
    const Bytes cipher = AESEncryption::Encrypt(MyEncryption::StringToBytes(text), kKey, kIv);
    EXPECT_EQ(cipher.size() % 16, 0u);
    EXPECT_GT(cipher.size(), text.size());  // PKCS#7 always pads
    EXPECT_EQ(MyEncryption::BytesToString(AESEncryption::Decrypt(cipher, kKey, kIv)), text);
  }
}

TEST(AESEncryption, MissingArgumentsAreNamed) {
  const Bytes data = MyEncryption::StringToBytes("x");
  const auto message = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    return "no argument error";
  };
  EXPECT_NE(message([&] { AESEncryption::Encrypt({}, kKey, kIv); }).find("bytesToBeEncrypted"), std::string::npos);
  EXPECT_NE(message([&] { AESEncryption::Decrypt({}, kKey, kIv); }).find("bytesToBeDecrypted"), std::string::npos);
  EXPECT_NE(message([&] { AESEncryption::Encrypt(data, {}, kIv); }).find("Key"), std::string::npos);
  EXPECT_NE(message([&] { AESEncryption::Decrypt(data, kKey, {}); }).find("IV"), std::string::npos);
}

TEST(AESEncryption, WrongPaddingOrKeyIsACryptographicError) {
  Bytes cipher = AESEncryption::Encrypt(MyEncryption::StringToBytes("hello"), kKey, kIv);
  EXPECT_THROW(AESEncryption::Decrypt(Bytes(15, 1), kKey, kIv), CryptographicError);
  EXPECT_THROW(AESEncryption::Decrypt(cipher, MyEncryption::StringToBytes("another key 1234"), kIv), CryptographicError);
  EXPECT_THROW(AESEncryption::Encrypt(cipher, MyEncryption::StringToBytes("short"), kIv), CryptographicError);
}

TEST(MyEncryption, UsesTheAppSettingsAndNeverThrows) {
  const auto& settings = Tovrin::Platform::Crypto::AppAesSettings();
  const Bytes plain = MyEncryption::StringToBytes(R"({"items":[]})");
  const auto cipher = MyEncryption::EncryptBytes(plain);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(*cipher, AESEncryption::Encrypt(plain, MyEncryption::StringToBytes(settings.key),
                                            MyEncryption::StringToBytes(settings.iv)));
  EXPECT_EQ(MyEncryption::DecryptBytes(*cipher), plain);

  for (const auto& failing : {+[] { return MyEncryption::DecryptBytes(Bytes(32, 7)); },
                               +[] { return MyEncryption::DecryptBytes({}); },
                               +[] { return MyEncryption::EncryptBytes({}); }}) {
    Tovrin::Testing::LogCapture log;
    EXPECT_FALSE(failing());
    EXPECT_FALSE(log.Lines().empty());
  }
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
