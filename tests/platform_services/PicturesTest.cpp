/*
 * Checks the picture codecs: decoding PNG and JPEG bytes into a pixel buffer, and encoding back.
 * Small embedded files fix the row order independently of the encoders, and generated gradients
 * then measure the round trips, exact for PNG and within a tolerance for JPEG. The remaining tests
 * feed cut-off or unusable input, where the outcome is either a partial picture with a warning or
 * no picture.
 */
#include "platform/services/Pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/LogCapture.h"

namespace Tovrin::Platform::Pictures {
namespace {

// Takes two digits at a time, so "ff0a" becomes 255 and 10. A single digit left at the end is
// dropped, and a pair that does not start with a hex digit makes stoi throw.
std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Made by other tools, so the row order is checked against files the codecs did not write.
// 1x2 PNG: top pixel opaque red, bottom pixel blue at alpha 128.
constexpr std::string_view kTopRedPng =
    "89504e470d0a1a0a0000000d49484452000000010000000208060000009981b6270000001049444154789c63f8cfc000"
    "440cff1b001179037eda0f18c80000000049454e44ae426082";
// 8x16 JPEG: upper half red, lower half blue.
constexpr std::string_view kTopRedJpeg =
    "ffd8ffe000104a46494600010100000100010000ffdb0043000201010101010201010102020202020403020202020504"
    "040304060506060605060606070908060709070606080b08090a0a0a0a0a06080b0c0b0a0c090a0a0affdb0043010202"
    "02020202050303050a0706070a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a"
    "0a0a0a0a0a0a0a0a0a0a0a0a0a0affc00011080010000803011100021101031101ffc400140001000000000000000000"
    "00000000000008ffc40014100100000000000000000000000000000000ffc40016010101010000000000000000000000"
    "00000a0809ffc40014110100000000000000000000000000000000ffda000c03010002110311003f0017a536fe086550"
    "35efffd9";
// A PNG header that claims 100000 x 100000 pixels.
constexpr std::string_view kHugePng =
    "89504e470d0a1a0a0000000d49484452000186a0000186a00806000000a8520bc80000000b49444154789c6360800100"
    "000a00017f80745e0000000049454e44ae426082";

TEST(Pictures, DecodedRowsAreBottomUp) {
  auto png = Decode(FromHex(kTopRedPng));
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, 1);
  ASSERT_EQ(png->height, 2);
  // Row 0 is the bottom row, so the blue pixel comes first although the file stores the red one
  // first. A codec that kept the file's order would swap these two results.
  EXPECT_EQ(png->At(0, 0), (Rgba32{0, 0, 255, 128}));
  EXPECT_EQ(png->At(0, 1), (Rgba32{255, 0, 0, 255}));

  auto jpeg = Decode(FromHex(kTopRedJpeg));
  ASSERT_TRUE(jpeg);
  ASSERT_EQ(jpeg->width, 8);
  ASSERT_EQ(jpeg->height, 16);
  // Of the 16 rows, 0 to 7 are the lower, blue half and 8 to 15 the red one; rows 1 and 14 lie
  // well away from the border. JPEG is lossy, hence limits in place of exact values. It carries no
  // alpha, so 255 is expected.
  EXPECT_GT(jpeg->At(3, 1).b, 240);
  EXPECT_LT(jpeg->At(3, 1).r, 20);
  EXPECT_GT(jpeg->At(3, 14).r, 240);
  EXPECT_EQ(jpeg->At(3, 14).a, 255);
}

TEST(Pictures, JpegAtQuality100DecodesBackWithinASmallError) {
  PixelBuffer picture(64, 48);
  // The factors keep the channels within a byte: at most 63 * 4 = 252, 47 * 5 = 235 and (63 + 47)
  // * 2 = 220. A wrap to 0 would put a hard edge into the smooth picture, which JPEG reproduces
  // less closely.
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.At(x, y) = Rgba32{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x + y) * 2), 255};

  auto best = EncodeJpeg(picture, 100);
  ASSERT_TRUE(best);
  auto back = DecodeJpeg(*best);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width, 64);
  ASSERT_EQ(back->height, 48);
  int worst = 0;
  long total = 0;
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgba32 a = picture.pixels[i], b = back->pixels[i];
    // The subtraction is done in int, so a difference may be negative and abs gives its true size.
    for (int d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
      worst = std::max(worst, std::abs(d));
      total += std::abs(d);
    }
  }
  EXPECT_LE(worst, 6);
  // The mean is over 64 * 48 * 3 = 9216 channel values, so the total has to stay below 13,824.
  // Together with the limit of 6 this rules out both one bad spot and a slight shift everywhere.
  EXPECT_LT(static_cast<double>(total) / (picture.pixels.size() * 3), 1.5);

  auto small = EncodeJpeg(picture, 20);
  ASSERT_TRUE(small);
  EXPECT_LT(small->size(), best->size()) << "the quality setting takes effect";
}

