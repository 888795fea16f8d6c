// A bundle store for tests: the five scene bundles built into a folder and
// served from a loopback HTTPS server under "/AssetBundles/v1_2_0/", with
// per-file misbehaviour (missing, cut short, slow) and request counts.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "loopback_https.hpp"
#include "platform/bundle/asset_bundle_manager.hpp"
#include "platform/bundle/builder.hpp"

namespace tomira::platform::bundle::testing {

// How the server answers for one file; a file without a setting is served Normally.
enum class Serve { Normally, Paced, Missing, Truncated, Slow };

// Sound bytes in each test bundle: enough for a download to take several steps.
inline constexpr std::size_t kSoundBytes = std::size_t{1} << 20;

// Pairs of bundle name and scene name, built on first use; the reference stays valid until the
// program ends.
inline const std::vector<std::pair<std::string, std::string>>& FiveBundles() {
  static const std::vector<std::pair<std::string, std::string>> kBundles = {
      {"absceneoption", "option"},
      {"abscenegamemain", "GameMainScene"},
      {"abscenetitle", "title"},
      {"abscenetomiracollection", "tomira_collection"},
      {"abscenemainmenu", "MainMenu"}};
  return kBundles;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The parent folder must exist already, since an output stream does
// not create it.
inline void WriteAll(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder and the server in front of it. Answer reads the folder anew for each request, so Put
// and Rebuild take effect without a restart. Requests are answered on the server's own threads,
// which is why mutex_ guards both maps.
class BundleStore {
 public:
  // Builds the bundles (with `extraBytes` of sound in each, so downloads
  // take several steps) into <root>/store.
  BundleStore(const std::filesystem::path& root, const net::testing::TestAuthority& authority,
              std::size_t extraBytes = kSoundBytes)
      : root_(root), store_(root / "store"), server_(authority) {
    Rebuild(extraBytes, "");
    // The pattern takes a single file name without a slash. Bundles and route are in place before
    // the server starts, so the first request already finds both.
    server_.Http().Get(R"(/AssetBundles/v1_2_0/([A-Za-z0-9_.]+))",
                       [this](const httplib::Request& req, httplib::Response& res) { Answer(req.matches[1], res); });
    server_.Start();
  }

  // Rebuilds every bundle; `salt` changes the sound bytes (a new release).
  void Rebuild(std::size_t extraBytes, const std::string& salt) {
    std::vector<BundleSource> sources;
    for (const auto& [bundle, scene] : FiveBundles()) {
      const std::filesystem::path content = root_ / "content" / bundle;
      std::filesystem::create_directories(content / "sounds");
      std::string sound(extraBytes, '\0');
      // A repeatable pattern, shifted by the length of the bundle name: for a name of 12 letters,
      // byte 0 is 12, byte 1 is 43 and byte 8 is 260 % 251 = 9.
      for (std::size_t i = 0; i < sound.size(); ++i) sound[i] = static_cast<char>((i * 31 + bundle.size()) % 251);
      // The salt is appended, so "v2" changes the sum and also makes the sound two bytes longer.
      WriteAll(content / "sounds" / "voice.ogg", sound + salt);
      sources.push_back(BundleSource{bundle, scene, content, {}});
    }
    std::string error;
    if (!BuildBundles(sources, store_, error)) throw std::runtime_error(error);
  }

  void Set(const std::string& file, Serve how) {
    std::lock_guard lock(mutex_);
    behaviour_[file] = how;
  }
  int Requests(const std::string& file) {
    std::lock_guard lock(mutex_);
    // A file nobody asked for counts 0; the look-up adds that entry, which leaves the total in
    // BundleRequests as it was.
    return requests_[file];
  }
  int BundleRequests() {
    std::lock_guard lock(mutex_);
    int n = 0;
    // The manifest is fetched on each start, so it would blur the count. Requests that were
    // answered with an error are included.
    for (const auto& [file, count] : requests_) n += file == kManifestFile ? 0 : count;
    return n;
  }
  // Replaces a file of the store (a damaged or hostile upload).
  void Put(const std::string& file, std::string_view bytes) { WriteAll(store_ / file, bytes); }
  BundleManifest Manifest() const {
    std::string error;
    return *ParseManifest(ReadAll(store_ / kManifestFile), error);
  }
  void PutManifest(const BundleManifest& m) { Put(kManifestFile, ManifestToJson(m)); }

  std::string BaseAddress() const { return server_.Url("/AssetBundles/v1_2_0/"); }
  const std::filesystem::path& StoreFolder() const { return store_; }
  net::testing::LoopbackHttpsServer& Server() { return server_; }

 private:
  void Answer(const std::string& file, httplib::Response& res) {
    Serve how;
    {
      // The lock covers the maps only. Reading and sending happen after it is released, so a slow
      // answer does not hold up the others or the test's own calls.
      std::lock_guard lock(mutex_);
      ++requests_[file];
      how = behaviour_.count(file) ? behaviour_[file] : Serve::Normally;
    }
    const std::string bytes = ReadAll(store_ / file);
    if (how == Serve::Missing || !std::filesystem::exists(store_ / file)) {
      res.status = 404;
      return;
    }
    if (how == Serve::Truncated) {
      // The full length is announced, but the provider writes half and returns false, so the
      // client sees a transfer cut short. The body is shared because the provider runs after this
      // function has returned.
      auto body = std::make_shared<std::string>(bytes.substr(0, bytes.size() / 2));
      res.set_content_provider(bytes.size(), "application/zip", [body](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write(body->data(), body->size());
        return false;
      });
      return;
    }
    if (how == Serve::Paced) {  // in pieces with short pauses, as over a real network
      auto body = std::make_shared<std::string>(bytes);
      res.set_content_provider(bytes.size(), "application/zip",
                               [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                 // At most 64 KiB a call; the server calls again with the next
                                 // offset until the announced length is sent. A bundle of just
                                 // over 1 MiB takes 17 calls, at least 170 ms.
                                 sink.write(body->data() + offset, std::min<std::size_t>(length, 65536));
                                 return true;
                               });
      return;
    }
    if (how == Serve::Slow) {
      const std::atomic<bool>* stopping = &server_.Stopping();
      res.set_chunked_content_provider("application/zip", [stopping](std::size_t, httplib::DataSink& sink) {
        // 50 waits of 20 ms make about one byte a second. The flag is looked at between waits, so
        // stopping the server does not have to sit out the full second.
        for (int i = 0; i < 50 && !*stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sink.write("x", 1);
        return !stopping->load();
      });
      return;
    }
    res.set_content(bytes, "application/zip");
  }

  std::filesystem::path root_, store_;
  std::mutex mutex_;
  std::map<std::string, Serve> behaviour_;
  std::map<std::string, int> requests_;
  net::testing::LoopbackHttpsServer server_;  // last: stops before the maps go
};

}  // namespace tomira::platform::bundle::testing
