// The sound player over the real mixer (SDL's dummy audio device) and the game's own clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>


#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/GameSounds.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Testing::LogCapture;
using Sound = AudioManager::SoundType;
namespace fs = std::filesystem;

class AudioManagerTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // The base SetUp has to come first, since it configures the asset folder and the store. A skip
    // inside SetUp also keeps the test body from running, so the tests can use clips without
    // checking for a device again.
    if (!AudioClip::LoadResource("Sounds/Click")) GTEST_SKIP() << "no audio device on this machine";
  }
  // A manager whose player and clips are set before it wakes, as the scene builders do.
  AudioManager& Manager(std::vector<AudioTypeClip> clips) {
    Node& node = Root().AddChild("Audio");
    // With the node inactive, adding the components does not wake them yet; SetActive(true) does
    // so once the player and clips are in place.
    node.SetActive(false);
    auto& player = node.AddComponent<AudioPlayer>();
    auto& audio = node.AddComponent<AudioManager>();
    audio.oneshotAudioSource = &player;
    audio.audioTypeClips = std::move(clips);
    node.SetActive(true);
    return audio;
  }
  static int Playing(AudioManager& audio) { return audio.oneshotAudioSource->PlayingCount(); }
};

TEST_F(AudioManagerTest, EveryKindHasItsOwnClipAndSoundsOverlap) {
  LogCapture log;
  AudioManager& audio = AddGameAudioManager(Root());
  ASSERT_EQ(audio.audioTypeClips.size(), 9u);
  // The index doubles as the enum value, so this pins the list's order and shows that the nine
  // kinds appear once each.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(audio.audioTypeClips[i].audioType, static_cast<Sound>(i));
    EXPECT_NE(audio.audioTypeClips[i].audioClip, nullptr) << AudioManager::SoundTypeName(static_cast<Sound>(i));
  }
  EXPECT_EQ(AudioManager::Instance(), &audio);
  audio.PlayOneShot(Sound::PutPiece);
  audio.PlayOneShot(Sound::PutPieceCorrect);
  EXPECT_EQ(Playing(audio), 2);  // the second did not cut off the first
  // The streamed message is evaluated only when the expectation fails, so front() is not reached
  // on an empty log.
  EXPECT_TRUE(log.lines.empty()) << log.Lines().front();
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysOrLogsEvenForAKindWithoutClip) {
  // Ding has no clip here, so asking for it with sound on would log a line. The empty log below
  // shows that the switch is tested before the clip is looked up.
  AudioManager& audio = Manager({{Sound::Click, AudioClip::LoadResource("Sounds/Click")}});
  LogCapture log;
  audio.SetActiveMasterSound(false);
  audio.PlayOneShot(Sound::Ding);
  audio.PlayOneShot(Sound::Click);
  EXPECT_EQ(Playing(audio), 0);
  EXPECT_TRUE(log.lines.empty());

  // The temporary switch silences too, and switching it on again does not override the master.
  audio.SetActiveMasterSound(true);
  // The two switches are tried in both mixed states: master on with temporary off, then master off
  // with temporary on. Both must be silent, because a sound needs the two switches on together.
  audio.SetActiveTemporarySound(false);
  audio.PlayOneShot(Sound::Click);
  audio.SetActiveMasterSound(false);
  audio.SetActiveTemporarySound(true);
  audio.PlayOneShot(Sound::Click);
  EXPECT_EQ(Playing(audio), 0);
  EXPECT_TRUE(audio.oneshotAudioSource->mute());

  audio.SetActiveMasterSound(true);
  audio.PlayOneShot(Sound::Ding);
  // The whole log is compared, so this also shows that the silent calls above added no line of
  // their own.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Ding sound not found!"});
  audio.PlayOneShot(Sound::Click);
  EXPECT_EQ(Playing(audio), 1);
}

TEST_F(AudioManagerTest, TheFirstPairOfAKindIsTheOneThatPlays) {
  // The lookup ends at the first pair of the kind, even when its clip is null. The usable second
  // pair is there to show that it is not tried as a fallback.
  AudioManager& audio = Manager({{Sound::Ding, nullptr}, {Sound::Ding, AudioClip::LoadResource("Sounds/Ding")}});
  audio.PlayOneShot(Sound::Ding);
  EXPECT_EQ(Playing(audio), 0);
}

TEST_F(AudioManagerTest, ADelayedSoundWaitsInRealTimeEvenWhenTheGameIsPaused) {
  AudioManager& audio = AddGameAudioManager(Root());
  // A delay counted in scaled time would never run out at scale 0, so the sound can only come from
  // real time.
  Time::SetTimeScale(0);
  audio.PlayOneShot(Sound::Ding, 0.5f);
  Frames(24);  // 0.4 s
  EXPECT_EQ(Playing(audio), 0);
  // 24 + 9 = 33 frames are 0.55 s, just past the 0.5 s delay.
  Frames(9);
  EXPECT_EQ(Playing(audio), 1);
  // The time scale is static, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(AudioManagerTest, TheStoredSettingSilencesAManagerFromTheStart) {
  // Set before the manager is made, because it takes the setting over when it starts. No save is
  // needed, as nothing restarts in between.
  SaveSystem::App().IsSoundOn = false;
  AudioManager& audio = AddGameAudioManager(Root());
  EXPECT_FALSE(audio.ActiveMasterSound());
  audio.PlayOneShot(Sound::Click);
  EXPECT_EQ(Playing(audio), 0);
}

TEST_F(AudioManagerTest, AMissingOrDamagedFileIsNamedInTheLogAndItsKindStaysSilent) {
  const fs::path fakeAssets = folder / "assets";
  fs::create_directories(fakeAssets / "Sounds");
  // Click is copied while Files still points at the checkout's assets; after Configure below,
  // ReadAsset would look in the new folder.
  ASSERT_TRUE(Tovrin::Platform::Files::WriteBytes(fakeAssets / "Sounds" / "Click.wav",
                                                 Tovrin::Platform::Files::ReadAsset("Sounds/Click.wav").value()));
  // The temporary stream closes at the end of this statement, so the damaged file is complete on
  // disk before the manager loads it.
  std::ofstream(fakeAssets / "Sounds" / "Ding.wav") << "RIFF and then nothing a mixer can read";
  Tovrin::Platform::Files::Configure(folder.Path(), fakeAssets);

  // The capture starts before the manager is made, because the missing clips are reported while it
  // loads.
  LogCapture log;
  AudioManager& audio = AddGameAudioManager(Root());
  // Loading names every clip it cannot have; playing them later adds nothing.
  for (const char* kind : {"Clink", "Victory", "HintOverlay", "Ding"}) {
    const bool named = std::any_of(log.lines.begin(), log.lines.end(),
                                   [&](const LogCapture::Line& l) { return l.text.find(kind) != std::string::npos; });
    EXPECT_TRUE(named) << kind;
  }
  log.lines.clear();
  audio.PlayOneShot(Sound::Ding);
  audio.PlayOneShot(Sound::Victory);
  EXPECT_EQ(Playing(audio), 0);
  EXPECT_TRUE(log.lines.empty());
  // Click is the one good file in the folder, so this shows that the failed clips beside it do not
  // silence the rest.
  audio.PlayOneShot(Sound::Click);
  EXPECT_EQ(Playing(audio), 1);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
