// Built-in content by name from both desktop bindings: the assets folder and its packed archive.
#include "platform/services/AssetPacker.h"
#include "platform/services/AssetSource.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Pictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

using Testing::WriteText;

// Reads a whole file as raw bytes. Binary mode keeps line endings untouched, so the result can be
// compared with an archive entry or altered and written back. A file that cannot be opened gives
// an empty vector, not an error.
std::vector<uint8_t> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a small assets tree and packs it anew for each test, so both bindings can be held to the
// same expectations. The tests point the process-wide Files at one or the other with Configure.
class AssetsTest : public ::testing::Test {
 protected:
  AssetsTest() {
    folder_ = temp_ / "assets";
    WriteText(folder_ / "GameData" / "DataCategories.tsv", "animals\t1\n");
    WriteText(folder_ / "Quotes" / "quote-en.txt", "\xEF\xBB\xBFQuote\tAuthor\n");
    WriteText(folder_ / "Gameplace Background Settings.json", "{}");
    WriteText(folder_ / "Configs", "supportEmail\tx@y\n");
    // These two dot names, one a folder and one a file, are really on disk, so the tests can show
    // that they stay out of the index and cannot be read by name.
    WriteText(folder_ / ".git" / "config", "not content");
    WriteText(folder_ / "Fonts" / ".DS_Store", "not content");
    // The space and the '#' are there for the URL test: an unescaped '#' would start a fragment,
    // so the file has to be asked for as "note %231.txt".
    WriteText(folder_ / "StreamingAssets" / "PuzzleImages" / "a b" / "note #1.txt", "inside");
    // PNG is lossless, so this picture can be compared pixel for pixel. The JPEG below is lossy,
    // and only its size is checked.
    Files::WriteBytes(folder_ / "ImageData" / "watermark.png", *Pictures::EncodePng(mark_));
    Files::WriteBytes(folder_ / "StreamingAssets" / "PuzzleImages" / "a b" / "rose.jpg",
                      *Pictures::EncodeJpeg(PixelBuffer(8, 4, Rgba32{0, 128, 255, 255}), 95));
    // Lies beside the assets folder, so "../secret" names a real file and its refusal is not just
    // a missing file.
    WriteText(temp_ / "secret.txt", "outside");
    std::string error;
    // EXPECT, since gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(PackAssets(folder_, archive_, &error)) << error;
  }
  // Files outlives the test, so it is pointed back at the default assets. The destructor body runs
  // before the members go, so Files has let go of the temporary folder by the time it is removed.
  ~AssetsTest() override { Files::Configure(std::nullopt, Files::DefaultAssetsLocation()); }

