// The picture store against a loopback server: memory, the encrypted cache and downloads, in the
// order the game asks for them, and what damaged entries and bad answers do.
#include <filesystem>
#include <fstream>
#include <regex>

#include "content/pictures/Texture2DHelper.h"
#include "content/pictures/Texture2DWebRequester.h"
#include "platform/engine/Time.h"
#include "platform/services/Pictures.h"
#include "save/MyEncryption.h"
#include "tests/content/PictureStoreFixture.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

namespace fs = std::filesystem;
using Testing::Answer;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;
using Tovrin::Engine::TexturePtr;

// A 4 x 2 picture with a different colour in each pixel (PNG: exact after decoding).
PixelBuffer Sample() {
  PixelBuffer p(4, 2);
  // The colour tells the position: red is 40 times x and green is 100 times y, so (3, 1) is 120,
  // 100, 200, 255. A flipped or shifted picture therefore fails the comparison.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) p.At(x, y) = Rgba32{uint8_t(40 * x), uint8_t(100 * y), 200, 255};
  return p;
}
std::string PngBody() {
  const auto bytes = Tovrin::Platform::Pictures::EncodePng(Sample());
  return std::string(bytes->begin(), bytes->end());
}
// Compares through a readable copy, so the check does not depend on the store's own texture being
// readable. A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectSamplePixels(const TexturePtr& texture) {
  ASSERT_NE(texture, nullptr);
  const TexturePtr readable = Texture2DHelper::CreateReadableTexture(texture);
  ASSERT_NE(readable, nullptr);
  ASSERT_TRUE(readable->IsReadable());
  EXPECT_EQ(readable->Pixels()->pixels, Sample().pixels);
}
// A file that cannot be opened gives empty Bytes, not an error.
Bytes ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Replaces the whole file. The temporary stream closes at the end of the statement, so the data is
// written out on return. The folder must already exist, since ofstream creates none.
void WriteFile(const fs::path& file, std::span<const uint8_t> bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                static_cast<std::streamsize>(bytes.size()));
}

class PictureStore : public Testing::PictureStoreTest {
 protected:
  PictureStore()
      : PictureStoreTest({{"/sample.png", {200, PngBody(), "image/png"}},
                          {"/sample.png?name=../../../outside", {200, PngBody(), "image/png"}},
                          {"/other.png", {200, PngBody(), "image/png"}},
                          {"/page.png", {200, "<html>a page, not a picture</html>", "text/html"}},
                          {"/late.png", {200, PngBody(), "image/png", 0.3}},
                          {"/stuck.png", {200, PngBody(), "image/png", 60}}}) {}

  // Asks the store for the folder, so these helpers follow its naming rule; value() requires that
  // the URL has one.
  fs::path Entry(const std::string& url) const { return Texture2DCacheRequester::PictureFolder(url).value(); }
  fs::path PixelFile(const std::string& url) const { return Entry(url) / Texture2DCacheRequester::kPixelFile; }
  fs::path MetadataFile(const std::string& url) const { return Entry(url) / Texture2DCacheRequester::kMetadataFile; }
};

TEST_F(PictureStore, ARemotePictureIsDownloadedCachedEncryptedAndThenAnsweredFromMemory) {
  const std::string url = Url("/sample.png?name=../../../outside");
  const Answer first = LoadAndWait(url, 41);
  EXPECT_EQ(first.url, url);
  EXPECT_EQ(first.id, 41);
  ExpectSamplePixels(first.texture);
  // This asks about memory, not the disk: the tests below expect false after a restart or a
  // release although the files are still there.
  EXPECT_TRUE(Texture2DDatabase::IsTextureSavedOnCache(url));

  std::optional<Answer> second;
  Texture2DDatabase::Load(url, 42, [&](const std::string& u, std::int32_t i, TexturePtr t) { second = {u, i, t}; });
  ASSERT_TRUE(second) << "a loaded picture is answered before Load returns";
  EXPECT_EQ(second->id, 42);
  EXPECT_EQ(second->texture, first.texture);

  // The cache: one folder named by 32 hex digits under the fixed folder, two encrypted files.
  WaitForCacheWrites();
  // The folder and file names are written out here, so changing the store's names fails this test;
  // pictures cached under the old names would no longer be found.
  const fs::path root = Tovrin::Platform::Files::PersistentDataPath() / "c6910fc84fe078dfe047a59496f1b7e9";
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(root)) entries.push_back(e.path());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(std::regex_match(entries[0].filename().string(), std::regex("[0-9a-f]{32}")));
  EXPECT_FALSE(fs::exists(m_folder / "outside")) << "the URL names nothing on disk";
  const auto metadata = MyEncryption::DecryptBytes(ReadFile(entries[0] / "e510b6f6f4c758ae39d90f120616ebc3"));
  ASSERT_TRUE(metadata);
  // An exact text comparison: key order and the lack of spaces count as much as the values.
  EXPECT_EQ(MyEncryption::BytesToString(*metadata), R"({"Height":2,"Width":4,"Format":4})");
  const auto pixels = MyEncryption::DecryptBytes(ReadFile(entries[0] / "e2d07dfeb687ab3b18bb038bf1da2e1f"));
  ASSERT_TRUE(pixels);
  // Eight pixels of four bytes make 32, which leaves no room for a header or padding in the
  // decrypted file.
  ASSERT_EQ(pixels->size(), 4u * 2 * 4);
  // Bottom row first, RGBA: the pixel (1, 0) is the second one.
  EXPECT_EQ((std::vector<uint8_t>(pixels->begin() + 4, pixels->begin() + 8)), (std::vector<uint8_t>{40, 0, 200, 255}));
}

