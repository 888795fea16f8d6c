/*
 * Runs the boot scene headless against a loopback bundle store, from the logos through the
 * downloads to the slot scene. The fixture builds a new store and cache folder per test, Boot
 * wires the HTTP client, bundle manager and runner together, and the tests step frames while
 * watching node states, texts and the store's request counts. Faults are set on the store or on
 * the reachability service, then lifted before the retry button is tapped.
 */
#include <gtest/gtest.h>

#include <thread>

#include "bundle_store_fixture.hpp"
#include "platform/bundle/bundle_service.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "save/save_manager.hpp"
#include "shell/introduce_and_load.hpp"
#include "shell/register_shell.hpp"

namespace tomira::shell {
namespace {

namespace fs = std::filesystem;
using namespace platform;
using bundle::testing::BundleStore;
using bundle::testing::Serve;

// A boot scene with two logos, the download screen and the failure dialog.
constexpr const char* kBootScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Logo1", "size": [600, 200], "components": [{"type": "Image", "fields": {"color": [1, 1, 1, 1]}}]},
    {"name": "Logo2", "size": [600, 200], "components": [{"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]},
    {"name": "NowLoading", "active": false, "size": [300, 40], "components": [{"type": "Text", "fields": {"text": "Now loading"}}]},
    {"name": "Download", "children": [
      {"name": "Common", "size": [800, 40], "components": [{"type": "Text"}]},
      {"name": "Progress", "size": [800, 40], "components": [{"type": "Text"}]},
      {"name": "Advice", "size": [800, 40], "components": [{"type": "Text"}]}]},
    {"name": "Failed", "children": [
      {"name": "Message", "size": [800, 80], "components": [{"type": "Text"}]},
      {"name": "Retry", "size": [200, 60], "components": [{"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "System", "method": "OnTapRetryButtonFailedDownload"}]}}]}]}]},
  {"name": "LoadingCanvas", "components": [{"type": "Canvas", "fields": {"sortingOrder": 10}}], "children": [
    {"name": "LoadPanel_black", "size": [1136, 640], "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 1]}}]}]},
  {"name": "System", "components": [
    {"type": "SceneLoader"},
    {"type": "IntroduceAndLoad", "fields": {
      "logo": ["Canvas/Logo1", "Canvas/Logo2"], "sceneLoader": "System", "nowloading": "Canvas/NowLoading",
      "resourceDownloadCanvas": "Canvas/Download",
      "resourceDownloadCommonMessage": "Canvas/Download/Common",
      "resourceDownloadProgressMessage": "Canvas/Download/Progress",
      "resourceDownloadAdviceMessage": "Canvas/Download/Advice",
      "resourceDownloadFailedDialog": "Canvas/Failed",
      "resourceDownloadFailedDialogMessage": "Canvas/Failed/Message"}}]}]})";

// The TLS authority is created once for the suite, while the store, the cache and the program
// belong to a single test.
class BootTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    base_ = fs::temp_directory_path() / ("tomira_boot_" + std::to_string(getpid()));
    authority_ = net::testing::TestAuthority::Create(base_ / "tls");
  }
  static void TearDownTestSuite() { fs::remove_all(base_); }

  void SetUp() override {
    root_ = base_ / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run left under the same name, since a cached bundle would change the
    // request counts.
    fs::remove_all(root_);
    store_ = std::make_unique<BundleStore>(root_, authority_, 4000);
  }

  // Starts the program: `remote` fetches from the loopback store, else
  // from the store folder as file://.
  void Boot(bool remote) {
    http_ = std::make_unique<net::HttpClient>(store_->Server().ClientConfig());
    // Downloads land in data/bundles under the test's root; the failed-load test deletes a file
    // there by path.
    manager_ = std::make_unique<bundle::AssetBundleManager>(*http_, files_, root_ / "data" / "bundles");
    // The manager and the resource layers share files_, and it is added ahead of app_.
    layers_.Add(&files_);
    layers_.Add(&app_);
    run_ = std::make_unique<HeadlessRunner>(HeadlessConfig{.designWidth = 1136, .designHeight = 640, .resources = &layers_});
    World& world = run_->GetWorld();
    // The types must be registered before the scene text is loaded, because the scene names them.
    RegisterShellComponents(world.Registry());
    bundle::BundleService::Install(run_->GetEngine(), *http_, *manager_,
                                   remote ? store_->BaseAddress() : "file://" + store_->StoreFolder().string());
    SaveManager(run_->Settings()).SaveLanguageType(1);  // English texts
    ASSERT_TRUE(run_->LoadSceneText(kBootScene, "boot"));
    run_->Step();  // the scene starts
  }

  // Steps frames, letting real time pass for the loopback transfers.
  bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
    // The short sleep in each frame gives the transfers real time, as simulated frames alone could
    // run out before a reply arrives. 3000 frames sleep for at least 0.9 s in total.
    return run_->StepUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::microseconds(300));
          return done();
        },
        frames);
  }
  bool InScene(const std::string& name) const { return run_->GetWorld().SceneName() == name; }
  // May give null, for example for a boot node after the slot scene has replaced the boot scene.
  Node* Find(const char* path) const { return run_->GetWorld().TryFind(path); }
  // Needs an existing node that has a Text; check with Find first when the scene may have changed.
  std::string TextOf(const char* path) const { return Find(path)->GetComponent<Text>()->text; }
  // The null check lets this be polled across a scene change.
  bool DialogShown() const { return Find("Canvas/Failed") != nullptr && Find("Canvas/Failed")->ActiveSelf(); }

  static inline fs::path base_;
  static inline net::testing::TestAuthority authority_;
  // Members are destroyed in reverse order, so run_ goes first, ahead of the layers, manager,
  // client and store that it was given or uses. Keep that order when adding members.
  fs::path root_;
  std::unique_ptr<BundleStore> store_;
  std::unique_ptr<net::HttpClient> http_;
  bundle::BundleFiles files_;
  std::unique_ptr<bundle::AssetBundleManager> manager_;
  MemoryResources app_;
  LayeredResources layers_;
  std::unique_ptr<HeadlessRunner> run_;
};

// The whole boot without faults, with its timing.
TEST_F(BootTest, VoiceWaitLogosDownloadsThenTheSlotScreen) {
  Boot(false);
  run_->Services().reachability = NetworkReachability::None;  // bundles beside the program need no network
  Image* logo1 = Find("Canvas/Logo1")->GetComponent<Image>();
  Image* logo2 = Find("Canvas/Logo2")->GetComponent<Image>();
  EXPECT_FALSE(Find("Canvas/Download")->ActiveSelf());
  EXPECT_FALSE(DialogShown());
  run_->StepSeconds(0.95);
  EXPECT_EQ(logo1->color.a, 1.0f) << "the fades wait for the voice task's second";
  // About 2.05 s in: the first logo began to fade at 1 s and takes 2 s, so it is roughly half
  // gone, while the second has not begun.
  run_->StepSeconds(1.1);
  EXPECT_GT(logo1->color.a, 0.3f);
  EXPECT_LT(logo1->color.a, 0.7f);
  EXPECT_EQ(logo2->color.a, 1.0f);
  // About 3.05 s in: the first fade has ended and the second is some 0.05 s old, so its alpha is
  // still close to one.
  run_->StepSeconds(1.0);
  EXPECT_EQ(logo1->color.a, 0.0f);
  EXPECT_GT(logo2->color.a, 0.8f);
  // Collects each distinct counter text in order. The completion text has to be caught during
  // stepping, because it goes away with the boot scene.
  std::vector<std::string> progress;
  bool sawComplete = false;
  ASSERT_TRUE(StepUntil([&] {
    // The node is gone in the frame where the slot scene arrives, so both texts are read only
    // while it exists.
    if (Node* p = Find("Canvas/Download/Progress")) {
      const std::string t = p->GetComponent<Text>()->text;
      if (progress.empty() || progress.back() != t) progress.push_back(t);
      sawComplete = sawComplete || TextOf("Canvas/Download/Common") == "Complete !";
    }
    return InScene("GameMainScene");
  }));
  EXPECT_TRUE(sawComplete);
  EXPECT_EQ(progress.back(), "5/5");
  // 1 s, two 2 s logos, 0.5 s until the bundle component is seen to be
  // ready, 0.5 s on the completion text.
  EXPECT_NEAR(run_->ElapsedTime(), 6.0, 0.3);
  // One more frame lets the new scene's components start and draw; its loader hides the black
  // panel in Start.
  run_->Step();
  EXPECT_TRUE(run_->DrewText("GameMainScene"));
  EXPECT_FALSE(Find("LoadingCanvas/LoadPanel_black")->ActiveSelf());
}

// Tapping at 1.5 s falls 0.5 s into the first fade.
TEST_F(BootTest, ATapEndsOneLogoAndTheNextStillFades) {
  Boot(false);
  run_->StepSeconds(1.5);
  run_->TapAt({10, 10});
  run_->StepFrames(2);
  EXPECT_EQ(Find("Canvas/Logo1")->GetComponent<Image>()->color.a, 0.0f);
  // Another 1.5 s is less than the second logo's 2 s, so some alpha must remain. Had the tap ended
  // both logos, it would be zero.
  run_->StepSeconds(1.5);
  EXPECT_GT(Find("Canvas/Logo2")->GetComponent<Image>()->color.a, 0.1f);
}

TEST_F(BootTest, NoNetworkShowsTheDialogAndOneRetryReachesTheSlotScreen) {
  Boot(true);
  // Set after the first frame but well before the logos end, so the download step finds no
  // network.
  run_->Services().reachability = NetworkReachability::None;
  ASSERT_TRUE(StepUntil([&] { return DialogShown(); }, 600));
  EXPECT_EQ(TextOf("Canvas/Download/Progress"), "") << "the counter never shows";
  EXPECT_NE(TextOf("Canvas/Failed/Message").find("communication error"), std::string::npos);
  // The failure comes from the reachability check, before a bundle is requested.
  EXPECT_EQ(store_->BundleRequests(), 0);
  // Nothing retries by itself: the boot scene stays until the button is tapped.
  run_->StepSeconds(2.0);
  EXPECT_TRUE(InScene("boot"));
  // Carrier data is enough to go on, not just a local network.
  run_->Services().reachability = NetworkReachability::CarrierData;
  ASSERT_TRUE(run_->Tap("Canvas/Failed/Retry"));
  ASSERT_TRUE(StepUntil([&] { return InScene("GameMainScene"); }));
  // One request for each of the five bundles, so the failed attempt left no extra fetches behind.
  EXPECT_EQ(store_->BundleRequests(), 5);
}

TEST_F(BootTest, AFailedThirdBundleStopsAtTwoOfFiveUntilRetried) {
  // Set before Boot so that the first request for this bundle already fails.
  store_->Set("abscenetitle.zip", Serve::Missing);
  Boot(true);
  ASSERT_TRUE(StepUntil([&] { return DialogShown(); }));
  // Two bundles were finished before the third failed, and the counter keeps that value under the
  // dialog.
  EXPECT_EQ(TextOf("Canvas/Download/Progress"), "2/5");
  EXPECT_EQ(manager_->DownloadError("abscenetitle"), std::nullopt) << "the boot clears the error it showed";
  run_->StepSeconds(1.0);
  EXPECT_TRUE(InScene("boot"));
  store_->Set("abscenetitle.zip", Serve::Normally);
  ASSERT_TRUE(run_->Tap("Canvas/Failed/Retry"));
  ASSERT_TRUE(StepUntil([&] { return InScene("GameMainScene"); }));
  EXPECT_EQ(store_->Requests("abscenegamemain.zip"), 1) << "verified bundles are not fetched again";
  // The failed request and the one after the retry.
  EXPECT_EQ(store_->Requests("abscenetitle.zip"), 2);
}

// An unreadable manifest still lets the boot go on to the download step, which is where the
// failure shows.
TEST_F(BootTest, ABrokenManifestCountsAsInitialisedAndTheRetryAsksAgain) {
  const std::string good = bundle::testing::ReadAll(store_->StoreFolder() / bundle::kManifestFile);
  // Stands for a server that answers with an error page in place of the manifest.
  store_->Put(bundle::kManifestFile, "<html>502</html>");
  Boot(true);
  ASSERT_TRUE(StepUntil([&] { return DialogShown(); }));
  // The counter did appear here, unlike in the case without a network, where it stays empty.
  EXPECT_EQ(TextOf("Canvas/Download/Progress"), "0/5");
  store_->Put(bundle::kManifestFile, good);
  ASSERT_TRUE(run_->Tap("Canvas/Failed/Retry"));
  // Reaching the slot scene shows that the retry read the manifest again and did not reuse the
  // broken one.
  ASSERT_TRUE(StepUntil([&] { return InScene("GameMainScene"); }));
}

TEST_F(BootTest, AFailedSceneLoadLeavesThePlayerWhereTheyAre) {
  Boot(false);
  ASSERT_TRUE(StepUntil([&] { return InScene("GameMainScene"); }));
  // The placeholder slot scene carries a loader; its bundle for the menu
  // goes missing from the cache, and the load must not leave a black screen.
  World& world = run_->GetWorld();
  Node& system = world.CreateNode("Loader");
  Node& dialog = world.CreateNode("NotDownloaded");
  dialog.SetActive(false);
  auto& loader = system.AddComponent<SceneLoader>();
  loader.loadFailedDialog = &dialog;
  // Runs the new loader's Start, which finds the panel. Without this frame SceneLoadingUI would be
  // null in the last check.
  run_->Step();
  // Deleting the file behind the manager's back leaves it marked as downloaded, so the load takes
  // the LoadSceneAsync branch and fails there, not at the download check.
  fs::remove(root_ / "data" / "bundles" / "abscenemainmenu.zip");
  // Any value other than one would do; it shows that going to the menu resets the time scale at
  // once, before the load finishes.
  world.Clock().SetTimeScale(4.0f);
  ScopedLogCapture log;
  loader.SceneLoadMainMenu();
  EXPECT_EQ(world.Clock().TimeScale(), 1.0f);
  // The failure must end the task too, or IsLoading would block later scene changes.
  ASSERT_TRUE(StepUntil([&] { return !loader.IsLoading(); }, 60));
  EXPECT_TRUE(InScene("GameMainScene"));
  EXPECT_TRUE(log.Contains("Is AssetBundle Downloaded?: True")) << "the file of this run was verified earlier";
  ASSERT_NE(loader.LastLoad(), nullptr);
  EXPECT_TRUE(loader.LastLoad()->failed);
  EXPECT_FALSE(loader.SceneLoadingUI->ActiveSelf());
}

}  // namespace
}  // namespace tomira::shell
