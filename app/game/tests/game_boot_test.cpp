/*
 * Boots the game without a window and checks the way from the boot scene to the slot screen, then
 * checks how the bundle address is chosen. The fixture gives each test its own data folder, builds
 * the bundle manager and resource layers on it, and then the runner that uses them. The boot test
 * reads the manifest itself first, so that it can compare what the scene fetched with what was
 * listed. The address test needs none of this and runs on a settings store in memory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "game_setup.hpp"
#include "platform/bundle/bundle_service.hpp"
#include "platform/bundle/manifest.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira::game {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// The real boot scene over the bundles the build made, headless.
class GameBootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart.
    data_ = fs::temp_directory_path() / ("tomira_game_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data_);
    fs::create_directories(data_);
    manager_ = std::make_unique<bundle::AssetBundleManager>(http_, files_, data_ / "AssetBundles");
    layers_.Add(&files_);
    layers_.Add(&app_);
    run_ = std::make_unique<HeadlessRunner>(
        HeadlessConfig{.designWidth = 1136, .designHeight = 640, .resources = &layers_, .mixAudio = true});
    RegisterGameComponents(run_->GetWorld().Registry());
    run_->Services().dataFolder = data_.string() + "/";
    bundle::BundleService::Install(run_->GetEngine(), http_, *manager_, LocalBundleAddress(TOMIRA_GAME_FOLDER));
  }
  void TearDown() override {
    // The runner was given pointers to the layers and the bundle manager, so it goes first, before
    // the folder is deleted.
    run_.reset();
    fs::remove_all(data_);
  }

  fs::path data_;
  net::HttpClient http_;
  bundle::BundleFiles files_;
  std::unique_ptr<bundle::AssetBundleManager> manager_;
  DirectoryResources app_{fs::path(TOMIRA_GAME_FOLDER) / "assets"};
  LayeredResources layers_;
  // Declared last so that it is also destroyed first, while the members it was given still exist.
  std::unique_ptr<HeadlessRunner> run_;
};

TEST_F(GameBootTest, BootsFromTheBundlesBesideTheProgramToTheSlotScreen) {
  std::string error;
  std::ifstream in(fs::path(TOMIRA_GAME_FOLDER) / kBundleFolder / bundle::kManifestFile);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto manifest = bundle::ParseManifest(text, error);
  ASSERT_TRUE(manifest) << error;
  EXPECT_EQ(manifest->bundles.size(), 5u);

  run_->GetWorld().LoadScene(kBootScene);
  run_->Step();
  ASSERT_EQ(run_->GetWorld().SceneName(), kBootScene);
  for (const char* path : {"Canvas/StudioLogo", "Canvas/GameLogo"}) {
    const Image* logo = run_->GetWorld().Find(path)->GetComponent<Image>();
    EXPECT_FALSE(logo->sprite.placeholder) << path << " was baked";
  }
  bool sawFive = false;
  ASSERT_TRUE(run_->StepUntil(
      [&] {
        // The count is on screen only for part of the boot, so the flag latches once a frame has
        // drawn it.
        sawFive = sawFive || run_->DrewText("5/5");
        return run_->GetWorld().SceneName() == "GameMainScene";
      },
      60 * 20));
  EXPECT_TRUE(sawFive);
  EXPECT_GT(run_->ElapsedTime(), 1.0 + 1.2 + 4.0) << "the greeting plays before the logos fade";
  for (const bundle::BundleEntry& e : manifest->bundles) EXPECT_TRUE(manager_->IsDownloaded(e.name)) << e.name;
  EXPECT_TRUE(fs::exists(data_ / "AssetBundles" / "abscenegamemain.zip"));
}

TEST(GameSetup, TheBaseAddressSettingWins) {
  MemorySettingsStore settings;
  EXPECT_EQ(BundleBaseAddress(settings, "file:///x/"), "file:///x/");
  settings.SetString(kBundleBaseAddressKey, "https://store.example/AssetBundles/v1_2_0/");
  EXPECT_EQ(BundleBaseAddress(settings, "file:///x/"), "https://store.example/AssetBundles/v1_2_0/");
  // A plain http address is not taken and the fallback is returned, as if nothing were set.
  settings.SetString(kBundleBaseAddressKey, "http://plain.example/");
  EXPECT_EQ(BundleBaseAddress(settings, "file:///x/"), "file:///x/");
  EXPECT_EQ(LocalBundleAddress("/opt/tomira/bin/.."), "file:///opt/tomira/AssetBundles/v1_2_0/");
}

}  // namespace
}  // namespace tomira::game
