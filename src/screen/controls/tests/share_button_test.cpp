/*
 * Follows a tap on the share button up to what reaches the headless services, which record
 * captures and shares for the tests to read. A share spans several frames: the screen is captured
 * to screenshot.png in the data folder, then text, link and picture path are handed over, and the
 * button is tappable again only at the end. Tests therefore wait on Sharing() before they look at
 * the records.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/controls/register_controls.hpp"
#include "screen/controls/share_button.hpp"

namespace tomira {
namespace {

namespace fs = std::filesystem;
using platform::HeadlessConfig;
using platform::HeadlessRunner;

// A data folder of this test's own, emptied first.
std::string DataFolder(const char* name) {
  // A set and non-empty TEST_TMPDIR wins over the system's temporary folder.
  const char* tmp = std::getenv("TEST_TMPDIR");
  const fs::path dir = fs::path(tmp != nullptr && *tmp != '\0' ? tmp : fs::temp_directory_path().string()) /
                       ("share_" + std::string(name) + "_" + std::to_string(::getpid()));
  // The process id keeps test processes running side by side apart, but ids are reused, so a
  // folder left by an earlier run is removed first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Ends in a slash because file names are appended to it directly.
  return dir.string() + "/";
}

// The button's click is bound to OnTap on its own node by name, so a tap reaches ShareButton
// through the registry.
constexpr std::string_view kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Share", "size": [80, 40], "components": [
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "Canvas/Share", "method": "OnTap"}]}},
      {"type": "ShareButton"}],
     "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"richText": true}}]}]}]}]})";

struct ShareScene {
  explicit ShareScene(std::string dataFolder) : run(HeadlessConfig{.dataFolder = std::move(dataFolder)}) {
    RegisterControlComponents(run.GetWorld().Registry());
    EXPECT_TRUE(run.LoadSceneText(kScene, "share"));
    run.Step();
  }
  ShareButton& Button() { return *run.GetWorld().Find("Canvas/Share")->GetComponent<ShareButton>(); }
  // Reads the UI button's flag, which ShareButton switches off while it shares or is hidden.
  bool Live() { return run.GetWorld().Find("Canvas/Share")->GetComponent<platform::Button>()->interactable; }
  HeadlessRunner run;
};

TEST(ShareButton, ATapSharesAFreshCaptureOnceWithTheTextAndLink) {
  const std::string folder = DataFolder("fresh");
  {
    // The old file lies at the very path the capture will use, so a file merely being there must
    // not pass for a finished capture. The inner block closes it before the scene starts.
    std::ofstream old(folder + "screenshot.png");
    old << "an old capture";
  }
  ShareScene s(folder);
  ASSERT_TRUE(s.run.Tap("Canvas/Share"));
  EXPECT_FALSE(s.Live()) << "not tappable while a share runs";
  // Calling the method directly goes past the disabled button, so the refusal must come from OnTap
  // itself.
  s.Button().OnTap();  // a second quick tap
  ASSERT_TRUE(s.run.StepUntil([&] { return !s.Button().Sharing(); }, 600));
  ASSERT_EQ(s.run.Services().shares.size(), 1u);
  ASSERT_EQ(s.run.Services().captures.size(), 1u);
  const platform::ShareContent& shared = s.run.Services().shares[0];
  EXPECT_EQ(shared.text, "#ベルノア \n#Velunoa \n");
  // A match at position 0, the only place this search may start, means that the link begins with
  // https.
  EXPECT_EQ(shared.link.rfind("https://", 0), 0u);
  EXPECT_EQ(shared.picturePath, folder + "screenshot.png");
  std::ifstream file(shared.picturePath, std::ios::binary);
  // Every PNG file starts with these four bytes, while the old file starts with plain letters.
  std::string head(4, '\0');
  file.read(head.data(), 4);
  EXPECT_EQ(head, "\x89PNG") << "the picture of this tap, not the old file";
  EXPECT_TRUE(s.Live());
}

TEST(ShareButton, NothingIsSharedWithoutADataFolderOrACapture) {
  {
    ShareScene s("");
    platform::ScopedLogCapture log;
    ASSERT_TRUE(s.run.Tap("Canvas/Share"));
    // A few frames pass so that a share begun late would show up in the records.
    s.run.StepFrames(5);
    EXPECT_TRUE(s.run.Services().shares.empty());
    EXPECT_TRUE(s.run.Services().captures.empty());
    EXPECT_TRUE(log.Contains("no data folder"));
    EXPECT_TRUE(s.Live());
  }
  {
    const std::string folder = DataFolder("failing");
    {
      std::ofstream old(folder + "screenshot.png");
      old << "an old capture";
    }
    ShareScene s(folder);
    // Captures now fail, so the share must give up without handing anything over and still make
    // the button tappable again.
    s.run.Services().capturesWork = false;
    ASSERT_TRUE(s.run.Tap("Canvas/Share"));
    ASSERT_TRUE(s.run.StepUntil([&] { return !s.Button().Sharing(); }, 600));
    EXPECT_TRUE(s.run.Services().shares.empty()) << "the old file is never handed over";
    EXPECT_TRUE(s.Live());
  }
}

TEST(ShareButton, HiddenItCannotBeTappedAndAPlainLinkIsLeftOut) {
  ShareScene s(DataFolder("hidden"));
  s.Button().Hide();
  EXPECT_FALSE(s.Live());
  s.Button().Show();
  EXPECT_TRUE(s.Live());
  // A link that is not https is dropped, but the share itself still goes out.
  s.Button().storeLink = "http://example.com/";
  ASSERT_TRUE(s.run.Tap("Canvas/Share"));
  ASSERT_TRUE(s.run.StepUntil([&] { return !s.Button().Sharing(); }, 600));
  ASSERT_EQ(s.run.Services().shares.size(), 1u);
  EXPECT_EQ(s.run.Services().shares[0].link, "");
}

TEST(ShareButton, TheStoreLinkIsASettingWhoseDefaultIsTheBuiltInAddress) {
  ShareScene s(DataFolder("link"));
  EXPECT_EQ(s.Button().StoreLink(), "https://tomira.example/store");
  s.run.Settings().SetString(ShareButton::kStoreLinkKey, "https://store.example/tomira");
  ASSERT_TRUE(s.run.Tap("Canvas/Share"));
  ASSERT_TRUE(s.run.StepUntil([&] { return !s.Button().Sharing(); }, 600));
  ASSERT_EQ(s.run.Services().shares.size(), 1u);
  EXPECT_EQ(s.run.Services().shares[0].link, "https://store.example/tomira");
  // Changed between two taps in the same scene, so the setting must be read at each share. Its
  // value has no https prefix and ends up as an empty link.
  s.run.Settings().SetString(ShareButton::kStoreLinkKey, "javascript:alert(1)");
  ASSERT_TRUE(s.run.Tap("Canvas/Share"));
  ASSERT_TRUE(s.run.StepUntil([&] { return !s.Button().Sharing(); }, 600));
  ASSERT_EQ(s.run.Services().shares.size(), 2u);
  EXPECT_EQ(s.run.Services().shares[1].link, "") << "only https links leave the game";
}

}  // namespace
}  // namespace tomira
