// The categories' covers are decoded off the main thread: the catalogue is read at once, the
// covers appear at later frames in table order, and letting go of a cover, or of the whole
// catalogue, while it decodes is safe.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/BuiltInContent.h"
#include "content/PuzzleManager.h"
#include "platform/engine/EngineCore.h"
#include "platform/services/Pictures.h"
#include "tests/content/ContentFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

// A picture whose pixels differ everywhere, so it takes far longer to decode than a small one.
PixelBuffer Noise(int size) {
  PixelBuffer picture(size, size, {});
  // A fixed start value gives the same picture, and so about the same decoding work, in every run.
  uint32_t seed = 12345;
  for (auto& p : picture.pixels) {
    // A linear congruential generator: the unsigned product wraps at 32 bits, which is well
    // defined. The colours below take the three upper bytes, because the low bits of such a
    // generator repeat after short periods.
    seed = seed * 1664525u + 1013904223u;
    p = Rgba32{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8), 255};
  }
  return picture;
}

class CoverLoading : public Testing::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The list of loading textures is shared by the whole process, so leftovers of an earlier test
    // would spoil the counts that these tests wait for.
    BuiltInContent::ForgetTexturesLoadingInBackground();
    // The slow cover stands first and "none" gets no file, so both the order and the gap can be
    // checked.
    WriteAsset("GameData/DataCategories.tsv", "large\nred\nnone\ngreen\nblue");
    ASSERT_TRUE(Tovrin::Platform::Pictures::SaveJpeg(Noise(512), Assets() / "ImageData/Categories/large.jpg", 95));
    for (const auto& [name, colour] : {std::pair{"red", Rgba32{200, 30, 30, 255}}, std::pair{"green", Rgba32{30, 200, 30, 255}},
                                       std::pair{"blue", Rgba32{30, 30, 200, 255}}})
      ASSERT_TRUE(Tovrin::Platform::Pictures::SaveJpeg(PixelBuffer(8, 8, colour), Assets() / "ImageData/Categories" / (std::string(name) + ".jpg")));
    StartEngine();
  }
  void TearDown() override {
    // The engine goes first, while the content and services its frames may use are still there.
    // The base class takes those away last.
    m_engine.reset();
    BuiltInContent::ForgetTexturesLoadingInBackground();
    ContentTest::TearDown();
  }
 public:
  // Public because the lambdas in the release cases below are not members and restart the engine
  // through a reference to the test.
  void StartEngine() {
    // Without this the new engine would be built while the old one still lives, since the
    // assignment below destroys the old one only after the new one is complete.
    m_engine.reset();
    Tovrin::Engine::EngineOptions options;
    options.drawEveryFrame = false;
    options.device.width = 90;  // nothing here is drawn
    options.device.height = 200;
    m_engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
  }

 protected:
  // One frame with a little real time for the workers.
  void Frame() {
    m_engine->StepFrames(1);
    // Decoding runs in real time while frames do not wait for it. Without the pause the frame
    // limit could be used up before a worker has finished.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  bool FramesUntilLoaded(int maxFrames = 4000) {
    for (int i = 0; i < maxFrames && BuiltInContent::TexturesLoadingInBackground() > 0; ++i) Frame();
    // Counted again after the loop, so running out of frames is reported as false and not taken
    // for success.
    return BuiltInContent::TexturesLoadingInBackground() == 0;
  }
  static std::vector<Tovrin::Engine::TexturePtr> Covers() {
    std::vector<Tovrin::Engine::TexturePtr> covers;
    for (const CategoryData& category : PuzzleManager::GetCategories()) covers.push_back(category.Texture());
    return covers;
  }

  std::unique_ptr<Tovrin::Engine::EngineCore> m_engine;
};

