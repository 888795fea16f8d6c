/*
 * Checks the sound layer of the slot screen, from its lookup functions up to sounds playing in a
 * headless world. The first tests call plain functions: clip to channel, channel to mixer and base
 * volume, reel position to channel, linear volume to decibels. The fixture tests then run a
 * HeadlessRunner with audio mixing on, feed it short tones from memory, and mainly compare what
 * PlaySoundSource reports after calls and steps. The tests advance time themselves, so a check
 * with no step before it sees the immediate effect of the last call.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/synth.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "screen/audio_mixer_holder.hpp"
#include "screen/sound_manager.hpp"

namespace tomira {
namespace {

using platform::HeadlessConfig;
using platform::HeadlessRunner;
namespace audio = platform::audio;

TEST(SoundRouting, ClipsGoToTheirChannels) {
  struct Case {
    AUDIO_CLIPS clip;
    // Empty means the clip has no shared channel; PlayGameSound refuses such a clip, as the
    // KOMA_1_A case further down shows.
    std::optional<AUDIO_SOURCES> channel;
  };
  const Case cases[] = {
      {AUDIO_CLIPS::FIREWORK_BLOOMING_3, AUDIO_SOURCES::R3_HANABI},
      {AUDIO_CLIPS::FIREWORK_BLOOMING_5, AUDIO_SOURCES::R5_HANABI},
      {AUDIO_CLIPS::GP_CANCEL, AUDIO_SOURCES::SYSTEM_BUTTON},
      {AUDIO_CLIPS::REEL_ROLL, AUDIO_SOURCES::REEL_ROTATE},
      {AUDIO_CLIPS::TOMIRA_REEL_CH_2, AUDIO_SOURCES::ZENHAN_YOKOKU},
      {AUDIO_CLIPS::SLOW_SP_SLOW, AUDIO_SOURCES::KOUHAN_YOKOKU_2},
      {AUDIO_CLIPS::BGM_SHOTO, AUDIO_SOURCES::ZENHANKOUHAN_YOKOKU},
      {AUDIO_CLIPS::FREESPIN_FINISH, AUDIO_SOURCES::JINGLE},
      {AUDIO_CLIPS::MIKOSI_1, AUDIO_SOURCES::BGM_SMALL},
      {AUDIO_CLIPS::SHISHIMAI, AUDIO_SOURCES::KOUHAN_YOKOKU_1},
      {AUDIO_CLIPS::FIREWORK_LAUNCH, std::nullopt},
      {AUDIO_CLIPS::KOMA_2_D, std::nullopt},
      {AUDIO_CLIPS::MIKOSI_YOKOKU, std::nullopt},
      {AUDIO_CLIPS::MAX, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GameSoundChannel(c.clip), c.channel) << ClipName(c.clip);

  // Music always replaces music: every BGM_ clip but the shrine's shares one channel.
  for (int i = 0; i < kAudioClipCount; ++i) {
    const auto clip = static_cast<AUDIO_CLIPS>(i);
    // The rule goes by the clip's name, so a new BGM_ clip falls under it without an edit here.
    if (ClipName(clip).starts_with("BGM_") && clip != AUDIO_CLIPS::BGM_SHOTO) {
      EXPECT_EQ(GameSoundChannel(clip), AUDIO_SOURCES::BGM) << ClipName(clip);
    }
  }

  // 14 clips play only through sources of their own; the other 96 have one channel each.
  int routed = 0;
  for (int i = 0; i < kAudioClipCount; ++i) routed += GameSoundChannel(static_cast<AUDIO_CLIPS>(i)).has_value() ? 1 : 0;
  // Adding a clip with a channel, or giving one to a clip that had none, changes this sum, so the
  // number has to move together with the routing.
  EXPECT_EQ(routed, 96);
}

TEST(SoundRouting, ChannelsAndNames) {
  EXPECT_EQ(ClipName(AUDIO_CLIPS::BGM_SHOTO), "BGM_SHOTO");
  EXPECT_EQ(ClipName(AUDIO_CLIPS::KOMA_1_A), "KOMA_1_A");
  EXPECT_EQ(SourceName(AUDIO_SOURCES::R5_HANABI), "R5_HANABI");
  // Two clips with the same name would collapse into one entry and leave the set short of 110.
  std::set<std::string_view> names;
  for (int i = 0; i < kAudioClipCount; ++i) names.insert(ClipName(static_cast<AUDIO_CLIPS>(i)));
  EXPECT_EQ(names.size(), 110u);

  EXPECT_EQ(ChannelMixer(AUDIO_SOURCES::ZENHANKOUHAN_YOKOKU), AUDIO_MIXERS::SE);
  EXPECT_EQ(ChannelMixer(AUDIO_SOURCES::JINGLE), AUDIO_MIXERS::BGM);
  EXPECT_FLOAT_EQ(ChannelBaseVolume(AUDIO_SOURCES::BGM), 0.2f);
  EXPECT_FLOAT_EQ(ChannelBaseVolume(AUDIO_SOURCES::BGM_SMALL), 0.8f);

  // Reels count from 0 but channel names from 1, so reel 2 with sound 0 gives R3_SOUND_1. Sound
  // index 3 selects the reel's HANABI channel, not a fourth SOUND channel.
  EXPECT_EQ(SoundManager::ReelNumToChannelConvert(2, 0), AUDIO_SOURCES::R3_SOUND_1);
  EXPECT_EQ(SoundManager::ReelNumToChannelConvert(4, 2), AUDIO_SOURCES::R5_SOUND_3);
  EXPECT_EQ(SoundManager::ReelNumToChannelConvert(0, 3), AUDIO_SOURCES::R1_HANABI);
  // Reels 5 and -1 and sound index 4 are out of range and fall back to R1_SOUND_1. That is also a
  // real channel, so the log is what tells a bad call from a good one, and the capture must open
  // before these calls.
  platform::ScopedLogCapture log;
  EXPECT_EQ(SoundManager::ReelNumToChannelConvert(5, 0), AUDIO_SOURCES::R1_SOUND_1);
  EXPECT_EQ(SoundManager::ReelNumToChannelConvert(-1, 0), AUDIO_SOURCES::R1_SOUND_1);
  EXPECT_EQ(SoundManager::ReelNumToChannelConvert(1, 4), AUDIO_SOURCES::R1_SOUND_1);
  EXPECT_TRUE(log.Contains("正しいリール番号を指定してください"));
  EXPECT_TRUE(log.Contains("指定のチャンネルは未定義です"));

  EXPECT_TRUE(IsReelSoundClip(AUDIO_CLIPS::REEL_STOP_BNS));
  EXPECT_TRUE(IsReelSoundClip(AUDIO_CLIPS::SHAKE_2));
  EXPECT_TRUE(IsReelSoundClip(AUDIO_CLIPS::REELLOCK_1));
  // Only the numbered lock clip above counts as a reel sound; the plain one does not, so a test on
  // the name's prefix would be wrong.
  EXPECT_FALSE(IsReelSoundClip(AUDIO_CLIPS::REELLOCK));
  EXPECT_FALSE(IsReelSoundClip(AUDIO_CLIPS::BGM_NORMAL));
}

TEST(SoundVolumes, DecibelsFromVolume) {
  // The expected values follow 30 * log10(v), held between -80 and 0. So 0.1 gives -30 and 0.5
  // gives -9.0309, 1e-4 would give -120 but stops at -80, and 2.0 stops at 0. Zero and negative
  // volumes have no logarithm and read as -80.
  const std::pair<float, float> cases[] = {{0.0f, -80.0f}, {-1.0f, -80.0f}, {1.0f, 0.0f}, {2.0f, 0.0f},
                                           {0.1f, -30.0f}, {0.5f, -9.0309f}, {1e-4f, -80.0f}};
  for (auto [v, db] : cases) EXPECT_NEAR(VolumeToDecibel(v), db, 1e-3f) << v;
}

// A slot-screen sound manager with every clip slot filled by a short tone,
// except BGM_TITLE, which is left empty.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    files_.Put("sounds/tone.wav", Wav(audio::SineClip(440.0f, 0.3, 0.5f, 48000)));
    files_.Put("sounds/loop.wav", Wav(audio::SineClip(220.0f, 0.3, 0.5f, 48000)));
  }

  // WriteWavFile wants a path, so the clip takes a detour through a temporary file. Both calls in
  // the constructor reuse the same path, which works because the bytes are read back before the
  // next write.
  static platform::Bytes Wav(const audio::AudioClip& clip) {
    // One file per process: ctest runs the cases of this program side by side.
    const std::string path = ::testing::TempDir() + "tomira_sound_manager_" + std::to_string(::getpid()) + ".wav";
    std::string error;
    EXPECT_TRUE(audio::WriteWavFile(path, clip.samples, clip.sampleRate, error)) << error;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    platform::Bytes bytes;
    if (f == nullptr) return bytes;
    // An int, because EOF must stay distinct from the byte 0xFF.
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
    return bytes;
  }

  // The clip slots are filled before the step, so the manager has its files by the time the world
  // runs. The returned reference points into the world of `run` and must not be used after it is
  // gone.
  SoundManager& Start(HeadlessRunner& run) {
    platform::Node& system = run.GetWorld().CreateNode("System");
    platform::Node& node = run.GetWorld().CreateNode("SoundManager", &system);
    auto& sm = node.AddComponent<SoundManager>();
    sm.audioClips.assign(kAudioClipCount, "sounds/tone.wav");
    sm.audioClips[static_cast<std::size_t>(AUDIO_CLIPS::BGM_NORMAL)] = "sounds/loop.wav";
    sm.audioClips[static_cast<std::size_t>(AUDIO_CLIPS::BGM_TITLE)].clear();
    run.Step();
    return sm;
  }

  // The runner is given a pointer to this store. As a fixture member it outlives the runner, which
  // is local to the test body.
  platform::MemoryResources files_;
};

TEST_F(SoundManagerTest, StartMakesChannelsAndPlaysTheMusic) {
  HeadlessRunner run(HeadlessConfig{.resources = &files_, .mixAudio = true});
  SoundManager& sm = Start(run);
  // Channels count from 0, so source_32 is the last of 33; channel 33 is refused in the next test.
  EXPECT_NE(run.GetWorld().TryFind("System/SoundManager/AudioBaseOBj/source_32"), nullptr);
  EXPECT_TRUE(sm.PlaySoundSource(AUDIO_SOURCES::BGM));
  // The loop file lasts 0.3 s, so music that played just once would be over by now.
  run.StepSeconds(1.0);
  EXPECT_TRUE(sm.PlaySoundSource(AUDIO_SOURCES::BGM)) << "the music loops";

  sm.PlayGameSound(AUDIO_CLIPS::FIREWORK_BLOOMING_3, false);
  EXPECT_TRUE(sm.PlaySoundSource(AUDIO_SOURCES::R3_HANABI));
  sm.StopSound(AUDIO_SOURCES::R3_HANABI);
  EXPECT_FALSE(sm.PlaySoundSource(AUDIO_SOURCES::R3_HANABI));

  sm.PlayReelSound(1, AUDIO_CLIPS::REEL_STOP_NML, 2, false);
  EXPECT_TRUE(sm.PlaySoundSource(AUDIO_SOURCES::R2_SOUND_3));
  sm.StopReelSound(1, 2);
  EXPECT_FALSE(sm.PlaySoundSource(AUDIO_SOURCES::R2_SOUND_3));

  sm.BGMVolumeChange(0.0f);
  EXPECT_FLOAT_EQ(sm.audioSource[static_cast<std::size_t>(AUDIO_SOURCES::BGM)]->volume, 0.0f);
  // The argument is held at 1 and scales each channel's base volume. So 3.0 gives 0.2 and 0.8
  // here, not 0.6 and 2.4.
  sm.BGMVolumeChange(3.0f);
  EXPECT_FLOAT_EQ(sm.audioSource[static_cast<std::size_t>(AUDIO_SOURCES::BGM)]->volume, 0.2f);
  EXPECT_FLOAT_EQ(sm.audioSource[static_cast<std::size_t>(AUDIO_SOURCES::BGM_SMALL)]->volume, 0.8f);
}

TEST_F(SoundManagerTest, RefusedCallsAreLoggedAndPlayNothing) {
  HeadlessRunner run(HeadlessConfig{.resources = &files_, .mixAudio = true});
  SoundManager& sm = Start(run);
  // Opened after Start, so messages from the start-up cannot satisfy the checks below.
  platform::ScopedLogCapture log;
  sm.PlayGameSound(AUDIO_CLIPS::KOMA_1_A, false);
  EXPECT_TRUE(log.Contains("オーディオクリップ(AUDIO_CLIPS.KOMA_1_A)にオーディオソースが割り当てられておりません"));
  sm.PlayReelSound(0, AUDIO_CLIPS::BGM_NORMAL, 0, false);
  EXPECT_TRUE(log.Contains("SoundManager.PlayReelSound(int,AUDIO_CLIPS,uint,bool)"));
  EXPECT_FALSE(sm.PlaySoundSource(AUDIO_SOURCES::R1_SOUND_1));
  // BGM_TITLE shares the BGM channel, but its slot was cleared in Start. The call has to give up
  // before it disturbs the music already on that channel.
  sm.PlayGameSound(AUDIO_CLIPS::BGM_TITLE, true);
  EXPECT_TRUE(log.Contains("指定したオーディオクリップ(_audioClip[104])はnullです"));
  EXPECT_TRUE(sm.PlaySoundSource(AUDIO_SOURCES::BGM)) << "the empty slot leaves the music playing";
  sm.PlayGameSound(static_cast<AUDIO_CLIPS>(-3), false);
  sm.PlayGameSound(static_cast<AUDIO_CLIPS>(500), false);
  sm.StopSound(static_cast<AUDIO_SOURCES>(33));
  sm.StopSound(static_cast<AUDIO_SOURCES>(-1));
  EXPECT_TRUE(log.Contains("SoundManager: no channel 33"));
}

TEST_F(SoundManagerTest, RollingSoundStartsOnceAndStopsWithTheLastReel) {
  HeadlessRunner run(HeadlessConfig{.resources = &files_, .mixAudio = true});
  SoundManager& sm = Start(run);
  // Two reels move, so stopping reel 0 must leave the sound on; it ends once reel 3 stops too. A
  // step follows every change before the result is checked.
  sm.SetReelMoveState(0, true);
  sm.SetReelMoveState(3, true);
  run.Step();
  EXPECT_TRUE(sm.PlaySoundSource(AUDIO_SOURCES::REEL_ROTATE));
  sm.SetReelMoveState(0, false);
  run.Step();
  EXPECT_TRUE(sm.PlaySoundSource(AUDIO_SOURCES::REEL_ROTATE));
  sm.SetReelMoveState(3, false);
  run.Step();
  EXPECT_FALSE(sm.PlaySoundSource(AUDIO_SOURCES::REEL_ROTATE));
}

TEST_F(SoundManagerTest, TimedSoundWaitsItsGameTime) {
  HeadlessRunner run(HeadlessConfig{.resources = &files_, .mixAudio = true});
  SoundManager& sm = Start(run);
  sm.TimeSetSoundPlay(AUDIO_CLIPS::CHANCE, false, 0.5f);
  // The first check falls at 0.4 s, before the 0.5 s delay ends, and the second at about 0.55 s.
  // The tone lasts 0.3 s, so a check much later could find it already over.
  run.StepSeconds(0.4);
  EXPECT_FALSE(sm.PlaySoundSource(AUDIO_SOURCES::GAME_NAVIGATION_1));
  run.StepSeconds(0.15);
  EXPECT_TRUE(sm.PlaySoundSource(AUDIO_SOURCES::GAME_NAVIGATION_1));
}

TEST_F(SoundManagerTest, MixerHolderSetsBothParameters) {
  HeadlessRunner run(HeadlessConfig{.resources = &files_, .mixAudio = true});
  auto& holder = run.GetWorld().CreateNode("Mixers").AddComponent<AudioMixerHolder>();
  run.Step();
  holder.SetSeVolume(0.1f);
  holder.SetBgmVolume(0.5f);
  float db = 0.0f;
  // ASSERT stops the test if the parameter is unknown; going on would compare a value of db that
  // the mixer did not supply.
  ASSERT_TRUE(run.Mixer()->GetFloat("SeVolume", db));
  EXPECT_NEAR(db, -30.0f, 1e-3f);
  ASSERT_TRUE(run.Mixer()->GetFloat("BgmVolume", db));
  EXPECT_NEAR(db, -9.0309f, 1e-3f);
}

}  // namespace
}  // namespace tomira