TEST_F(PictureStore, TwoRequestsForOneUrlBackToBackAreServedByOneDownloadInOrder) {
  const std::string url = Url("/sample.png");
  std::vector<Answer> answers;
  auto record = [&](const std::string& u, std::int32_t i, TexturePtr t) { answers.push_back({u, i, t}); };
  // No frame runs between the three calls, so the second request arrives before the first can have
  // been answered.
  Texture2DDatabase::Load(url, 1, record);
  Texture2DDatabase::Load(url, 2, record);
  Texture2DDatabase::Load(Url("/other.png"), 3, record);
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
  EXPECT_EQ(answers[0].id, 1);
  EXPECT_EQ(answers[1].id, 2);
  EXPECT_EQ(answers[2].id, 3);
  EXPECT_EQ(answers[1].texture, answers[0].texture);
  // Both routes serve the same body, so different textures show that sharing goes by URL and not
  // by content.
  EXPECT_NE(answers[2].texture, answers[0].texture);
  EXPECT_EQ(Hits("/sample.png"), 1u);
}

TEST_F(PictureStore, TheNextRunFindsARemotePictureInTheCacheWithTheNetworkOff) {
  const std::string url = Url("/sample.png");
  ASSERT_NE(LoadAndWait(url).texture, nullptr);
  // Waits for the pending writes before dropping memory, otherwise the entry might not be on disk
  // yet.
  Restart();
  Http().SetReachable(false);
  EXPECT_FALSE(Texture2DDatabase::IsTextureSavedOnCache(url));
  const Answer cached = LoadAndWait(url, 5);
  EXPECT_EQ(cached.id, 5);
  ExpectSamplePixels(cached.texture);
  // The server belongs to the fixture and outlives the restart, so its count covers both runs: one
  // download, then none.
  EXPECT_EQ(Hits("/sample.png"), 1u);
}

TEST_F(PictureStore, DeletingOnlyTheMetadataFileMakesThePictureDownloadAgain) {
  const std::string url = Url("/sample.png");
  ASSERT_NE(LoadAndWait(url).texture, nullptr);
  Restart();
  // The pixel file stays behind, but without its metadata the entry cannot be used.
  fs::remove(MetadataFile(url));
  ExpectSamplePixels(LoadAndWait(url).texture);
  EXPECT_EQ(Hits("/sample.png"), 2u);
  // The answer may come before the files are written, so the check for the file has to wait.
  WaitForCacheWrites();
  EXPECT_TRUE(fs::exists(MetadataFile(url))) << "the fresh download is cached again";
}

