/*
 * Tests the bundle manager end to end against a loopback HTTPS store: caching across runs, failed
 * downloads, bad manifests, damaged files, quitting mid-download and bundles from a local folder.
 * Each test has its own store and cache folder. NewRun puts a new manager over the same cache, and
 * Run steps the HTTP client and the manager in turn until an operation is done. Initialize comes
 * before the downloads, which fail without a manifest. The store's request counts show whether the
 * cache was used.
 */
#include "platform/bundle/asset_bundle_manager.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <set>
#include <thread>

#include "bundle_store_fixture.hpp"
#include "platform/bundle/bundle_zip.hpp"
#include "platform/bundle/sha256.hpp"

namespace tomira::platform::bundle {
namespace {

namespace fs = std::filesystem;
using testing::BundleStore;
using testing::FiveBundles;
using testing::Serve;

// Every file under `folder`, relative.
std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> out;
  // The iterator throws when the folder is missing, so the tests that call this also depend on the
  // data folder having been made.
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), folder).generic_string());
  }
  return out;
}

class AssetBundleManagerTest : public ::testing::Test {
 protected:
  // The TLS authority is made once and shared by the stores of all tests. The process id in the
  // folder name keeps test processes that run side by side apart.
  static void SetUpTestSuite() {
    base_ = fs::temp_directory_path() / ("tomira_bundles_" + std::to_string(getpid()));
    authority_ = net::testing::TestAuthority::Create(base_ / "tls");
  }
  static void TearDownTestSuite() { fs::remove_all(base_); }

  void SetUp() override {
    root_ = base_ / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Bundles left over from an earlier run would look like a filled cache.
    fs::remove_all(root_);
    store_ = std::make_unique<BundleStore>(root_, authority_);
    // Config asks the store's server for its client settings, so the store has to exist first.
    http_ = std::make_unique<net::HttpClient>(Config());
    NewRun();
  }

  net::HttpClientConfig Config() const {
    net::HttpClientConfig config = store_->Server().ClientConfig();
    // Tight low-speed limits, so that a Slow answer ends as a timeout well within the ten seconds
    // Run allows.
    config.lowSpeedBytesPerSecond = 1000;
    config.lowSpeedSeconds = 1;
    return config;
  }

  // A new start of the game: a fresh manager over the same cache folder.
  void NewRun(std::string base = {}) {
    // Without this, the assignment below would build the new manager while the old one still
    // existed over the same cache folder.
    manager_.reset();
    manager_ = std::make_unique<AssetBundleManager>(*http_, files_, Cache());
    manager_->SetBaseAddress(base.empty() ? store_->BaseAddress() : base);
  }

  fs::path Cache() const { return root_ / "data" / "bundles"; }

  // Steps the client first, then the manager, so the manager sees what has just arrived. False
  // means the time ran out; true only means the operation ended, so callers look at its error
  // themselves.
  bool Run(const std::shared_ptr<const BundleOperation>& op, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!op->isDone && std::chrono::steady_clock::now() < end) {
      http_->Step();
      manager_->Update();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return op->isDone;
  }

  // A failed ASSERT here returns from this helper only; the calling test runs on.
  void Initialize() {
    const auto op = manager_->Initialize();
    ASSERT_TRUE(Run(op));
    ASSERT_EQ(op->error, "");
  }

  // Downloads all five; returns the errors by bundle.
  std::map<std::string, std::string> DownloadAll() {
    std::map<std::string, std::string> errors;
    for (const auto& [bundle, scene] : FiveBundles()) {
      // One bundle at a time: each is run to its end before the next starts.
      const auto op = manager_->DownloadAssetBundle(bundle);
      EXPECT_TRUE(Run(op)) << bundle;
      if (!op->error.empty()) errors[bundle] = op->error;
    }
    return errors;
  }

  static inline fs::path base_;
  static inline net::testing::TestAuthority authority_;
  fs::path root_;
  std::unique_ptr<BundleStore> store_;
  std::unique_ptr<net::HttpClient> http_;
  BundleFiles files_;
  // Built on http_ and files_, so it is declared after them and destroyed before them.
  std::unique_ptr<AssetBundleManager> manager_;
};

