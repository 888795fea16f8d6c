/*
 * Drives the mixer and its source handles from the main-thread side and checks levels, play state,
 * pausing and gain ramps in the rendered output. Most tests render through HeadlessOutput, whose
 * Advance moves time forward and collects samples, so a change made between two calls takes effect
 * in the next one. Clips of constant value make the output level equal to the product of the
 * gains. The last test renders on a real second thread instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/headless_output.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/audio/synth.hpp"

namespace tomira::platform::audio {
namespace {

constexpr int kRate = 48000;

// A clip of 0.1 s has 4800 frames and thus 9600 samples, the same value on both sides.
std::shared_ptr<const AudioClip> Constant(float value, double seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = kRate;
  clip->samples.assign(static_cast<std::size_t>(seconds * kRate) * 2, value);
  return clip;
}

// Counts by the left channel, which is enough for the clips used here, as both of their sides are
// equal.
std::size_t AudibleFrames(const std::vector<float>& samples) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < samples.size(); i += 2) n += std::fabs(samples[i]) > 1e-6f ? 1 : 0;
  return n;
}

TEST(Mixer, DecibelsToGain) {
  // The expected gain is 10^(dB / 20): -30 dB gives 10^-1.5 = 0.0316. Input that is not a number
  // has to come out as silence, so it cannot spread through the mix.
  const std::pair<float, float> cases[] = {{0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-30.0f, 0.0316228f},
                                           {-80.0f, 0.0f}, {-200.0f, 0.0f},  {NAN, 0.0f},    {6.0206f, 2.0f}};
  for (const auto& [db, gain] : cases) EXPECT_NEAR(DecibelsToGain(db), gain, 1e-4f) << db << " dB";
}

TEST(Mixer, ExposedParametersByName) {
  Mixer mixer(kRate);
  EXPECT_TRUE(mixer.SetFloat("BgmVolume", -12.0f));
  EXPECT_TRUE(mixer.SetFloat("SeVolume", -30.0f));
  EXPECT_FALSE(mixer.SetFloat("MasterVolume", 0.0f));
  float db = 0.0f;
  EXPECT_TRUE(mixer.GetFloat("BgmVolume", db));
  EXPECT_FLOAT_EQ(db, -12.0f);
  EXPECT_TRUE(mixer.GetFloat("SeVolume", db));
  EXPECT_FLOAT_EQ(db, -30.0f);
  EXPECT_FALSE(mixer.GetFloat("nope", db));
  EXPECT_EQ(mixer.GroupIndex("SE"), 0);
  // Indexes follow the order of the default groups; other tests rely on this when they pass 0 for
  // effects and 1 for music.
  EXPECT_EQ(mixer.GroupIndex("BGM"), 1);
  // Index 7 is below kMaxGroups, but just two groups exist, so no source may be made on it.
  EXPECT_EQ(mixer.CreateSource(7), kNoSource);
}

// Each source is heard at its own volume times its group's gain, and a
// group at -80 dB silences only its own sources.
TEST(Mixer, SourcesAndGroupsSetTheLevel) {
  Mixer mixer(kRate);
  HeadlessOutput out(mixer);
  const SourceId se = mixer.CreateSource(mixer.GroupIndex("SE"));
  const SourceId bgm = mixer.CreateSource(mixer.GroupIndex("BGM"));
  mixer.SetClip(se, Constant(0.4f, 1.0));
  mixer.SetClip(bgm, Constant(0.5f, 1.0));
  mixer.SetVolume(bgm, 0.2f);
  mixer.SetFloat("SeVolume", -6.0206f);
  mixer.Play(se);
  mixer.Play(bgm);
  out.Advance(0.1);
  // Taking a peak resets it. These calls throw away the peaks of the first 0.1 s, in which the
  // group gain was still on its way from 1.0 down to 0.5.
  mixer.TakeSourcePeak(se);
  mixer.TakeSourcePeak(bgm);
  mixer.TakeGroupPeak(0);
  mixer.TakeGroupPeak(1);
  out.ClearSamples();
  out.Advance(0.1);  // steady state
  // The source peak is measured before the group's gain, the group peak after it: the effect reads
  // 0.4 as a source and 0.4 * 0.5 = 0.2 as a group. The output is the sum of both groups, 0.2 +
  // 0.5 * 0.2 = 0.3.
  EXPECT_NEAR(mixer.TakeSourcePeak(se), 0.4f, 1e-4f);
  EXPECT_NEAR(mixer.TakeSourcePeak(bgm), 0.1f, 1e-4f);
  EXPECT_NEAR(mixer.TakeGroupPeak(0), 0.2f, 1e-4f);
  EXPECT_NEAR(mixer.TakeGroupPeak(1), 0.1f, 1e-4f);
  EXPECT_NEAR(out.Samples().back(), 0.3f, 1e-4f);

  mixer.SetFloat("SeVolume", -80.0f);
  // This stretch is rendered and dropped so that the ramp down and the limiter's delay are over
  // before the level is read.
  out.Advance(0.05);
  out.ClearSamples();
  out.Advance(0.05);
  EXPECT_NEAR(out.Samples().back(), 0.1f, 1e-4f);  // only the music is left
  EXPECT_GT(mixer.TakeSourcePeak(se), 0.3f);         // the effect still plays, unheard
  EXPECT_TRUE(mixer.IsPlaying(se));
}

TEST(AudioSource, HandleOnANamedGroup) {
  Mixer mixer(kRate);
  HeadlessOutput out(mixer);
  AudioSource none;
  none.Play();  // an empty handle does nothing
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_FALSE(AudioSource::Create(mixer, "VOICE").Valid());
  AudioSource music = AudioSource::Create(mixer, "BGM");
  ASSERT_TRUE(music.Valid());
  music.SetClip(Constant(0.5f, 0.5));
  music.SetLoop(true);
  music.SetVolume(0.2f);
  music.Play();
  mixer.SetFloat("BgmVolume", -6.0206f);
  out.Advance(0.1);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(music.Loop());
  EXPECT_FLOAT_EQ(music.Volume(), 0.2f);
  // Clip 0.5, source volume 0.2 and group gain 0.5 multiply to 0.05.
  EXPECT_NEAR(out.Samples().back(), 0.05f, 1e-4f);
  // Copying a handle does not make a second source; stopping through the copy stops the original.
  AudioSource copy = music;
  copy.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST(Mixer, PlayStateFollowsTheClip) {
  Mixer mixer(kRate);
  HeadlessOutput out(mixer);
  const SourceId s = mixer.CreateSource(0);
  EXPECT_FALSE(mixer.IsPlaying(s));
  mixer.Play(s);  // no clip yet
  EXPECT_FALSE(mixer.IsPlaying(s));

  mixer.SetClip(s, Constant(0.5f, 0.1));
  mixer.Play(s);
  EXPECT_TRUE(mixer.IsPlaying(s));  // at once, before the audio side has seen it
  out.Advance(0.05);
  EXPECT_TRUE(mixer.IsPlaying(s));
  out.Advance(0.1);
  EXPECT_FALSE(mixer.IsPlaying(s));
  // The count is exact: 4800 frames, none lost at the block edges or at the start and end. The
  // 0.15 s rendered so far also leaves room for the limiter to let go of the tail.
  EXPECT_EQ(AudibleFrames(out.Samples()), static_cast<std::size_t>(0.1 * kRate));

  out.ClearSamples();
  mixer.SetLoop(s, true);
  mixer.Play(s);
  out.Advance(1.0);
  EXPECT_TRUE(mixer.IsPlaying(s));
  // The master limiter's look-ahead still holds the last few frames.
  const auto latency = static_cast<std::size_t>(mixer.LatencyFrames());
  // The 0.1 s clip has to repeat ten times without a silent frame at the seams. The shortfall is
  // the limiter's delay, which opens the output with silence.
  EXPECT_EQ(AudibleFrames(out.Samples()), static_cast<std::size_t>(kRate) - latency);
  mixer.Stop(s);
  EXPECT_FALSE(mixer.IsPlaying(s));
  out.ClearSamples();
  out.Advance(0.1);
  // After the stop just the frames already inside the limiter come out; the source itself adds
  // nothing more.
  EXPECT_EQ(AudibleFrames(out.Samples()), latency);
}

TEST(Mixer, PauseKeepsThePlace) {
  Mixer mixer(kRate);
  HeadlessOutput out(mixer);
  const SourceId s = mixer.CreateSource(0);
  mixer.SetClip(s, Constant(0.5f, 0.2));
  mixer.Play(s);
  out.Advance(0.05);
  mixer.Pause(s);
  EXPECT_FALSE(mixer.IsPlaying(s));
  out.Advance(0.5);
  mixer.UnPause(s);
  EXPECT_TRUE(mixer.IsPlaying(s));
  out.Advance(0.5);
  EXPECT_FALSE(mixer.IsPlaying(s));
  // The pause splits the clip into 2400 frames before and 7200 after, 9600 in all. Starting over
  // on UnPause would give 12000.
  EXPECT_EQ(AudibleFrames(out.Samples()), static_cast<std::size_t>(0.2 * kRate));
  // Sound stops at 0.05 s and resumes at 0.55 s; the window opens 10 ms late so that the limiter's
  // delayed frames do not count.
  EXPECT_NEAR(out.PeakBetween(0.06, 0.5), 0.0f, 1e-6f);  // silent while paused
}

TEST(Mixer, GainChangesAreRampedNotStepped) {
  Mixer mixer(kRate);
  HeadlessOutput out(mixer);
  const SourceId s = mixer.CreateSource(0);
  mixer.SetClip(s, Constant(1.0f, 1.0));
  mixer.Play(s);
  out.Advance(0.02);
  mixer.SetVolume(s, 0.0f);
  out.Advance(0.02);
  // Both gains change in the same block, the source going up while its group drops to 0.01.
  mixer.SetVolume(s, 1.0f);
  mixer.SetFloat("SeVolume", -40.0f);
  out.Advance(0.02);
  float jump = 0.0f;
  for (std::size_t i = 2; i < out.Samples().size(); i += 2) jump = std::max(jump, std::fabs(out.Samples()[i] - out.Samples()[i - 2]));
  // An unramped change would jump by up to 1.0. The loop covers the whole output, so the rise from
  // silence at the start of the clip has to be ramped too.
  EXPECT_LT(jump, 0.01f);
}

// The main thread keeps changing sources while another thread renders.
TEST(Mixer, ChangesWhileTheAudioThreadRenders) {
  Mixer mixer(kRate);
  std::vector<SourceId> ids;
  for (int i = 0; i < 8; ++i) ids.push_back(mixer.CreateSource(i % 2));
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<float> block(256 * 2);
    while (!stop.load()) mixer.Render(block.data(), 256);
  });
  // The clips are 10 to 50 ms long, so voices also reach their end on the audio thread while the
  // main thread restarts them.
  const auto bell = std::make_shared<const AudioClip>(BellClip(660.0f, 0.05, 0.3f, kRate));
  const auto tone = std::make_shared<const AudioClip>(SineClip(220.0f, 0.02, 0.3f, kRate));
  for (int round = 0; round < 3000; ++round) {
    // Sources are added while rendering goes on: one per hundred rounds, from 8 up to 32.
    if (round % 100 == 0 && ids.size() < 32) ids.push_back(mixer.CreateSource(round % 2));
    const SourceId s = ids[static_cast<std::size_t>(round) % ids.size()];
    // A clip of its own now and then, let go of while the audio thread may still read it.
    mixer.SetClip(s, round % 50 == 0 ? std::make_shared<const AudioClip>(SineClip(330.0f, 0.01, 0.2f, kRate))
                     : round % 3     ? bell
                                     : tone);
    mixer.SetLoop(s, round % 5 == 0);
    mixer.SetVolume(s, static_cast<float>(round % 10) / 10.0f);
    mixer.Play(s);
    if (round % 7 == 0) mixer.Pause(s);
    if (round % 11 == 0) mixer.Stop(s);
    mixer.SetFloat(round % 2 ? "SeVolume" : "BgmVolume", -static_cast<float>(round % 40));
    // What the main thread reads back while the audio thread writes it.
    (void)mixer.IsPlaying(s);
    (void)mixer.TakeSourcePeak(s);
    (void)mixer.TakeGroupPeak(round % 2);
  }
  // The flag has to be set before the join, as the render loop has no other way out.
  stop = true;
  audio.join();
  // Nothing renders any more, so these commands stay queued. IsPlaying must turn false from the
  // main thread's own state.
  for (SourceId s : ids) mixer.Stop(s);
  for (SourceId s : ids) EXPECT_FALSE(mixer.IsPlaying(s));
}

}  // namespace
}  // namespace tomira::platform::audio