TEST_F(PictureStore, ADamagedCacheEntryIsDeletedAndFetchedAgain) {
  const std::string url = Url("/sample.png");
  ASSERT_NE(LoadAndWait(url).texture, nullptr);
  WaitForCacheWrites();
  // Taken from a real entry, so each case below spoils one file while the other stays valid.
  const Bytes goodPixels = ReadFile(PixelFile(url));
  const Bytes goodMetadata = ReadFile(MetadataFile(url));
  // Encrypts wrong metadata properly, so it gets through decryption and must be refused for its
  // content.
  auto encrypted = [](std::string_view json) { return *MyEncryption::EncryptBytes(MyEncryption::StringToBytes(json)); };
  // In "another size", 5 x 2 pixels need 40 bytes but the file holds 32. In the last case
  // 2000000000 x 2000000000 x 4 is 1.6e19, more than a signed 64-bit integer holds, so the size
  // check must not rely on a plain product.
  struct Damage {
    const char* what;
    Bytes pixels;
    Bytes metadata;
  } cases[] = {
      {"pixels cut short", Bytes(goodPixels.begin(), goodPixels.begin() + 16), goodMetadata},
      {"pixels not encrypted", Bytes(32, 7), goodMetadata},
      {"metadata in the clear", goodPixels, MyEncryption::StringToBytes(R"({"Height":2,"Width":4,"Format":4})")},
      {"metadata not JSON", goodPixels, encrypted("Height=2")},
      {"another size", goodPixels, encrypted(R"({"Height":2,"Width":5,"Format":4})")},
      {"another format", goodPixels, encrypted(R"({"Height":2,"Width":4,"Format":12})")},
      {"a size beyond any picture", goodPixels, encrypted(R"({"Height":2000000000,"Width":2000000000,"Format":4})")},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    // Empties memory, so the load has to read the disk, and finishes pending writes first, so none
    // can overwrite the damage.
    Restart();
    // The round before had its entry deleted, and WriteFile makes no folders.
    fs::create_directories(Entry(url));
    WriteFile(PixelFile(url), damage.pixels);
    WriteFile(MetadataFile(url), damage.metadata);
    // Must follow Restart(), which installs a new HTTP client. With the network off, a null answer
    // shows that the entry was refused and not quietly replaced by a download.
    Http().SetReachable(false);
    // A new capture for each case, so a message from an earlier round cannot satisfy the check.
    Tovrin::Testing::LogCapture log;
    EXPECT_EQ(LoadAndWait(url).texture, nullptr);
    EXPECT_FALSE(fs::exists(Entry(url))) << "the damaged entry is deleted";
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(),
                            [](const auto& l) { return l.text.find("is damaged") != std::string::npos; }));
  }
  Http().SetReachable(true);
  ExpectSamplePixels(LoadAndWait(url).texture);
  WaitForCacheWrites();
  // Compares encrypted bytes, which works only because encrypting the same pixels gives the same
  // output each time.
  EXPECT_EQ(ReadFile(PixelFile(url)), goodPixels);
}

TEST_F(PictureStore, FileUrlsAreLoadedButNeverCached) {
  const fs::path file = m_folder / "assets/StreamingAssets/PuzzleImages/c/p.png";
  fs::create_directories(file.parent_path());
  const auto png = Tovrin::Platform::Pictures::EncodePng(Sample());
  WriteFile(file, *png);
  const std::string url = Tovrin::Platform::Files::StreamingAssetsUrl() + "/PuzzleImages/c/p.png";
  ExpectSamplePixels(LoadAndWait(url).texture);
  WaitForCacheWrites();
  // The root may be absent or empty. The existence check comes first because is_empty throws on a
  // missing path.
  EXPECT_FALSE(fs::exists(Texture2DCacheRequester::CacheRoot()) && !fs::is_empty(Texture2DCacheRequester::CacheRoot()));
  EXPECT_TRUE(Texture2DDatabase::IsLocalUrl("jar:file:///data/app/base.apk!/assets/PuzzleImages/c/p.jpg"));
  EXPECT_FALSE(Texture2DDatabase::IsLocalUrl("https://example.org/file://p.jpg"));
}

TEST_F(PictureStore, NoPictureIsAnsweredWithNullAndTriedAgainNextTime) {
  const std::string missingFile = Tovrin::Platform::Files::StreamingAssetsUrl() + "/PuzzleImages/none.jpg";
  // Three ways to fail: a reply that is no picture, a target without a route, and a file that does
  // not exist. Each must still answer, with the caller's id.
  for (const std::string& url : {Url("/page.png"), Url("/missing.png"), missingFile}) {
    SCOPED_TRACE(url);
    const Answer answer = LoadAndWait(url, 9);
    EXPECT_EQ(answer.id, 9);
    EXPECT_EQ(answer.texture, nullptr);
    EXPECT_FALSE(Texture2DDatabase::IsTextureSavedOnCache(url));
  }
  LoadAndWait(Url("/page.png"));
  // One request from the loop and one from the call above: a failure is not remembered.
  EXPECT_EQ(Hits("/page.png"), 2u);
  EXPECT_EQ(Texture2DDatabase::QueuedCount(), 0u);
}