TEST_F(AssetBundleManagerTest, DownloadsOnceAndBootsFromTheCacheAfterwards) {
  Initialize();
  // Paced sends the file in pieces with pauses between them, so the loop below gets to see values
  // strictly between 0 and 1.
  store_->Set("abscenegamemain.zip", Serve::Paced);
  const auto op = manager_->DownloadAssetBundle("abscenegamemain");
  std::vector<float> progress;
  while (!op->isDone) {
    http_->Step();
    manager_->Update();
    progress.push_back(op->progress);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_EQ(op->error, "");
  // Progress may stand still between steps but must not go back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 1.0f; }));
  // One bundle is in the cache already, so this fetches the other four, which makes the five
  // requests counted below.
  EXPECT_TRUE(DownloadAll().empty());
  for (const auto& [bundle, scene] : FiveBundles()) EXPECT_TRUE(manager_->IsDownloaded(bundle)) << bundle;
  EXPECT_EQ(store_->BundleRequests(), 5);

  std::set<std::string> expected = {"manifest.json"};
  for (const BundleEntry& e : store_->Manifest().bundles) expected.insert(e.file);
  // An exact comparison, so a temporary file left in the data folder would fail the test too.
  EXPECT_EQ(FilesUnder(root_ / "data"), [&] {
    std::set<std::string> in;
    for (const std::string& f : expected) in.insert("bundles/" + f);
    return in;
  }());

  // The next start fetches the manifest but no bundle.
  NewRun();
  Initialize();
  EXPECT_TRUE(DownloadAll().empty());
  EXPECT_EQ(store_->BundleRequests(), 5);

  // Offline: the manifest of the last run still says what is verified.
  store_->Server().Stop();
  NewRun();
  const auto init = manager_->Initialize();
  ASSERT_TRUE(Run(init));
  // The failed fetch is reported, yet the saved manifest stays in use. With the server stopped,
  // the downloads below can only succeed from the cache.
  EXPECT_NE(init->error, "");
  EXPECT_TRUE(manager_->HasManifest());
  EXPECT_FALSE(manager_->NeedsNetwork({"abscenegamemain", "abscenetitle"}));
  EXPECT_TRUE(DownloadAll().empty());
}

TEST_F(AssetBundleManagerTest, ANewReleaseFetchesOnlyWhatChanged) {
  Initialize();
  EXPECT_TRUE(DownloadAll().empty());
  const BundleManifest before = store_->Manifest();
  store_->Rebuild(testing::kSoundBytes, "v2");
  BundleManifest after = store_->Manifest();
  // Only bundle 0 stays new. The others get back their old manifest entries here and their old
  // bytes, taken from the cache, in the next loop, so size and sum agree with the file again.
  for (std::size_t i = 1; i < after.bundles.size(); ++i) after.bundles[i] = before.bundles[i];
  for (std::size_t i = 1; i < after.bundles.size(); ++i) {
    store_->Put(before.bundles[i].file, testing::ReadAll(Cache() / before.bundles[i].file));
  }
  store_->PutManifest(after);
  NewRun();
  Initialize();
  EXPECT_FALSE(manager_->IsDownloaded(after.bundles[0].name));
  EXPECT_TRUE(DownloadAll().empty());
  // Five from the first run and one for the changed bundle.
  EXPECT_EQ(store_->BundleRequests(), 6);
  EXPECT_EQ(Sha256OfFile(Cache() / after.bundles[0].file), after.bundles[0].sha256);
}

TEST_F(AssetBundleManagerTest, EachFailureIsReportedForItsBundleAndARetryFetchesAgain) {
  Initialize();
  const BundleManifest manifest = store_->Manifest();
  const auto fileOf = [&](const std::string& name) { return manifest.Find(name)->file; };

  // A zip that matches its manifest line but holds an entry that climbs out.
  const fs::path hostile = root_ / "hostile.zip";
  {
    int code = 0;
    zip_t* z = zip_open(hostile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    static const char kText[] = "gotcha";
    // The length leaves out the terminating zero. libzip reads the buffer only in zip_close, so it
    // must live until then; the first 0 tells libzip not to free it.
    zip_file_add(z, "../../outside.txt", zip_source_buffer(z, kText, sizeof kText - 1, 0), 0);
    zip_close(z);
  }
  const std::string hostileBytes = testing::ReadAll(hostile);
  BundleManifest changed = manifest;
  for (BundleEntry& e : changed.bundles) {
    if (e.name == "abscenetomiracollection") e = {e.name, e.file, static_cast<std::int64_t>(hostileBytes.size()), Sha256Hex(hostileBytes)};
    // A well-formed sum that is wrong for the file: the manifest still parses, and the mismatch
    // shows only once the bundle has been downloaded.
    if (e.name == "abscenemainmenu") e.sha256 = std::string(64, 'a');
  }
  store_->Put(fileOf("abscenetomiracollection"), hostileBytes);
  store_->PutManifest(changed);
  NewRun();
  Initialize();
  store_->Set(fileOf("absceneoption"), Serve::Missing);
  store_->Set(fileOf("abscenegamemain"), Serve::Truncated);
  store_->Set(fileOf("abscenetitle"), Serve::Slow);

  const std::map<std::string, std::string> errors = DownloadAll();
  const std::map<std::string, std::string> expectedFragments = {
      {"absceneoption", "HTTP 404"},
      {"abscenegamemain", "partial"},
      {"abscenetitle", "Timeout"},
      {"abscenetomiracollection", "refused entry name"},
      {"abscenemainmenu", "SHA-256"}};
  ASSERT_EQ(errors.size(), 5u);
  for (const auto& [bundle, fragment] : expectedFragments) {
    EXPECT_NE(errors.at(bundle).find(fragment), std::string::npos) << bundle << ": " << errors.at(bundle);
    EXPECT_EQ(manager_->DownloadError(bundle), errors.at(bundle));
    EXPECT_FALSE(manager_->IsDownloaded(bundle)) << bundle;
  }
  EXPECT_EQ(FilesUnder(root_ / "data"), std::set<std::string>{"bundles/manifest.json"}) << "nothing half-written stays";
  // Seen from the cache folder, two levels up is the test's root and one level up is its data
  // folder.
  EXPECT_FALSE(fs::exists(root_ / "outside.txt"));
  EXPECT_FALSE(fs::exists(root_ / "data" / "outside.txt"));

  // The store is mended; a retry after clearing the errors gets everything.
  store_->Rebuild(testing::kSoundBytes, "");
  for (const auto& [bundle, scene] : FiveBundles()) {
    store_->Set(fileOf(bundle), Serve::Normally);
    manager_->RemoveDownloadError(bundle);
    EXPECT_EQ(manager_->DownloadError(bundle), std::nullopt);
  }
  // The running manager was initialised from the altered manifest; a new run reads the mended one.
  NewRun();
  Initialize();
  EXPECT_TRUE(DownloadAll().empty());
  for (const auto& [bundle, scene] : FiveBundles()) EXPECT_TRUE(manager_->IsDownloaded(bundle)) << bundle;
}

TEST_F(AssetBundleManagerTest, ABadManifestLeavesNoManifest) {
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "<html>gateway error</html>"},
      {"file outside the cache", R"({"version":1,"bundles":[{"name":"a","file":"../a.zip","size":1,"sha256":")" +
                                     std::string(64, '0') + "\"}]}"},
  };
  for (const auto& [what, text] : cases) {
    store_->Put(kManifestFile, text);
    NewRun();
    const auto op = manager_->Initialize();
    ASSERT_TRUE(Run(op)) << what;
    EXPECT_NE(op->error, "") << what;
    EXPECT_FALSE(manager_->HasManifest()) << what;
    const auto download = manager_->DownloadAssetBundle("abscenetitle");
    // Done at once, without a single step, because there is no manifest to find the bundle in.
    EXPECT_TRUE(download->isDone);
    EXPECT_EQ(manager_->DownloadError("abscenetitle"), "no manifest") << what;
    EXPECT_TRUE(manager_->NeedsNetwork({"abscenetitle"}));
  }
  // A refused manifest must not be saved either, or a later offline start would find it in the
  // cache.
  EXPECT_EQ(FilesUnder(root_ / "data"), std::set<std::string>{});
}

