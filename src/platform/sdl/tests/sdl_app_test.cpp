/*
 * Runs the whole app on SDL's dummy drivers: the fixture writes a small asset folder with one
 * scene, and each test opens the app on it and drives frames through Run or StepFrame. Quitting is
 * tried from game code and from an input event, and time both with fixed steps and measured. Where
 * the dummy video driver cannot be opened, the tests are skipped rather than failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/scene/world.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sound/audio_source.hpp"

namespace tomira::platform::sdl {
namespace {

// Counts its frames and quits the app after `quitAfter` of them.
class FrameCounter final : public Component {
 public:
  int quitAfter = 0;
  int frames = 0;
  void Update() override {
    // The count is raised before the comparison, so the first Update sees 1 and the default
    // quitAfter of 0 does not end the app.
    if (++frames == quitAfter) GetWorld().NotifyQuit();
  }
};

class SdlAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window on SDL's dummy driver and a silent device: no display needed.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    root_ = std::filesystem::temp_directory_path() / ("tomira_sdl_app_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "assets" / "scenes");
    // The type and field names here must match those registered in Config(). The clip is missing
    // on purpose: the scene has to load and run without it.
    std::ofstream(root_ / "assets" / "scenes" / "boot.json") << R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0.5, 0, 1]}}]},
      {"name": "Counter", "components": [{"type": "FrameCounter", "fields": {"quitAfter": 5}}]},
      {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "missing.ogg", "playOnAwake": true}}]}]})";
  }
  void TearDown() override {
    // The app is a local of the test body and is already destroyed here, so the folder goes after
    // its user.
    std::filesystem::remove_all(root_);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
  }

  SdlAppConfig Config() const {
    SdlAppConfig c;
    c.window.softwareRenderer = true;  // the dummy driver has no GPU
    c.window.windowWidth = 90;
    c.window.windowHeight = 160;
    c.window.designWidth = 90;
    c.window.designHeight = 160;
    c.assets = root_ / "assets";
    c.firstScene = "boot";
    c.settingsPath = root_ / "settings.db";
    c.registerComponents = [](ComponentRegistry& r) { r.Register<FrameCounter>("FrameCounter").Field("quitAfter", &FrameCounter::quitAfter); };
    return c;
  }

  std::filesystem::path root_;
};

TEST_F(SdlAppTest, RunsTheSceneUntilGameCodeQuits) {
  SdlAppConfig config = Config();
  // A quarter is exact in binary, so the sums below carry no rounding error.
  config.fixedDeltaTime = 0.25;
  std::string error;
  auto app = SdlApp::Open(config, error);
  if (!app) GTEST_SKIP() << "no dummy video driver: " << error;
  EXPECT_TRUE(std::filesystem::exists(root_ / "settings.db"));
  // The 100 is only a ceiling that stops the test from hanging if the quit is lost; the counter
  // ends the run at frame 5.
  app->Run(100);
  EXPECT_EQ(app->FramesRun(), 5) << "the world began to quit at the fifth Update";
  EXPECT_DOUBLE_EQ(app->GetWorld().Clock().Time(), 5 * 0.25);
  EXPECT_DOUBLE_EQ(app->GetWorld().Clock().RealtimeSinceStartup(), 5 * 0.25) << "fixed steps keep real time in step";
  // The engine drew the scene's camera through the window's renderer.
  ASSERT_FALSE(app->GetEngine().LastFrame().items.empty());
  EXPECT_EQ(SourcePath(app->GetWorld(), app->GetEngine().LastFrame().items[0]), "Camera");
  EXPECT_FALSE(app->GetWorld().Find("Music")->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(SdlAppTest, QuitEventEndsTheLoopAndTimeIsMeasured) {
  std::string error;
  auto app = SdlApp::Open(Config(), error);
  if (!app) GTEST_SKIP() << "no dummy video driver: " << error;
  app->StepFrame();
  app->StepFrame();
  EXPECT_TRUE(app->Running());
  // The event is handled within the step that receives it, so the app has stopped when the call
  // returns.
  app->StepFrame({input::QuitEvent{}});
  EXPECT_FALSE(app->Running());
  EXPECT_TRUE(app->GetEngine().QuitRequested());
  EXPECT_GT(app->GetWorld().Clock().Time(), 0.0);
}

TEST_F(SdlAppTest, PacesToTheTargetFrameRate) {
  std::string error;
  auto app = SdlApp::Open(Config(), error);
  if (!app) GTEST_SKIP() << "no dummy video driver: " << error;
  app->GetWorld().Clock().SetTargetFrameRate(100);
  // The dummy driver claims vsync and never waits: the clock must take over.
  for (int i = 0; i < 40; ++i) app->StepFrame();
  // Measuring starts after 40 frames, which gives the pacing time to notice that vsync does not
  // wait.
  const double start = app->GetWorld().Clock().RealtimeSinceStartup();
  for (int i = 0; i < 20; ++i) app->StepFrame();
  const double elapsed = app->GetWorld().Clock().RealtimeSinceStartup() - start;
  // The 0.01 s below 0.2 allows for timer error. There is no upper bound because a busy machine
  // may run slower.
  EXPECT_GE(elapsed, 0.19) << "20 frames at 100 per second take 0.2 s";
}

}  // namespace
}  // namespace tomira::platform::sdl