// A JPEG cut off after its headers still decodes: libjpeg makes up the missing rows. The picture
// is kept, as far as it goes, but the cut must not pass in silence.
TEST(Pictures, AJpegCutShortIsShownAsFarAsItGoesWithALogLine) {
  PixelBuffer picture(64, 48);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.At(x, y) = Rgba32{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), 90, 255};
  const auto whole = EncodeJpeg(picture, 90);
  ASSERT_TRUE(whole);
  {
    // The uncut file must log nothing, which shows that the warning below comes from the cut. The
    // capture ends with this block, before the second one starts. front() is evaluated only when
    // the check fails, and then there is a line to show.
    Testing::LogCapture log;
    ASSERT_TRUE(DecodeJpeg(*whole));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
  }
  // Two thirds are kept, for example 600 of 900 bytes: the headers with the size remain, while the
  // end of the pixel data is missing.
  const std::vector<uint8_t> cut(whole->begin(), whole->begin() + static_cast<long>(whole->size() * 2 / 3));
  Testing::LogCapture log;
  const auto shown = DecodeJpeg(cut);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width, 64);
  EXPECT_EQ(shown->height, 48);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, Log::Level::Warning);
  EXPECT_NE(log.lines[0].text.find("ends early"), std::string::npos) << log.lines[0].text;
  // The warning has to state how many bytes there were, so that the line helps to trace a short
  // file.
  EXPECT_NE(log.lines[0].text.find(std::to_string(cut.size())), std::string::npos) << log.lines[0].text;
}

TEST(Pictures, PngRoundTripsExactlyWithAlpha) {
  PixelBuffer picture(5, 3);
  // The 15 pixels have alphas from 0 to 224. The first is fully transparent but still has the
  // colour (0, 255, 7), which must survive; a codec that multiplied colour by alpha would lose it.
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = Rgba32{static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i), 7, static_cast<uint8_t>(i * 16)};
  auto bytes = EncodePng(picture);
  ASSERT_TRUE(bytes);
  auto back = DecodePng(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, picture.pixels);
}

TEST(Pictures, BytesThatAreNotAPictureAreNoPicture) {
  auto png = FromHex(kTopRedPng);
  auto jpeg = FromHex(kTopRedJpeg);
  // The cut PNG ends just past its header chunk, and the cut JPEG ends before the frame header
  // that gives its size, so unlike the test above there is nothing to show. The huge PNG would
  // need 40,000,000,000 bytes at four a pixel, so it has to yield no picture, not an attempt to
  // hold one.
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {'<', 'h', 't', 'm', 'l', '>'},
      {0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02, 0x03, 0x04},
      std::vector<uint8_t>(png.begin(), png.begin() + 40),
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 30),
      FromHex(kHugePng),
  };
  for (const auto& bytes : cases) EXPECT_FALSE(Decode(bytes)) << bytes.size() << " bytes";
  // A missing file and a picture without pixels are reported in the same way, by an empty result
  // and not by an exception.
  EXPECT_FALSE(LoadFile("/nonexistent/picture.jpg"));
  EXPECT_FALSE(EncodeJpeg(PixelBuffer{}));
}

}  // namespace
}  // namespace Tovrin::Platform::Pictures