TEST_F(AssetBundleManagerTest, ADamagedCachedBundleIsFetchedAgain) {
  Initialize();
  EXPECT_TRUE(DownloadAll().empty());
  const BundleEntry entry = *store_->Manifest().Find("abscenetitle");
  std::string bytes = testing::ReadAll(Cache() / entry.file);
  // Flipping one bit keeps the file size the same, so only the sum can give the damage away.
  bytes[bytes.size() / 2] ^= 0x40;
  testing::WriteAll(Cache() / entry.file, bytes);
  NewRun();
  Initialize();
  EXPECT_FALSE(manager_->IsDownloaded("abscenetitle"));
  EXPECT_TRUE(DownloadAll().empty());
  // One request for the first download and one to replace the damaged file.
  EXPECT_EQ(store_->Requests(entry.file), 2);
  EXPECT_TRUE(manager_->IsDownloaded("abscenetitle"));
}

TEST_F(AssetBundleManagerTest, AManagerGoneMidDownloadLeavesNothingBehind) {
  Initialize();
  store_->Set("abscenegamemain.zip", Serve::Paced);
  const auto op = manager_->DownloadAssetBundle("abscenegamemain");
  // At most 20 steps of 2 ms, about 40 ms. The paced bundle needs at least 16 pieces at 10 ms
  // each, about 160 ms, so it is still under way when the loop ends.
  for (int i = 0; i < 20 && !op->isDone; ++i) {
    http_->Step();
    manager_->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(op->isDone);
  manager_.reset();  // the game quits while the bundle comes in
  // The client outlives the manager, so stepping it on shows that the transfer was dropped and
  // nothing calls back into the destroyed manager.
  for (int i = 0; i < 20; ++i) http_->Step();
  EXPECT_EQ(http_->ActiveCount(), 0u);
  NewRun();
  // Checked before Initialize, so the partial file is already gone when a new run begins.
  EXPECT_EQ(FilesUnder(root_ / "data"), std::set<std::string>{"bundles/manifest.json"});
  Initialize();
  EXPECT_TRUE(DownloadAll().empty());
}

TEST_F(AssetBundleManagerTest, LocalBundlesLoadThroughTheSameCodeAndMountReadOnly) {
  NewRun("file://" + store_->StoreFolder().string());
  Initialize();
  EXPECT_FALSE(manager_->NeedsNetwork({"abscenegamemain"}));
  EXPECT_TRUE(DownloadAll().empty());
  EXPECT_EQ(store_->BundleRequests(), 0);
  std::string error;
  // Downloading a bundle does not mount it; its files show up only after LoadBundle and vanish
  // again on unloading.
  EXPECT_FALSE(files_.Exists("scenes/GameMainScene.json"));
  ASSERT_TRUE(manager_->LoadBundle("abscenegamemain", error)) << error;
  EXPECT_TRUE(manager_->IsLoaded("abscenegamemain"));
  const auto scene = files_.Read("scenes/GameMainScene.json");
  ASSERT_TRUE(scene);
  EXPECT_NE(std::string(scene->begin(), scene->end()).find("GameMainScene"), std::string::npos);
  // The store was built without a salt, so the sound is exactly kSoundBytes long.
  EXPECT_EQ(files_.Read("sounds/voice.ogg")->size(), testing::kSoundBytes);
  EXPECT_FALSE(files_.Read("../bundles/manifest.json"));
  manager_->UnloadAssetBundle("abscenegamemain");
  EXPECT_FALSE(files_.Exists("scenes/GameMainScene.json"));
  EXPECT_FALSE(manager_->LoadBundle("absent", error));
}

}  // namespace
}  // namespace tomira::platform::bundle
