/*
 * Checks the platform services from the caller's side: the two string filters on their own, then
 * captures, sharing, links and settings through a HeadlessRunner or a bare World. The capture
 * tests raise a Capturer's ask flag, step frames so that its Update makes the request, then read
 * the status it kept and the files in a TempFolder. Each test builds its own runner or world, so
 * recorded calls and settings start empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/services/platform_services.hpp"

namespace tomira::platform {
namespace {

// The match is strict: an upper-case scheme is refused, and so is a user part, because the real
// host is what follows the @.
TEST(IsOpenableUrl, OnlyHttpsAddressesWithAHost) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/app?id=1", true},
      {"https://example.com", true},
      {"http://example.com", false},
      {"HTTPS://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@evil.example/", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(IsOpenableUrl(url), ok) << url;
}

// An accepted name is joined to the data folder, so either kind of slash, a drive colon, a leading
// dot or a line break is refused, while an inner space is fine.
TEST(IsPlainFileName, RefusesFoldersHiddenAndOddNames) {
  const std::pair<const char*, bool> cases[] = {
      {"screenshot.png", true}, {"a b.png", true},  {"../x.png", false}, {"sub/x.png", false},
      {"..", false},            {".hidden", false}, {"", false},         {"a\\b.png", false},
      {"c:x.png", false},       {"a\nb", false},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsPlainFileName(name), ok) << name;
}

// A folder that lasts as long as the object. The process id keeps parallel test processes apart,
// but two objects alive in one process would share the same path, and the first destroyed would
// empty it for both.
class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / ("tomira_services_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  // The trailing slash is what the dataFolder setting expects.
  std::string Slash() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// Captures in its Update when asked, as a share control would.
struct Capturer : Component {
  std::string name = "screenshot.png";
  bool ask = false;
  std::shared_ptr<const CaptureStatus> status;
  void Update() override {
    if (!ask) return;
    // Lowered before the call, so one ask makes one capture however many frames follow.
    ask = false;
    status = GetWorld().Services().CaptureScreen(name);
  }
};

TEST(HeadlessServices, ACaptureAppearsWholeAfterTheFrameIsDrawn) {
  TempFolder folder;
  const std::string path = folder.Slash() + "screenshot.png";
  // The unnamed stream closes at the end of this statement, so the old file is complete before the
  // runner starts.
  std::ofstream(path) << "an old capture";
  HeadlessConfig config;
  config.dataFolder = folder.Slash();
  HeadlessRunner run(config);
  Capturer& c = run.GetWorld().CreateNode("Share").AddComponent<Capturer>();
  c.ask = true;
  run.Step();
  // ASSERT rather than EXPECT, since the lines below dereference the status.
  ASSERT_TRUE(c.status);
  EXPECT_FALSE(c.status->Done());
  EXPECT_FALSE(std::filesystem::exists(path)) << "the old capture must not pass for this one";
  run.Step();
  EXPECT_TRUE(c.status->Written());
  EXPECT_EQ(c.status->path, path);
  // The old text is 14 bytes and the headless picture 68, so the size tells which one is there.
  EXPECT_EQ(std::filesystem::file_size(path), 68u);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  EXPECT_EQ(run.Services().captures, std::vector<std::string>{path});
}

// The first two cases leave capturesWork on, so their failure has to come from the folder or the
// name; the third passes both checks and fails only at completion.
TEST(HeadlessServices, CapturesFailWithoutADataFolderABadNameOrAWorkingBackend) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::string dataFolder;
    std::string name;
    bool works;
    const char* log;
  };
  const Case cases[] = {
      {"no data folder", "", "screenshot.png", true, "no data folder"},
      {"a path for a name", folder.Slash(), "../../escape.png", true, "plain file name"},
      {"a failing capture", folder.Slash(), "screenshot.png", false, "was not written"},
  };
  for (const Case& k : cases) {
    // Declared before the runner, so messages from its construction are caught too.
    ScopedLogCapture log;
    HeadlessConfig config;
    config.dataFolder = k.dataFolder;
    HeadlessRunner run(config);
    run.Services().capturesWork = k.works;
    Capturer& c = run.GetWorld().CreateNode("Share").AddComponent<Capturer>();
    c.name = k.name;
    c.ask = true;
    // The first frame makes the request and the second completes it, which the failing capture
    // needs to reach its final state.
    run.StepFrames(2);
    ASSERT_TRUE(c.status) << k.what;
    EXPECT_EQ(c.status->state, CaptureStatus::State::Failed) << k.what;
    EXPECT_TRUE(log.Contains(k.log)) << k.what << ": " << log.Text();
    EXPECT_FALSE(std::filesystem::exists(folder.Slash() + "screenshot.png")) << k.what;
  }
}

TEST(HeadlessServices, RecordWhatTheGameAskedFor) {
  HeadlessRunner run;
  PlatformServices& services = run.GetWorld().Services();
  // The world hands out the runner's own object, so what is set or read on one side shows on the
  // other.
  EXPECT_EQ(&services, &run.Services());
  run.Services().reachability = NetworkReachability::CarrierData;
  EXPECT_EQ(services.Reachability(), NetworkReachability::CarrierData);
  EXPECT_TRUE(services.OpenUrl("https://example.com/store"));
  {
    ScopedLogCapture log;
    EXPECT_FALSE(services.OpenUrl("http://example.com/store"));
    EXPECT_TRUE(log.Contains("refused"));
  }
  EXPECT_TRUE(services.SetClipboardText("copied"));
  EXPECT_EQ(services.ClipboardText(), "copied");
  EXPECT_TRUE(services.Share(ShareContent{"#tag", "https://example.com/store", ""}));
  // A missing picture is refused before anything is recorded, which is why shares holds one entry
  // below.
  EXPECT_FALSE(services.Share(ShareContent{"#tag", "", "/no/such/picture.png"}));
  const RecordingPlatformServices& rec = run.Services();
  EXPECT_EQ(rec.openedUrls, std::vector<std::string>{"https://example.com/store"});
  EXPECT_EQ(rec.refusedUrls, std::vector<std::string>{"http://example.com/store"});
  ASSERT_EQ(rec.shares.size(), 1u);
  EXPECT_EQ(rec.shares[0].link, "https://example.com/store");
  EXPECT_EQ(rec.reachabilityQueries, 1);
}

TEST(WorldServices, AWorldWithoutABackendOffersNothingSafely) {
  World world;
  PlatformServices& services = world.Services();
  EXPECT_EQ(services.DataFolder(), "");
  EXPECT_EQ(services.Reachability(), NetworkReachability::None);
  EXPECT_FALSE(services.OpenUrl("https://example.com"));
  EXPECT_EQ(services.CaptureScreen("screenshot.png")->state, CaptureStatus::State::Failed);
  // Capturing starts before the first use of Settings(), so the message expected below is not
  // missed.
  ScopedLogCapture log;
  world.Settings().SetInt("k", 3);
  EXPECT_EQ(world.Settings().GetInt("k"), 3);
  EXPECT_TRUE(log.Contains("in memory"));
}

// Builds on the world's settings store as a SaveManager would.
struct Saver : Component {
  void Start() override { GetWorld().Settings().SetInt("medals", 1000); }
};

// Start has run by the end of the first Step, so the value set through the world can be read from
// the runner's store.
TEST(WorldServices, ComponentsReachTheEnginesSettingsStore) {
  HeadlessRunner run;
  run.GetWorld().CreateNode("Save").AddComponent<Saver>();
  run.Step();
  EXPECT_EQ(&run.GetWorld().Settings(), &run.Settings());
  EXPECT_EQ(run.Settings().GetInt("medals"), 1000);
}

}  // namespace
}  // namespace tomira::platform
