/*
 * Runs the built demo program as a child process and judges it from outside by exit status,
 * printed text and the files it leaves. Each test gets its own temporary folder, used as the
 * program's data home and removed afterwards. Tests that need a display go through xvfb-run and
 * are skipped where it is not installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "demo_checks.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/sdl/image_io.hpp"

namespace tomira::demo {
namespace {

struct ShellRun {
  int status = -1;
  std::string output;
};

// Standard error is folded into the output so log lines can be searched too. The status is the
// exit code, or -1 when the pipe could not be opened or the command did not exit normally.
ShellRun Shell(const std::string& command) {
  ShellRun run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  // Comes after the output is read to its end, and waits for the command to finish.
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class DemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders of tests running side by side apart.
    home_ = std::filesystem::temp_directory_path() / ("tomira_demo_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(home_);
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

  // Environment for one demo run: its own data folder, sound to a file,
  // and no leak report from the display libraries' one-time allocations.
  std::string Env() const {
    // Ends in a space so that a command can be appended directly.
    return "XDG_DATA_HOME=" + home_.string() + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + (home_ / "audio.raw").string() +
           " ASAN_OPTIONS=detect_leaks=0 ";
  }

  std::filesystem::path home_;
};

// The demo in a real window on a virtual X display: a few frames, a tap,
// then the capture of the last frame is checked region by region.
TEST_F(DemoWindowTest, RunsUnderXvfbAndCapturesTheScreen) {
  if (Shell("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // 852x480 is the 1136x640 design at 0.75 both ways, so no bars appear. The click is in design
  // pixels, at frame 20 of 30, and the same point goes to CheckDemoFrame below.
  const std::string command = Env() + "xvfb-run -a -s '-screen 0 1280x1024x24' " TOMIRA_DEMO_BINARY
                              " --frames 30 --window 852x480 --click 150,85,20 --capture screenshot.png";
  const ShellRun run = Shell(command);
  ASSERT_EQ(run.status, 0) << run.output;
  // The capture was given as a bare name and is expected in the program's own folder under the
  // data home.
  const std::filesystem::path capture = home_ / "tomira" / "screenshot.png";
  ASSERT_TRUE(std::filesystem::exists(capture)) << run.output;
  EXPECT_NE(run.output.find(capture.string()), std::string::npos) << run.output;
  std::string error;
  const auto image = platform::sdl::LoadImageFile(capture.string(), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 852);
  EXPECT_EQ(image->height, 480);
  std::string problems;
  for (const auto& line : CheckDemoFrame(*image, {std::pair{150.0f, 85.0f}})) problems += line + "\n";
  EXPECT_TRUE(problems.empty()) << problems << run.output;
  EXPECT_GT(std::filesystem::file_size(home_ / "audio.raw"), 0u) << "the sound device was fed";
}

TEST_F(DemoWindowTest, NoDisplaySaysSoAndFails) {
  // env removes both display variables, then takes the assignments from Env() before the program's
  // name.
  const ShellRun run = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + Env() + TOMIRA_DEMO_BINARY " --frames 1");
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

TEST_F(DemoWindowTest, MissingAssetsAndNoSoundDeviceStillRun) {
  if (Shell("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // Only the scene file: no picture, no music.
  const std::filesystem::path assets = home_ / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::filesystem::copy_file(TOMIRA_DEMO_ASSETS "/scenes/demo.json", assets / "scenes" / "demo.json");
  // Each thing left out or misnamed here, the picture, the music, the font and the sound driver,
  // must cost one log line and not the run.
  const ShellRun run = Shell("XDG_DATA_HOME=" + home_.string() + " SDL_AUDIODRIVER=no-such-driver ASAN_OPTIONS=detect_leaks=0 "
                             "xvfb-run -a " TOMIRA_DEMO_BINARY " --frames 3 --software --assets " + assets.string() +
                             " --font /nonexistent/font.ttc");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* line : {"lantern.png", "festival_loop.ogg", "/nonexistent/font.ttc", "without sound"})
    EXPECT_NE(run.output.find(line), std::string::npos) << "expected a log line about " << line << "\n" << run.output;
}

TEST_F(DemoWindowTest, WavHoldsTheMusicAndTheChime) {
  if (Shell("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::filesystem::path wav = home_ / "demo.wav";
  const ShellRun run = Shell(Env() + "xvfb-run -a " TOMIRA_DEMO_BINARY " --frames 60 --software --click 540,900,30 --wav " + wav.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // 60 frames of 1/60 s at 48 kHz, 16-bit stereo, after a 44-byte header.
  ASSERT_TRUE(std::filesystem::exists(wav)) << run.output;
  // One second gives 48000 * 4 = 192000 bytes, 192044 with the header; the 192 bytes of tolerance
  // are one millisecond of sound.
  EXPECT_NEAR(static_cast<double>(std::filesystem::file_size(wav)), 44.0 + 48000.0 * 4.0, 4.0 * 48.0);
  std::string error;
  const auto clip = platform::audio::LoadClipFile(wav.string(), 48000, error);
  ASSERT_TRUE(clip) << error;
  const auto peak = [&](double from, double to) {
    float p = 0.0f;
    // Samples of the two channels alternate, hence the doubling: 0.1 s starts at index 9600. The
    // size test stops the loop if the clip is shorter than asked.
    for (std::size_t i = static_cast<std::size_t>(from * 48000) * 2; i < static_cast<std::size_t>(to * 48000) * 2 && i < clip->samples.size(); ++i)
      p = std::max(p, std::abs(clip->samples[i]));
    return p;
  };
  // The click at frame 30 comes at 0.5 s, so the first window holds music alone and the second
  // holds the chime as well.
  const float music = peak(0.1, 0.5), chime = peak(0.5, 1.0);
  EXPECT_GT(music, 0.005f) << "the music plays from the start";
  EXPECT_GT(chime, 2.0f * music) << "the click's chime rings over it";
}

}  // namespace
}  // namespace tomira::demo
