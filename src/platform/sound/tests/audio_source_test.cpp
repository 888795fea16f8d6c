/*
 * Runs AudioSource inside headless scenes and checks both its reported state and the sound that
 * reaches the output. The fixture serves two generated sine clips and one broken file from memory,
 * and the scene text refers to them by path. The cases cover playback and mixing, the return of
 * sources when scenes are replaced, and a world without a sound service.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/synth.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/sound/sound_service.hpp"

namespace tomira::platform {
namespace {

constexpr int kRate = 48000;

// A scene with looping music, a chime played by a button, and a broken clip.
constexpr const char* kScene = R"({"objects": [
  {"name": "Music", "components": [
    {"type": "AudioSource", "fields": {"clip": "sounds/loop.wav", "loop": true, "volume": 0.5,
                                       "group": "BGM", "playOnAwake": true}}]},
  {"name": "Chime", "components": [
    {"type": "AudioSource", "fields": {"clip": "sounds/chime.wav", "group": "SE"}}]},
  {"name": "Broken", "components": [
    {"type": "AudioSource", "fields": {"clip": "sounds/broken.wav", "playOnAwake": true}}]},
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Ring", "size": [200, 100], "components": [
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "Chime", "method": "Play"}]}}]}]}]})";

// The WAV writer needs a path, so the clip goes through a temporary file and is read back as
// bytes. Calls in one process share that path, which works because each call finishes reading
// before the next one writes. If the file can't be opened, the result is empty.
Bytes Wav(const audio::AudioClip& clip) {
  // One file per process: ctest runs the cases of this program side by side.
  const std::string path = ::testing::TempDir() + "tomira_sound_test_" + std::to_string(::getpid()) + ".wav";
  std::string error;
  EXPECT_TRUE(audio::WriteWavFile(path, clip.samples, clip.sampleRate, error)) << error;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  Bytes bytes;
  if (f == nullptr) return bytes;
  // An int, so that EOF stays distinct from a data byte of 0xFF.
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(f);
  return bytes;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The timings in the tests rest on these lengths: the loop lasts 0.5 s and the chime 0.25 s,
  // both with an amplitude of 0.8.
  AudioSourceTest() {
    files_.Put("sounds/loop.wav", Wav(audio::SineClip(220.0f, 0.5, 0.8f, kRate)));
    files_.Put("sounds/chime.wav", Wav(audio::SineClip(880.0f, 0.25, 0.8f, kRate)));
    files_.PutText("sounds/broken.wav", "RIFF but not really");
  }
  // A fixture member outlives the runner, which is local to each test body and reads clips through
  // a pointer to it.
  MemoryResources files_;
};

TEST_F(AudioSourceTest, SceneMusicLoopsAndAButtonPlaysTheChime) {
  // Declared before the runner so that it also catches lines logged while the scene loads and
  // starts.
  ScopedLogCapture log;
  HeadlessRunner run(HeadlessConfig{.resources = &files_, .mixAudio = true});
  ASSERT_TRUE(run.LoadSceneText(kScene));
  run.Mixer()->SetFloat("BgmVolume", -6.0f);
  run.StepSeconds(1.0);

  auto* music = run.GetWorld().Find("Music")->GetComponent<AudioSource>();
  auto* chime = run.GetWorld().Find("Chime")->GetComponent<AudioSource>();
  auto* broken = run.GetWorld().Find("Broken")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->IsPlaying()) << "looping music still plays after twice its length";
  EXPECT_FALSE(chime->IsPlaying());
  EXPECT_FALSE(broken->IsPlaying());
  EXPECT_TRUE(log.Contains("sounds/broken.wav")) << log.Text();

  // Music alone: 0.8 x 0.5 volume x -6 dB, about 0.2.
  audio::HeadlessOutput& out = *run.Audio();
  // The window opens after 0.5 s, so it measures the loop's second pass as well as the volume
  // chain.
  EXPECT_NEAR(out.PeakBetween(0.6, 0.9), 0.8f * 0.5f * audio::DecibelsToGain(-6.0f), 0.01f);

  // The time is taken before the tap, so the window below starts with the chime. Its 0.85
  // threshold needs both sounds: the music alone peaks near 0.2 and the chime's own amplitude is
  // 0.8.
  const double tapAt = run.ElapsedTime();
  ASSERT_TRUE(run.Tap("Canvas/Ring"));
  EXPECT_TRUE(chime->IsPlaying());
  run.StepSeconds(0.1);
  // Together they would pass -1 dBFS, where the master limiter holds them.
  EXPECT_GT(out.PeakBetween(tapAt, tapAt + 0.15), 0.85f) << "the chime is mixed over the music";
  // This makes 0.4 s since the tap, past the chime's 0.25 s.
  run.StepSeconds(0.3);
  EXPECT_FALSE(chime->IsPlaying()) << "a one-shot ends with its clip";

  music->Pause();
  run.StepFrames(2);
  const double pausedAt = run.ElapsedTime();
  run.StepSeconds(0.2);
  EXPECT_LT(out.PeakBetween(pausedAt, pausedAt + 0.2), 1e-4f);
  // Playing has to resume first, otherwise the last check could pass because of the pause and not
  // because the object was disabled.
  music->UnPause();
  EXPECT_TRUE(music->IsPlaying());
  run.GetWorld().Find("Music")->SetActive(false);
  EXPECT_FALSE(music->IsPlaying()) << "a hidden object's sound stops";
}

TEST_F(AudioSourceTest, SourcesAreReusedAfterTheirObjectsGo) {
  // Each scene borrows two sources, not one: the broken clip's component acquires its source
  // before the clip fails to load. The chime is never played here and holds none.
  HeadlessRunner run(HeadlessConfig{.resources = &files_, .mixAudio = true});
  SoundService* service = SoundService::Find(run.GetWorld());
  ASSERT_NE(service, nullptr);
  // Far more sources over time than the mixer has: each load ends the last scene's.
  for (int i = 0; i < audio::Mixer::kMaxSources + 10; ++i) {
    ASSERT_TRUE(run.LoadSceneText(kScene, "scene" + std::to_string(i)));
    run.Step();
  }
  auto* music = run.GetWorld().Find("Music")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->IsPlaying());
  // Acquired directly while the last scene still holds its own sources, so it fails if earlier
  // scenes had kept theirs.
  EXPECT_NE(service->AcquireSource("SE"), audio::kNoSource);
}

TEST(AudioSourceWithoutService, StaysSilentAndSaysSo) {
  ScopedLogCapture log;
  HeadlessRunner run;  // no mixing
  ASSERT_TRUE(run.LoadSceneText(R"({"objects": [{"name": "A", "components": [
      {"type": "AudioSource", "fields": {"clip": "x.wav", "playOnAwake": true}}]}]})"));
  // The clip path is never looked up, because Ready gives up at the missing service first.
  run.StepFrames(2);
  EXPECT_FALSE(run.GetWorld().Find("A")->GetComponent<AudioSource>()->IsPlaying());
  EXPECT_TRUE(log.Contains("no sound service")) << log.Text();
}

}  // namespace
}  // namespace tomira::platform
