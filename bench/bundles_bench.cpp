// Bundle downloads: the five scene bundles fetched and verified from a
// loopback HTTPS store by the game's own code, against a plain `curl` of
// the same files in the same run (both trust the same throw-away authority).
// Counters: bytes_per_second of bundle data.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "loopback_https.hpp"
#include "platform/bundle/asset_bundle_manager.hpp"
#include "platform/bundle/builder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tomira::platform;

// The first name is the content folder and the name later passed to DownloadAssetBundle, so the
// two uses must agree.
constexpr const char* kBundles[][2] = {{"absceneoption", "option"},
                                       {"abscenegamemain", "GameMainScene"},
                                       {"abscenetitle", "title"},
                                       {"abscenetomiracollection", "tomira_collection"},
                                       {"abscenemainmenu", "MainMenu"}};

// Five bundles of `megabytes` MB each (stored sound, so the zip is as big).
struct Store {
  fs::path root;
  net::testing::TestAuthority authority;
  std::unique_ptr<net::testing::LoopbackHttpsServer> server;
  bundle::BundleManifest manifest;
  // Sum of the bundle sizes in the manifest; both benchmarks use it as the bytes moved per
  // iteration, so their rates can be compared.
  std::int64_t totalBytes = 0;

  explicit Store(int megabytes) {
    root = fs::temp_directory_path() / ("tomira_bundle_bench_" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left. It must come before the
    // authority is created, because that writes under root.
    fs::remove_all(root);
    authority = net::testing::TestAuthority::Create(root / "tls");
    std::vector<bundle::BundleSource> sources;
    for (const auto& b : kBundles) {
      const fs::path content = root / "content" / b[0];
      fs::create_directories(content / "sounds");
      // The stream closes at the end of each pass, so the whole file is on disk before
      // BuildBundles reads it.
      std::ofstream out(content / "sounds" / "music.ogg", std::ios::binary);
      std::string block(1 << 20, '\0');
      for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 2654435761u) >> 13);
      for (int m = 0; m < megabytes; ++m) out.write(block.data(), static_cast<std::streamsize>(block.size()));
      sources.push_back({b[0], b[1], content, {}});
    }
    std::string error;
    bundle::BuildBundles(sources, root / "store", error);
    std::ifstream in(root / "store" / bundle::kManifestFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    manifest = *bundle::ParseManifest(text, error);
    for (const auto& e : manifest.bundles) totalBytes += e.size;
    server = std::make_unique<net::testing::LoopbackHttpsServer>(authority);
    // The mount path must match the one in Base(), and it is set before the server starts taking
    // requests.
    server->Http().set_mount_point("/AssetBundles/v1_2_0", (root / "store").string());
    server->Start();
  }
  ~Store() {
    // The server serves files from root, so it is stopped before the directory is deleted.
    server.reset();
    fs::remove_all(root);
  }
  std::string Base() const { return server->Url("/AssetBundles/v1_2_0/"); }
};

// Built on first use and shared by both benchmarks, so they fetch the very same files and the
// set-up cost is paid once, outside the timed loops. With 4 MB blocks per bundle, the five hold
// about 20 MB.
Store& TheStore() {
  static Store store(4);
  return store;
}

void BM_GameDownloadsAndVerifiesFiveBundles(benchmark::State& state) {
  Store& store = TheStore();
  net::HttpClient http(store.server->ClientConfig());
  bundle::BundleFiles files;
  for (auto _ : state) {
    // Without an empty cache, later iterations could find the bundles already there. The clock is
    // paused so that the deletion is not measured.
    state.PauseTiming();
    fs::remove_all(store.root / "cache");
    state.ResumeTiming();
    bundle::AssetBundleManager manager(http, files, store.root / "cache");
    manager.SetBaseAddress(store.Base());
    auto init = manager.Initialize();
    // Nothing here runs in the background for the caller: the request advances only through Step,
    // and the manager only through Update, so both are called until the operation reports done.
    while (!init->isDone) {
      http.Step();
      manager.Update();
    }
    for (const auto& b : kBundles) {
      auto op = manager.DownloadAssetBundle(b[0]);
      // As frames would: one step per pass, no waiting inside.
      while (!op->isDone) {
        http.Step();
        manager.Update();
      }
      if (!op->error.empty()) state.SkipWithError(op->error.c_str());
    }
  }
  state.SetBytesProcessed(state.iterations() * store.totalBytes);
}
BENCHMARK(BM_GameDownloadsAndVerifiesFiveBundles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainCurlOfTheSameFiles(benchmark::State& state) {
  Store& store = TheStore();
  std::string command = "curl -sS --fail --cacert " + store.authority.caFile.string();
  // Sends the test host name to the loopback address, so curl still checks the certificate against
  // that name without any DNS lookup.
  command += " --resolve " + std::string(net::testing::kTestHost) + ":" + std::to_string(store.server->Port()) + ":127.0.0.1";
  // All files go into one curl command, so the cost of starting the process is paid once per
  // iteration and connections can be reused between files.
  for (const auto& e : store.manifest.bundles) {
    command += " -o " + (store.root / ("curl_" + e.file)).string() + " " + store.Base() + e.file;
  }
  for (auto _ : state) {
    // With --fail an HTTP error gives a nonzero exit status, so an error page is not counted as a
    // download.
    if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
  }
  state.SetBytesProcessed(state.iterations() * store.totalBytes);
}
// The transfer happens in a child process, whose work this thread's CPU time would miss, so wall
// time is used, as for the game's own download.
BENCHMARK(BM_PlainCurlOfTheSameFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