  // Steps the client as the frame loop would until the answer comes (or 5 s pass).
  static HttpResponse Fetch(HttpClient& client, std::string url, bool picture = false) {
    // The callback fills this from inside Step, so the loop must keep stepping: 2500 turns of 2 ms
    // make the 5 s.
    std::optional<HttpResponse> answer;
    client.Get({std::move(url), 5, picture}, [&](const HttpResponse& r) { answer = r; });
    for (int i = 0; i < 2500 && !answer; ++i) {
      client.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(answer) << "no answer within the deadline";
    // Without an answer the caller gets a default response, so the test goes on to report failures
    // instead of reading an empty optional.
    return answer.value_or(HttpResponse{});
  }

  // Must stay above archive_, whose initialiser uses it: members are built in declaration order.
  Testing::TempFolder temp_;
  fs::path folder_;
  // The name has no extension, so an archive has to be recognised by something other than its
  // name.
  fs::path archive_ = temp_ / "packed" ;
  // Four different channel values, so swapped channels would show in the comparison.
  PixelBuffer mark_{2, 2, Rgba32{1, 2, 3, 4}};
};

TEST_F(AssetsTest, ResourcesAreFoundByNameInTheFolderAndInItsArchive) {
  // The order counts: names sort by byte value, so "GameData" comes before "Gameplace" ('D' is
  // below 'p'). Nine files are written under the folder and the two dot names drop out, which
  // leaves seven.
  const std::vector<std::string> expectedIndex{
      "Configs", "GameData/DataCategories.tsv", "Gameplace Background Settings.json", "ImageData/watermark.png",
      "Quotes/quote-en.txt", "StreamingAssets/PuzzleImages/a b/note #1.txt",
      "StreamingAssets/PuzzleImages/a b/rose.jpg"};
  for (const fs::path& location : {folder_, archive_}) {
    SCOPED_TRACE(location.string());
    ASSERT_TRUE(Files::Configure(std::nullopt, location));
    EXPECT_EQ(Files::Assets().IsArchive(), location == archive_);
    EXPECT_EQ(Files::Assets().Index(), expectedIndex) << "dot files are not content; the index lists itself nowhere";

    // Resources are looked up without their extension, and the answer is the full entry name.
    // "Configs" has no extension, so there the two are the same.
    EXPECT_EQ(Files::FindResource("GameData/DataCategories"), "GameData/DataCategories.tsv");
    EXPECT_EQ(Files::LoadResourceText("GameData/DataCategories"), "animals\t1\n");
    EXPECT_EQ(Files::LoadResourceText("Quotes/quote-en"), "Quote\tAuthor\n") << "the byte-order mark is dropped";
    EXPECT_EQ(Files::LoadResourceText("Gameplace Background Settings"), "{}");
    EXPECT_EQ(Files::LoadResourceText("Configs"), "supportEmail\tx@y\n");
    auto picture = Files::LoadResourcePicture("ImageData/watermark");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels, mark_.pixels);
    // ReadAsset, unlike the resource calls above, takes the entry's full name with its extension.
    EXPECT_EQ(Files::ReadAsset("StreamingAssets/PuzzleImages/a b/note #1.txt"),
              std::vector<uint8_t>({'i', 'n', 's', 'i', 'd', 'e'}));

    // Names are matched as written, not resolved as paths: "Quotes/../Configs" and "./Configs"
    // would lead to an existing file and are still absent, as are folders and absolute paths.
    for (std::string_view absent : {"Quotes/quote-xx", "GameData", "../secret", "/etc/passwd", "", "NoFolder/x",
                                    "Quotes/../Configs", "./Configs", "Quotes//quote-en", ".git/config"})
      EXPECT_FALSE(Files::FindResource(absent)) << absent;
    for (std::string_view absent : {"assets.index", "../secret.txt", "Fonts/.DS_Store", "Configs/", "GameData"})
      EXPECT_FALSE(Files::ReadAsset(absent)) << absent;
  }
}

TEST_F(AssetsTest, StreamingAssetsOfTheArchiveAreJarUrlsReadAsOnThePhone) {
  ASSERT_TRUE(Files::Configure(std::nullopt, archive_));
  const std::string base = Files::StreamingAssetsUrl();
  // The URL carries the canonical path, which differs from archive_ where the temporary folder is
  // reached through a symbolic link.
  EXPECT_EQ(base, "jar:file://" + fs::canonical(archive_).string() + "!/assets/StreamingAssets");
  auto client = HttpClient::CreateCurl();

  // The space may be sent as it is or, as in the picture's URL below, as %20.
  auto note = Fetch(*client, base + "/PuzzleImages/a b/note %231.txt");
  EXPECT_TRUE(note.ok) << note.error;
  EXPECT_EQ(note.status, 0) << "answered as a file is";
  EXPECT_EQ(note.body, "inside");
  auto picture = Fetch(*client, base + "/PuzzleImages/a%20b/rose.jpg", true);
  ASSERT_TRUE(picture.ok) << picture.error;
  ASSERT_TRUE(picture.picture);
  EXPECT_EQ(picture.picture->width, 8);
  EXPECT_EQ(picture.picture->height, 4);
  EXPECT_FALSE(Fetch(*client, base + "/PuzzleImages/a b/note %231.txt", true).ok) << "text is not a picture";

  // Only this run's own package, only inside its assets.
  fs::copy_file(archive_, temp_ / "other.apk");
  // The copy has the same bytes, so only its path can get it refused. Two steps up from
  // assets/StreamingAssets leave the assets, plainly or as %2E%2E. The last URL lacks the /assets
  // prefix.
  for (const std::string& foreign :
       {"jar:file://" + (temp_ / "other.apk").string() + "!/assets/Configs", base + "/../../Configs",
        base + "/%2E%2E/%2E%2E/Configs", base + "/PuzzleImages/none.jpg",
        "jar:file://" + fs::canonical(archive_).string() + "!/Configs"}) {
    auto answer = Fetch(*client, foreign);
    EXPECT_FALSE(answer.ok) << foreign;
    EXPECT_TRUE(answer.body.empty()) << foreign;
  }

  // Answers come from Step only, always from the first Step after the request (frame-stepped
  // runs repeat exactly), and a cancelled read is never answered.
  bool answered = false, cancelledAnswered = false;
  client->Get({base + "/PuzzleImages/a b/rose.jpg", 5, true}, [&](const HttpResponse&) { cancelledAnswered = true; });
  const HttpRequestId cancelled = client->Get({base + "/PuzzleImages/a b/rose.jpg", 5, true},
                                              [&](const HttpResponse&) { cancelledAnswered = true; });
  // Request ids are consecutive, so this is the first of the two picture requests, whose id was
  // not kept. No other request may be put between them.
  client->Cancel(cancelled - 1);
  client->Cancel(cancelled);
  client->Get({base + "/PuzzleImages/a b/note %231.txt"}, [&](const HttpResponse&) { answered = true; });
  // Time enough for a background read to finish; the answer must still wait for Step.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(answered);
  client->Step();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(cancelledAnswered);
  EXPECT_EQ(client->PendingCount(), 0u);
}

