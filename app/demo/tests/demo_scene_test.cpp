/*
 * Plays the demo scene without a window and checks it through what the runner recorded: text and
 * triangles drawn, particles alive and peaks in the mixed sound. The fixture loads the scene once
 * per test, so each test starts from a fresh world. Input is queued or tapped between steps, and
 * the tests then look at node state and draw commands after a chosen number of frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demo_components.hpp"
#include "platform/anim/particle_system.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/world.hpp"

namespace tomira::demo {
namespace {

// The demo scene file in the headless runner, with its sound mixed.
class DemoSceneTest : public ::testing::Test {
 protected:
  // Components are registered and the music prepared before LoadScene, so the scene finds both
  // when it is built. The sound service is looked up in the runner's world and has to exist by
  // then.
  DemoSceneTest()
      : files_(TOMIRA_DEMO_ASSETS),
        run_(platform::HeadlessConfig{.designWidth = layout::kDesignWidth, .designHeight = layout::kDesignHeight,
                                      .resources = &files_, .mixAudio = true}) {
    RegisterDemoComponents(run_.GetWorld().Registry());
    PrepareDemoSound(*platform::SoundService::Find(run_.GetWorld()), "festival_loop.ogg");
    run_.GetWorld().LoadScene("demo");
  }

  // Adds up the particles of the systems found from the Fireworks node, the template's and the
  // burst copies' together, so the result is for the whole node and not for one burst.
  int LivingParticles() {
    std::vector<platform::ParticleSystem*> systems;
    run_.GetWorld().Find("Canvas/Fireworks")->GetComponentsInChildren(systems);
    int n = 0;
    for (const auto* s : systems) n += s->ParticleCount();
    return n;
  }

  platform::DirectoryResources files_;
  platform::HeadlessRunner run_;
};

TEST_F(DemoSceneTest, LoadsCompleteAndDraws) {
  // The capture starts after the fixture has loaded the scene, so the search for "sound:" below
  // covers messages from these frames and not from loading.
  platform::ScopedLogCapture log;
  run_.StepFrames(3);
  EXPECT_EQ(run_.GetWorld().SceneName(), "demo");
  EXPECT_TRUE(run_.DrewText("Tomira's Festival Slots"));
  EXPECT_TRUE(run_.DrewText("トミラの夏祭りスロット"));
  EXPECT_TRUE(run_.DrewText("<sprite=0>"));
  for (const char* drum : {"Reels/Drum1", "Reels/Drum2", "Reels/Drum3", "Reels/Drum4", "Reels/Drum5"}) {
    const auto items = run_.DrawnBy(drum);
    // Stops the test here on any other count, because the next line reads items[0].
    ASSERT_EQ(items.size(), 1u) << drum;
    const auto& tris = std::get<platform::gfx::TrianglesCommand>(items[0]->command);
    ASSERT_TRUE(tris.clip) << "a drum stays inside its panel";
    // Every vertex lies inside the reel camera's panel.
    for (const auto& v : tris.vertices) {
      EXPECT_GE(v.x, layout::kDrumViewport.x);
      EXPECT_LE(v.x, layout::kDrumViewport.x + layout::kDrumViewport.w);
      EXPECT_GE(v.y, layout::kDrumViewport.y);
      EXPECT_LE(v.y, layout::kDrumViewport.y + layout::kDrumViewport.h);
    }
  }
  EXPECT_TRUE(run_.DrawnBy("Canvas/Lantern").size() == 1u);
  EXPECT_EQ(LivingParticles(), 0) << "no fireworks before a tap";
  EXPECT_TRUE(run_.GetWorld().Find("Music")->GetComponent<platform::AudioSource>()->IsPlaying());
  EXPECT_FALSE(log.Contains("sound:")) << log.Text();
}

TEST_F(DemoSceneTest, TapLaunchesFireworksAndAChime) {
  run_.StepSeconds(0.5);
  auto* chime = run_.GetWorld().Find("Chime")->GetComponent<platform::AudioSource>();
  EXPECT_FALSE(chime->IsPlaying());
  platform::audio::HeadlessOutput& out = *run_.Audio();
  // Marks the moment before the tap. The music's own peak is taken up to here, and the chime is
  // later looked for from here on.
  const double before = run_.ElapsedTime();
  const float musicPeak = out.PeakBetween(0.1, before);
  EXPECT_GT(musicPeak, 0.01f) << "the music plays";

  run_.TapAt({150.0f, 85.0f});
  EXPECT_TRUE(chime->IsPlaying());
  run_.StepFrames(4);
  EXPECT_GT(LivingParticles(), 60);
  // Drawn as soft dots around the tap.
  const auto drawn = run_.DrawnBy("Canvas/Fireworks");
  ASSERT_FALSE(drawn.empty());
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  std::size_t vertices = 0;
  for (const auto* item : drawn) {
    const auto& tris = std::get<platform::gfx::TrianglesCommand>(item->command);
    EXPECT_NE(tris.texture, platform::gfx::kNoTexture);
    for (const auto& v : tris.vertices) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      ++vertices;
    }
  }
  // A dot is two triangles, six vertices, so more than 60 dots means more than 360 vertices.
  EXPECT_GT(vertices, 60u * 6u);
  // The tap is at (150, 85), so the dots must have spread more than 10 pixels to each side of it,
  // while the last two bounds keep them from flying off to the left or below the screen.
  EXPECT_LT(minX, 140.0f);
  EXPECT_GT(maxX, 160.0f);
  EXPECT_LT(minY, 75.0f);
  EXPECT_GT(maxY, 95.0f);
  EXPECT_GT(minX, 0.0f);
  EXPECT_LT(maxY, 640.0f);
  run_.StepSeconds(0.3);
  EXPECT_GT(out.PeakBetween(before, run_.ElapsedTime()), musicPeak * 1.5f) << "the chime rings over the music";

  // A second tap elsewhere leaves the first burst where it was.
  run_.TapAt({800.0f, 300.0f});
  run_.StepFrames(4);
  auto* fireworks = run_.GetWorld().Find("Canvas/Fireworks");
  // Has to hold before Child(1) and Child(2) are read; child 0 is the template.
  ASSERT_EQ(fireworks->ChildCount(), 3) << "the template and two bursts";
  EXPECT_NE(fireworks->Child(1)->transform.position.x, fireworks->Child(2)->transform.position.x);

  // Bursts burn out and their copies go.
  run_.StepSeconds(2.5);
  EXPECT_EQ(LivingParticles(), 0);
  EXPECT_EQ(fireworks->ChildCount(), 1);
  // Counts launches and not living bursts, so it stays at 2 after both copies are gone.
  EXPECT_EQ(fireworks->GetComponent<Fireworks>()->Launched(), 2);
}

TEST_F(DemoSceneTest, PressAndReleaseWithinOneFrameStillLaunches) {
  run_.Step();
  run_.Queue(platform::input::PointerEvent{3, platform::input::PointerPhase::Began, 500.0f, 500.0f});
  // Both events arrive in the same step, so code that looked only at whether a finger is down at
  // the end of the frame would miss this tap.
  run_.Queue(platform::input::PointerEvent{3, platform::input::PointerPhase::Ended, 500.0f, 500.0f});
  run_.StepFrames(3);
  // A held finger that moves and lifts later is one launch, not two.
  run_.Queue(platform::input::PointerEvent{4, platform::input::PointerPhase::Began, 200.0f, 500.0f});
  run_.StepFrames(2);
  run_.Queue(platform::input::PointerEvent{4, platform::input::PointerPhase::Moved, 260.0f, 520.0f});
  run_.Step();
  run_.Queue(platform::input::PointerEvent{4, platform::input::PointerPhase::Ended, 260.0f, 520.0f});
  run_.StepFrames(2);
  // One launch for pointer 3 and one for pointer 4: a Began launches, Moved and Ended add nothing.
  EXPECT_EQ(run_.GetWorld().Find("Canvas/Fireworks")->GetComponent<Fireworks>()->Launched(), 2);
  EXPECT_GT(LivingParticles(), 60);
}

TEST_F(DemoSceneTest, BackKeyEndsTheApp) {
  run_.Step();
  // Checked first so that the quit seen below can be put down to the key.
  EXPECT_FALSE(run_.GetWorld().IsQuitting());
  const platform::input::InputEvent back = platform::input::BackKeyEvent{};
  run_.Queue(back);  // Escape on the desktop
  run_.Step();
  EXPECT_TRUE(run_.GetWorld().IsQuitting());
}

}  // namespace
}  // namespace tomira::demo