TEST_F(PictureStore, ADownloadTimesOutAfterEightSecondsOfTheClock) {
  const std::string url = Url("/stuck.png");
  std::optional<Answer> answer;
  Texture2DDatabase::Load(url, 1, [&](const std::string& u, std::int32_t i, TexturePtr t) { answer = {u, i, t}; });
  // Waits until the server has seen the request, so the measured time starts with the download
  // already under way.
  ASSERT_TRUE(StepUntil([&] { return Texture2DWebRequester::IsDownloading(url) && Hits("/stuck.png") == 1; }));
  const double start = Tovrin::Engine::Time::RealTime();
  m_engine->StepFrames(7 * 60);
  EXPECT_FALSE(answer) << "still waiting after 7 s";
  // With 60 frames to the second, 420 + 62 frames are about 8.03 s: just past the limit and within
  // the 8.1 s allowed below.
  m_engine->StepFrames(60 + 2);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->texture, nullptr);
  EXPECT_LE(Tovrin::Engine::Time::RealTime() - start, 8.1);
  EXPECT_FALSE(Texture2DWebRequester::IsDownloading(url));
}

TEST_F(PictureStore, ReleaseDestroysThePictureForEveryHolderAndTheNextLoadFetchesIt) {
  const std::string url = Url("/sample.png");
  // Holding the pointer keeps the object but not its picture: after Release it is non-null yet
  // released, so holders must check IsReleased().
  const TexturePtr held = LoadAndWait(url).texture;
  ASSERT_NE(held, nullptr);
  Texture2DDatabase::Release(url);
  EXPECT_TRUE(held->IsReleased());
  EXPECT_FALSE(Texture2DDatabase::IsTextureSavedOnCache(url));
  // The entry must be complete on disk before the network goes off, since the next load has no
  // other source.
  WaitForCacheWrites();
  Http().SetReachable(false);
  const Answer again = LoadAndWait(url);
  ExpectSamplePixels(again.texture);
  EXPECT_NE(again.texture, held) << "read back from the cache";
  Texture2DDatabase::Release("never-loaded");  // nothing happens
}

TEST_F(PictureStore, ReleaseWhileARequestWaitsLeavesTheQueueWorking) {
  const std::string early = Url("/sample.png");
  const std::string late = Url("/late.png");
  const TexturePtr earlyPicture = LoadAndWait(early).texture;
  std::vector<Answer> answers;
  auto record = [&](const std::string& u, std::int32_t i, TexturePtr t) { answers.push_back({u, i, t}); };
  Texture2DDatabase::Load(late, 1, record);
  // The releases below must happen while this download is in flight, at the head of the queue.
  ASSERT_TRUE(StepUntil([&] { return Texture2DWebRequester::IsDownloading(late); }));
  Texture2DDatabase::Release(early);
  Texture2DDatabase::Release(late);  // not loaded yet: nothing happens
  EXPECT_TRUE(earlyPicture->IsReleased());
  Texture2DDatabase::Load(early, 2, record);
  EXPECT_TRUE(answers.empty()) << "released: queued behind the waiting request";
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[0].url, late);
  ExpectSamplePixels(answers[0].texture);
  EXPECT_TRUE(Texture2DDatabase::IsTextureSavedOnCache(late));
  EXPECT_EQ(answers[1].id, 2);
  ExpectSamplePixels(answers[1].texture);
  EXPECT_EQ(Hits("/sample.png"), 1u) << "fetched again from the cache";
}

TEST_F(PictureStore, RequestsLeftByAnEngineThatEndedDoNotStopTheNextOne) {
  Texture2DDatabase::Load(Url("/late.png"), 1, [](const std::string&, std::int32_t, TexturePtr) {
    ADD_FAILURE() << "answered by an engine that ended";
  });
  // EndRun() would also reset the database. Skipping that leaves the request queued in static
  // state, and the next load must not wait behind it.
  m_engine.reset();  // without a reset of the store, as a test or a scene might
  StartRun();
  ExpectSamplePixels(LoadAndWait(Url("/sample.png")).texture);
}

TEST_F(PictureStore, AnUnwritableCacheMeansNoCacheButStillThePicture) {
  // Has to come before the first load. A plain file at this path keeps the cache folder from being
  // created.
  std::ofstream(Texture2DCacheRequester::CacheRoot()) << "a file where the cache folder should be";
  const std::string url = Url("/sample.png");
  ExpectSamplePixels(LoadAndWait(url).texture);
  WaitForCacheWrites();
  Restart();
  ExpectSamplePixels(LoadAndWait(url).texture);
  // With memory emptied by the restart and nothing on disk, the second load had to go to the
  // server again.
  EXPECT_EQ(Hits("/sample.png"), 2u);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
