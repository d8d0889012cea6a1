#include "platform/services/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// A record shaped like the game's saved records: constructed defaults, members by name.
struct SampleRecord {
  int Coin = 150;
  float Ratio = 0.1f;
  std::string Username = "Player10000";
  bool IsSoundOn = true;
  std::vector<float> Position{0.25f, -0.7f};
};

void to_json(Tovrin::Platform::Json::Value& j, const SampleRecord& r) {
  namespace Json = Tovrin::Platform::Json;
  Json::Write(j, "Coin", r.Coin);
  Json::Write(j, "Ratio", r.Ratio);
  Json::Write(j, "Username", r.Username);
  Json::Write(j, "IsSoundOn", r.IsSoundOn);
  Json::Write(j, "Position", r.Position);
}

void from_json(const Tovrin::Platform::Json::Value& j, SampleRecord& r) {
  namespace Json = Tovrin::Platform::Json;
  Json::Read(j, "Coin", r.Coin);
  Json::Read(j, "Ratio", r.Ratio);
  Json::Read(j, "Username", r.Username);
  Json::Read(j, "IsSoundOn", r.IsSoundOn);
  Json::Read(j, "Position", r.Position);
}

}  // namespace

namespace Tovrin::Platform::Json {
namespace {

TEST(Json, WritesCompactTextInMemberOrderWithShortestFloats) {
  SampleRecord record;
  record.Coin = 7;
  EXPECT_EQ(ToText(record),
            R"({"Coin":7,"Ratio":0.1,"Username":"Player10000","IsSoundOn":true,"Position":[0.25,-0.7]})");

  for (float f : {0.1f, 1.0f / 3.0f, -123.456f, 1e-7f, 3.4e38f, 16777217.0f, 0.0f}) {
    auto text = Dump(Float(f));
    ASSERT_TRUE(text);
    EXPECT_EQ(Parse(*text)->get<float>(), f) << *text;
    EXPECT_LE(text->size(), 16u) << "shortest form, not the widened double: " << *text;
  }
}

TEST(Json, ReadsByNameKeepingConstructedValuesAndIgnoringUnknownMembers) {
  SampleRecord record;
  ASSERT_TRUE(ReadInto(R"({"Unknown":{"deep":[1,2]},"Ratio":0.75,"Coin":42,"Username":null})", record));
  EXPECT_EQ(record.Coin, 42);
  EXPECT_FLOAT_EQ(record.Ratio, 0.75f);
  EXPECT_EQ(record.Username, "Player10000") << "missing or null members keep the constructed value";
  EXPECT_TRUE(record.IsSoundOn);
  EXPECT_EQ(record.Position, (std::vector<float>{0.25f, -0.7f}));

  SampleRecord roundTrip;
  roundTrip.Ratio = 0.3f;
  roundTrip.Position = {1.5f, 0.1f};
  SampleRecord back;
  ASSERT_TRUE(ReadInto(*ToText(roundTrip), back));
  EXPECT_EQ(back.Ratio, 0.3f);
  EXPECT_EQ(back.Position, roundTrip.Position);
}

// Web answers, cached metadata and records from outside: a value nested 100,000 deep (about
// 200 KB) once overflowed the stack while it was copied. It is refused while parsing.
TEST(Json, NestingBeyondTheLimitIsRefusedBeforeAValueIsBuilt) {
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  SampleRecord record;
  EXPECT_FALSE(ReadInto(R"({"Unknown":)" + nested(100000) + R"(,"Coin":7})", record));
  EXPECT_FALSE(Parse(std::string(100000, '{') ));
  EXPECT_FALSE(Parse(nested(kMaxNesting + 1)));
  EXPECT_TRUE(Parse(nested(kMaxNesting)));
  EXPECT_TRUE(ReadInto(R"({"Unknown":)" + nested(kMaxNesting - 1) + R"(,"Coin":7})", record));
  EXPECT_EQ(record.Coin, 7);
  Log::SetSink(previous);
  EXPECT_EQ(lines.size(), 3u);
}

// The form the web answers, the picture cache and the database bindings read with.
TEST(Json, TheNonThrowingFormDiscardsTooDeepAndBrokenTexts) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_TRUE(ParseJsonOrDiscarded<nlohmann::json>(R"({"a":)" + deep + R"(,"b":1})").is_discarded());
  EXPECT_TRUE(ParseJsonOrDiscarded<nlohmann::ordered_json>("{\"a\":").is_discarded());
  const auto fine = ParseJsonOrDiscarded<nlohmann::json>(R"({"dateTime":"2026-12-24T09:00:00"})");
  ASSERT_FALSE(fine.is_discarded());
  EXPECT_EQ(fine["dateTime"], "2026-12-24T09:00:00");
}

TEST(Json, BadTextIsReportedNeverThrown) {
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  SampleRecord record;
  EXPECT_FALSE(ReadInto("", record));
  EXPECT_TRUE(lines.empty()) << "an empty text is absence, not an error";
  for (std::string_view bad : {"{\"Coin\":", "not json", "[1,2,3]", R"({"Coin":"many"})", "\xff\xfe"})
    EXPECT_FALSE(ReadInto(bad, record)) << bad;
  EXPECT_EQ(lines.size(), 5u);

  SampleRecord invalidUtf8;
  invalidUtf8.Username = "bad \xC3 byte";
  EXPECT_FALSE(ToText(invalidUtf8));
  Log::SetSink(previous);
}

TEST(Json, AMemberOfTheWrongTypeFailsTheReadInsteadOfBeingConverted) {
  // A number where a flag belongs, a flag or a fraction where a whole number belongs, or a
  // number beyond the field's range: the stored text does not fit the record.
  const char* texts[] = {
      R"({"Coin":true})",
      R"({"Coin":2.5})",
      R"({"Coin":1e300})",
      R"({"Coin":2147483648})",
      R"({"Coin":-2147483649})",
      R"({"Ratio":true})",
      R"({"Ratio":"0.5"})",
      R"({"Ratio":1e39})",
      R"({"IsSoundOn":1})",
      R"({"Position":[0.5,true]})",
      R"({"Position":{"x":1}})",
      R"({"Username":7})",
  };
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  for (const char* text : texts) {
    SampleRecord record;
    EXPECT_FALSE(ReadInto(text, record)) << text << " read as Coin " << record.Coin;
  }
  EXPECT_EQ(lines.size(), std::size(texts));

  SampleRecord fits;
  EXPECT_TRUE(ReadInto(R"({"Coin":-2147483648,"Ratio":3,"Position":[1,2.5]})", fits));
  EXPECT_EQ(fits.Coin, INT32_MIN);
  EXPECT_EQ(fits.Ratio, 3.0f);
  EXPECT_EQ(fits.Position, (std::vector<float>{1.0f, 2.5f}));
  SampleRecord largest;
  largest.Ratio = std::numeric_limits<float>::max();
  ASSERT_TRUE(ReadInto(*ToText(largest), fits)) << *ToText(largest);
  EXPECT_EQ(fits.Ratio, std::numeric_limits<float>::max());
  Log::SetSink(previous);
}

}  // namespace
}  // namespace Tovrin::Platform::Json