TEST_F(AssetsTest, DamagedArchivesReadAsAbsentWithoutCrashing) {
  auto bytes = FileBytes(archive_);
  auto write = [&](const fs::path& file, std::span<const uint8_t> content) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                static_cast<std::streamsize>(content.size()));
    return file;
  };
  // Not an archive, cut short, or nothing at all (read as an empty folder).
  for (const fs::path& broken : {write(temp_ / "text.zip", std::vector<uint8_t>{'h', 'i'}),
                                 write(temp_ / "half.zip", std::span(bytes).first(bytes.size() / 2)),
                                 temp_ / "missing.zip"}) {
    // Configure reports the failure, yet Files stays usable and answers as an empty folder would.
    EXPECT_FALSE(Files::Configure(std::nullopt, broken)) << broken;
    EXPECT_FALSE(Files::LoadResourceText("Configs"));
    EXPECT_TRUE(Files::Assets().Index().empty());
  }
  // One changed byte in a stored picture: its checksum no longer matches, the rest still reads.
  const std::vector<uint8_t> jpegStart{0xFF, 0xD8, 0xFF};
  // The JPEG signature can be found in the archive only because the picture is stored
  // uncompressed.
  auto at = std::search(bytes.begin(), bytes.end(), jpegStart.begin(), jpegStart.end());
  ASSERT_NE(at, bytes.end());
  // Byte 40 lies past the signature, inside the picture's data. XOR with a nonzero value is
  // certain to change it, and the archive's own index is untouched, so Configure still succeeds.
  at[40] ^= 0x55;
  ASSERT_TRUE(Files::Configure(std::nullopt, write(temp_ / "flipped.zip", bytes)));
  EXPECT_FALSE(Files::ReadAsset("StreamingAssets/PuzzleImages/a b/rose.jpg"));
  EXPECT_EQ(Files::LoadResourceText("Configs"), "supportEmail\tx@y\n");
}

// Opens both sources directly, so the process-wide Files is not involved.
TEST(PackedAssets, TheBuildsArchiveHoldsTheAssetsFolderByteForByte) {
  auto folder = AssetSource::Open(QJ_DEFAULT_ASSETS_DIR);
  auto archive = AssetSource::Open(QJ_PACKED_ASSETS);
  ASSERT_TRUE(folder && archive);
  ASSERT_TRUE(archive->IsArchive());
  EXPECT_EQ(archive->Index(), folder->Index());
  // Two empty indexes would also be equal and leave the loop below nothing to check; a known font
  // rules that out.
  EXPECT_TRUE(archive->FindByStem("Fonts/NotoSans-Regular"));
  for (const std::string& entry : folder->Index())
    EXPECT_EQ(archive->Read(entry), FileBytes(fs::path(QJ_DEFAULT_ASSETS_DIR) / entry)) << entry;
}

}  // namespace
}  // namespace Tovrin::Platform
