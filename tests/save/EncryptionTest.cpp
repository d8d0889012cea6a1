/*
 * Checks two layers of AES encryption. AESEncryption takes key and IV from the caller and throws
 * on bad input; MyEncryption supplies them from settings shared by the whole process and turns a
 * failure into an empty result plus a log line. The tests of those settings run in child processes
 * with their own environment variables.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/services/Crypto.h"
#include "save/AESEncryption.h"
#include "save/MyEncryption.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

const Bytes kKey = MyEncryption::StringToBytes("0123456789abcdef");
const Bytes kIv = MyEncryption::StringToBytes("fedcba9876543210");

TEST(AESEncryption, RoundTripsInWholeBlocks) {
  // Padding rounds up to the next 16 bytes: 2 and 15 bytes give 16, 16 bytes give 32 because a
  // full padding block is added, and the last text, 32 bytes in UTF-8, gives 48.
  for (const std::string text : {"{}", "0123456789abcde", "0123456789abcdef", R"({"Coin":150,"Username":"Ödön"})"}) {
    const Bytes cipher = AESEncryption::Encrypt(MyEncryption::StringToBytes(text), kKey, kIv);
    EXPECT_EQ(cipher.size() % 16, 0u);
    EXPECT_GT(cipher.size(), text.size());  // PKCS#7 always pads
    EXPECT_EQ(MyEncryption::BytesToString(AESEncryption::Decrypt(cipher, kKey, kIv)), text);
  }
}

TEST(AESEncryption, MissingArgumentsAreNamed) {
  const Bytes data = MyEncryption::StringToBytes("x");
  // A call that throws nothing yields a text holding none of the argument names, so the lookups
  // below fail.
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
  // One byte is no whole block either, so the missing IV must be reported before the length is
  // checked.
  EXPECT_NE(message([&] { AESEncryption::Decrypt(data, kKey, {}); }).find("IV"), std::string::npos);
}

TEST(AESEncryption, WrongPaddingOrKeyIsACryptographicError) {
  Bytes cipher = AESEncryption::Encrypt(MyEncryption::StringToBytes("hello"), kKey, kIv);
  EXPECT_THROW(AESEncryption::Decrypt(Bytes(15, 1), kKey, kIv), CryptographicError);
  // The padding check notices the wrong key. About 1 key in 256 would pass it by chance, so a
  // different key chosen here might not throw.
  EXPECT_THROW(AESEncryption::Decrypt(cipher, MyEncryption::StringToBytes("another key 1234"), kIv), CryptographicError);
  EXPECT_THROW(AESEncryption::Encrypt(cipher, MyEncryption::StringToBytes("short"), kIv), CryptographicError);
}

TEST(MyEncryption, UsesTheAppSettingsAndNeverThrows) {
  const auto& settings = MyEncryption::AppSettings();
  const Bytes plain = MyEncryption::StringToBytes(R"({"items":[]})");
  const auto cipher = MyEncryption::EncryptBytes(plain);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(*cipher, AESEncryption::Encrypt(plain, MyEncryption::StringToBytes(settings.key),
                                            MyEncryption::StringToBytes(settings.iv)));
  EXPECT_EQ(MyEncryption::DecryptBytes(*cipher), plain);

  // The unary plus turns each lambda into a plain function pointer; their closure types differ and
  // could not share one list.
  for (const auto& failing : {+[] { return MyEncryption::DecryptBytes(Bytes(32, 7)); },
                               +[] { return MyEncryption::DecryptBytes({}); },
                               +[] { return MyEncryption::EncryptBytes({}); }}) {
    Tovrin::Testing::LogCapture log;
    EXPECT_FALSE(failing());
    EXPECT_FALSE(log.Lines().empty());
  }
}

// A different pair makes every stored record read as absent and the first save overwrite it:
// never silent. The settings are read once per process, so the case runs in a fresh one.
TEST(MyEncryption, AnOverriddenKeyIsLoggedOnceWithoutItsValue) {
  // The threadsafe style runs the test binary again for the child; a plain fork would inherit
  // settings already read by earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code tells which check failed: 1 the override was not used, 2 there were not exactly
  // two log lines or the first does not name the variable, 3 the first line shows the key.
  EXPECT_EXIT(
      {
        setenv("QUIRRA_AES_KEY", "Another key 16 b", 1);
        Tovrin::Testing::LogCapture log;
        const bool overridden = MyEncryption::AppSettings().key == "Another key 16 b";
        MyEncryption::EncryptBytes(MyEncryption::StringToBytes("x"));
        MyEncryption::DecryptBytes(Bytes(16, 1));  // a failure of its own, logged once
        const auto lines = log.Lines();
        const bool named = lines.size() == 2 && lines[0].find("QUIRRA_AES_KEY") != std::string::npos;
        const bool secret = lines.size() == 2 && lines[0].find("Another key") == std::string::npos;
        std::exit(!overridden ? 1 : !named ? 2 : !secret ? 3 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(MyEncryption, TheBuiltInPairIsNotAnnounced) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Both variables are removed before the first AppSettings call, so values set on the machine
  // running the tests cannot replace the built-in pair.
  EXPECT_EXIT(
      {
        unsetenv("QUIRRA_AES_KEY");
        unsetenv("QUIRRA_AES_IV");
        Tovrin::Testing::LogCapture log;
        const auto& settings = MyEncryption::AppSettings();
        std::exit(settings.key.size() == 16 && settings.iv.size() == 16 && log.Lines().empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
