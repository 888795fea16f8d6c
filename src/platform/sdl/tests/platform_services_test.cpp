/*
 * Checks which addresses OpenUrl turns down and where DataFolder creates its directory. Both go
 * through the real functions, so the folder test points the data home at a temporary place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/log/log.hpp"
#include "platform/sdl/platform_services.hpp"

namespace tomira::platform::sdl {
namespace {

TEST(OpenUrl, RefusesAnythingButWebAndMailAddresses) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://example.com", "/usr/bin/xterm"}) {
    // A fresh capture for each address, so an earlier refusal cannot satisfy this check.
    ScopedLogCapture log;
    EXPECT_FALSE(OpenUrl(url)) << url;
    EXPECT_TRUE(log.Contains("refused")) << url << ": " << log.Text();
  }
}

TEST(DataFolder, IsCreatedUnderTheUsersDataHome) {
  const auto home = std::filesystem::temp_directory_path() / ("tomira_data_" + std::to_string(::getpid()));
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  const std::string folder = DataFolder("tomira-test", "services");
  ::unsetenv("XDG_DATA_HOME");
  // The trailing slash is part of the contract: callers append a file name directly.
  EXPECT_EQ(folder, (home / "tomira-test" / "services").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace tomira::platform::sdl
