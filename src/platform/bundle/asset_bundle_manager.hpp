// The asset-bundle manager: fetches the manifest and the scene bundles from
// a base address (file:// beside the program by default, https:// for a
// store) through the HTTP client, keeps verified bundles in a cache folder
// and mounts them for scene loads.
//
// A bundle in the cache is whole and verified or absent: a download goes to
// "<file>.part", is hashed as it arrives, checked for size, SHA-256 and
// entry names, and only then renamed into place. A cached bundle whose sum
// matches the manifest is not fetched again; the last good manifest is kept
// in the cache too, so a game that has run once starts without a network.
//
// Operations are advanced by Update(), called once per frame after the
// HTTP client's Step (see BundleService).
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundle/bundle_files.hpp"
#include "platform/bundle/manifest.hpp"
#include "platform/bundle/sha256.hpp"
#include "platform/net/http_client.hpp"

namespace tomira::platform::bundle {

struct BundleOperation {
  bool isDone = false;
  std::string error;  // empty on success
  float progress = 0.0f;
  std::string text;   // what it does, for the log
};

class AssetBundleManager {
 public:
  AssetBundleManager(net::HttpClient& http, BundleFiles& files, std::filesystem::path cacheFolder);
  ~AssetBundleManager();
  AssetBundleManager(const AssetBundleManager&) = delete;
  AssetBundleManager& operator=(const AssetBundleManager&) = delete;

  // Where the manifest and the bundles lie ("…/AssetBundles/v1_2_0/");
  // a missing final '/' is added.
  void SetBaseAddress(std::string address);
  const std::string& BaseAddress() const { return base_; }
  bool IsLocalBase() const;

  // Loads the manifest from the base address. When that fails the cached
  // manifest of an earlier run is used (the operation still reports the
  // failure). A second call while one runs returns the running one.
  std::shared_ptr<const BundleOperation> Initialize();
  bool HasManifest() const { return manifest_.has_value(); }
  const std::optional<BundleManifest>& Manifest() const { return manifest_; }

  // Ends at once when the cached file is verified; otherwise downloads. A
  // failure is also kept as the bundle's download error.
  std::shared_ptr<const BundleOperation> DownloadAssetBundle(const std::string& name);
  // The cached file exists and matches the manifest (hashed once per run).
  bool IsDownloaded(const std::string& name);
  std::optional<std::string> DownloadError(const std::string& name) const;
  void RemoveDownloadError(const std::string& name);
  // Whether getting these bundles needs the network: the base is not local
  // and one of them is not verified in the cache (or there is no manifest).
  bool NeedsNetwork(const std::vector<std::string>& names);

  // Mounts a downloaded bundle read-only for scene loads.
  bool LoadBundle(const std::string& name, std::string& error);
  void UnloadAssetBundle(const std::string& name);
  bool IsLoaded(const std::string& name) const;
  BundleFiles& Files() { return files_; }
  const std::filesystem::path& CacheFolder() const { return cache_; }

  void Update();

 private:
  struct Download;
  std::filesystem::path CachedPath(const BundleEntry& entry) const { return cache_ / entry.file; }
  void FinishManifest();
  void FinishDownload(Download& d);
  void Fail(const std::string& name, BundleOperation& op, std::string error);
  bool LoadCachedManifest();

  net::HttpClient& http_;
  BundleFiles& files_;
  std::filesystem::path cache_;
  std::string base_;
  std::optional<BundleManifest> manifest_;
  std::shared_ptr<BundleOperation> manifestOp_;
  net::HttpRequestHandle manifestRequest_;
  std::vector<std::unique_ptr<Download>> downloads_;
  std::map<std::string, std::string> verified_;  // bundle -> sum verified this run
  std::map<std::string, std::string> errors_;
  std::map<std::string, std::filesystem::path> loaded_;
};

}  // namespace tomira::platform::bundle