TEST_F(CoverLoading, TheCatalogueComesAtOnceAndTheCoversFollowInTableOrder) {
  const auto covers = Covers();
  ASSERT_EQ(covers.size(), 5u);
  EXPECT_EQ(covers[2], nullptr) << "no cover: shown without a picture";
  const size_t withCover[] = {0, 1, 3, 4};
  // Index 2 is left out here because that category has no cover and its handle is null. The others
  // must be real but empty textures.
  for (size_t i : withCover) {
    ASSERT_NE(covers[i], nullptr);
    EXPECT_TRUE(covers[i]->IsEmpty()) << "nothing is decoded inside the call";
  }
  // The large cover is asked for first and decodes slowest; none after it may show before it.
  for (int frame = 0; frame < 4000 && BuiltInContent::TexturesLoadingInBackground() > 0; ++frame) {
    Frame();
    bool earlierMissing = false;
    // Walks the covers in table order and remembers whether one so far is still empty. If cover 0
    // is empty and cover 1 is filled, the check fails, even when the small one was decoded first.
    for (size_t i : withCover) {
      if (!covers[i]->IsEmpty()) EXPECT_FALSE(earlierMissing) << "cover " << i << " came before an earlier one";
      earlierMissing = earlierMissing || covers[i]->IsEmpty();
    }
  }
  ASSERT_EQ(BuiltInContent::TexturesLoadingInBackground(), 0u);
  EXPECT_EQ(covers[0]->Width(), 512);
  // Lined up with the cover indexes. The empty entries stand for the large noise cover and the
  // missing one, whose colours are not compared.
  const Rgba32 expected[] = {{}, {200, 30, 30, 255}, {}, {30, 200, 30, 255}, {30, 30, 200, 255}};
  for (size_t i : {1, 3, 4}) {
    ASSERT_EQ(covers[i]->Width(), 8);
    ASSERT_NE(covers[i]->Pixels(), nullptr);
    const Rgba32 got = covers[i]->Pixels()->At(4, 4);
    // JPEG is lossy, so a plain colour may come back a few steps off.
    EXPECT_NEAR(got.r, expected[i].r, 3) << i;
    EXPECT_NEAR(got.g, expected[i].g, 3) << i;
    EXPECT_NEAR(got.b, expected[i].b, 3) << i;
  }
}

TEST_F(CoverLoading, LettingGoWhileTheCoversDecodeIsSafe) {
  struct Case {
    const char* what;
    std::function<void(CoverLoading&, std::vector<Tovrin::Engine::TexturePtr>&)> letGo;
  };
  const Case cases[] = {
      {"the catalogue read again",
       [](CoverLoading&, std::vector<Tovrin::Engine::TexturePtr>& held) {
         // The test's own handles must go before the catalogue's, or the textures would stay alive
         // here and nothing would really be let go while decoding.
         held.clear();
         PuzzleManager::Reset();
       }},
      {"one cover released",
       [](CoverLoading&, std::vector<Tovrin::Engine::TexturePtr>& held) { held[0]->Release(); }},
      {"the engine ended",
       [](CoverLoading& test, std::vector<Tovrin::Engine::TexturePtr>& held) {
         // The same release, but with the engine replaced first, so covers asked for under the old
         // engine are still pending when the new one starts.
         held.clear();
         test.StartEngine();
         PuzzleManager::Reset();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PuzzleManager::Reset();
    auto held = Covers();
    // One frame gives the workers a chance to start, so the release below comes while loading is
    // under way and not before it.
    Frame();
    c.letGo(*this, held);
    // Abandoned covers must leave the count as well. If one stayed in it, the wait would run to
    // its frame limit and fail.
    ASSERT_TRUE(FramesUntilLoaded());
    // Only the case that releases a single cover still holds handles here. The released cover was
    // first in the table, so the others must not go on waiting for it.
    if (!held.empty()) {
      EXPECT_TRUE(held[0]->IsReleased() && held[0]->IsEmpty()) << "a released cover stays released";
      EXPECT_EQ(held[1]->Width(), 8) << "the others still arrive";
    }
    // Read afresh, every cover arrives.
    PuzzleManager::Reset();
    const auto covers = Covers();
    ASSERT_TRUE(FramesUntilLoaded());
    EXPECT_EQ(covers[0]->Width(), 512);
    EXPECT_EQ(covers[4]->Width(), 8);
  }
}

TEST_F(CoverLoading, WithoutAnEngineTheCoversAreDecodedAtOnce) {
  // The engine has to be gone before the catalogue is first read, because that decides whether the
  // covers are decoded in the background or inside the call.
  m_engine.reset();
  const auto covers = Covers();
  EXPECT_EQ(covers[0]->Width(), 512);
  EXPECT_EQ(covers[1]->Width(), 8);
  EXPECT_EQ(BuiltInContent::TexturesLoadingInBackground(), 0u);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
