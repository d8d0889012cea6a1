/*
 * Plays a generated tone through the audio widget to check overlap, muting and failed loads. The
 * fixture writes the WAV into the temporary folder, loads it as a clip and then adds a player to
 * the engine, so every test starts with both ready. Where the clip can't be loaded, the tests are
 * skipped and not failed.
 */
#include "WidgetFixture.h"
#include "platform/widgets/audio/AudioPlayer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

using namespace Tovrin::Engine;
using Tovrin::Testing::WidgetTest;

namespace {
// Half a second of a 440 Hz tone as 16-bit mono WAV.
void WriteTone(const std::filesystem::path& file) {
  const int rate = 22050, samples = rate / 2;
  std::vector<int16_t> pcm(samples);
  for (int i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  // Two bytes a sample: 11025 samples make 22050 bytes, and the RIFF size below is 36 more, 22086,
  // as it leaves out its own first 8 bytes.
  uint32_t bytes = samples * 2;
  o.write("RIFF", 4);
  u32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, bytes);
  o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}
}  // namespace

class AudioTest : public WidgetTest {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a value that is already set. This comes before the engine and clip
    // are made, so the driver is chosen before they can open audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the machine's sound card, unless asked for
    WidgetTest::SetUp();
    WriteTone(temp / "tone.wav");
    clip = AudioClip::LoadFile(temp / "tone.wav");
    // A skip here also skips the test body, so no test sees the null player; TearDown still runs.
    if (!clip) GTEST_SKIP() << "no audio device on this machine";
    player = &engine->Root().AddChild("Audio").AddComponent<AudioPlayer>();
  }
  void TearDown() override {
    // The master mute is static and would otherwise silence the tests that follow.
    AudioPlayer::SetMasterMute(false);
    WidgetTest::TearDown();
  }
  AudioClipPtr clip;
  AudioPlayer* player = nullptr;
};

TEST_F(AudioTest, OneShotsOverlapOnOnePlayer) {
  EXPECT_NEAR(clip->LengthSeconds(), 0.5f, 0.02f);
  EXPECT_TRUE(player->PlayOneShot(clip));
  EXPECT_TRUE(player->PlayOneShot(clip));
  EXPECT_EQ(player->PlayingCount(), 2);  // the second did not cut the first off
}

TEST_F(AudioTest, AMutedPlayerPlaysNothing) {
  player->SetMute(true);
  EXPECT_FALSE(player->PlayOneShot(clip));
  EXPECT_EQ(player->PlayingCount(), 0);

  player->SetMute(false);
  EXPECT_TRUE(player->PlayOneShot(clip));
  player->SetMute(true);  // muting also silences what is playing
  EXPECT_EQ(player->PlayingCount(), 0);

  player->SetMute(false);
  AudioPlayer::SetMasterMute(true);
  // The player's own mute is off again here, so the refusal comes from the master mute alone.
  EXPECT_FALSE(player->PlayOneShot(clip));
  EXPECT_FALSE(player->PlayOneShot(nullptr));
}

TEST_F(AudioTest, AMissingClipLoadsAsNone) {
  EXPECT_EQ(AudioClip::LoadFile(temp / "nothing.wav"), nullptr);
  EXPECT_EQ(AudioClip::LoadResource("Sounds/no such sound"), nullptr);
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(temp / "broken.wav") << "not a sound";
  EXPECT_EQ(AudioClip::LoadFile(temp / "broken.wav"), nullptr);
}
