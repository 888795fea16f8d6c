/*
 * Exercises the desktop services on the real file system: refused addresses, the data folder,
 * captures, sharing and reachability. Two callbacks in the config stand in for the renderer and
 * the on-screen message and only record what they are given, so the test itself plays the renderer
 * by writing the picture file between two OnFrame calls. Tests that write files use temp folders
 * named with the process id, so parallel runs stay apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/log/log.hpp"
#include "platform/sdl/platform_services.hpp"

namespace tomira::platform::sdl {
namespace {

TEST(OpenUrl, RefusesAnythingButHttpsAddresses) {
  // The last three have the right scheme and must fail on what follows it: no host, a space, a
  // user name before the host.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://example.com", "/usr/bin/xterm",
                          "http://example.com", "mailto:a@example.com", "https://", "https://a b", "https://user@evil.example"}) {
    ScopedLogCapture log;
    EXPECT_FALSE(OpenUrl(url)) << url;
    EXPECT_TRUE(log.Contains("refused")) << url << ": " << log.Text();
  }
}

TEST(DataFolder, IsCreatedUnderTheUsersDataHome) {
  const auto home = std::filesystem::temp_directory_path() / ("tomira_data_" + std::to_string(::getpid()));
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  // The lookup and the creation both happen inside this call, so the variable can be unset right
  // after it.
  const std::string folder = DataFolder("tomira-test", "services");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(folder, (home / "tomira-test" / "services").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove_all(home);
}

TEST(SdlPlatformServices, CaptureIsDoneOnceTheRendererHasDrawnTheFrame) {
  const auto folder = std::filesystem::temp_directory_path() / ("tomira_capture_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::string> asked;
  SdlPlatformServices services(SdlServicesConfig{folder.string() + "/", "1.0", [&](const std::string& p) { asked.push_back(p); }, {}});
  const auto written = services.CaptureScreen("screenshot.png");
  const auto lost = services.CaptureScreen("lost.png");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], folder.string() + "/screenshot.png");
  services.OnFrame();  // the frame after the request is being drawn
  // The first OnFrame leaves the request pending. The second decides by whether the file is there:
  // asked[0] exists and becomes Written, lost.png was not created and becomes Failed.
  EXPECT_FALSE(written->Done());
  std::ofstream(asked[0]) << "png";  // what the renderer writes while drawing it
  services.OnFrame();
  EXPECT_TRUE(written->Written());
  EXPECT_EQ(lost->state, CaptureStatus::State::Failed);
  EXPECT_EQ(services.AppVersion(), "1.0");
  std::filesystem::remove_all(folder);
}

TEST(SdlPlatformServices, ShareSavesThePictureAndSaysSo) {
  const auto root = std::filesystem::temp_directory_path() / ("tomira_share_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  const std::string picture = (root / "screenshot.png").string();
  std::ofstream(picture) << "png";
  std::vector<std::string> toasts;
  SdlServicesConfig config{root.string() + "/", "", {}, [&](const std::string& m) { toasts.push_back(m); }};
  // Keeps the saved copy inside the test's own folder instead of the user's pictures.
  config.picturesFolder = root / "Pictures";
  SdlPlatformServices services(config);
  EXPECT_TRUE(services.Share(ShareContent{"#tag", "https://example.com", picture}));
  std::vector<std::filesystem::path> saved;
  for (const auto& e : std::filesystem::directory_iterator(root / "Pictures" / "tomira")) saved.push_back(e.path());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].extension(), ".png");
  ASSERT_EQ(toasts.size(), 1u);
  // The message has to name the saved copy, not the picture that was passed in.
  EXPECT_NE(toasts[0].find(saved[0].string()), std::string::npos) << toasts[0];
  {
    ScopedLogCapture log;
    EXPECT_FALSE(services.Share(ShareContent{"#tag", "", (root / "missing.png").string()}));
    EXPECT_TRUE(log.Contains("no picture"));
  }
  std::filesystem::remove_all(root);
}

TEST(SdlPlatformServices, ReachabilityIsNoneOrTheLocalNetwork) {
  const NetworkReachability r = DesktopReachability();
  EXPECT_TRUE(r == NetworkReachability::None || r == NetworkReachability::LocalNetwork);
}

}  // namespace
}  // namespace tomira::platform::sdl
