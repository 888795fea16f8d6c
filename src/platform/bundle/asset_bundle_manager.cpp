/*
 * Keeps a folder of downloaded asset bundles in step with a manifest and mounts them on request.
 * Initialize fetches the manifest, DownloadAssetBundle streams a bundle into a part file, and
 * LoadBundle mounts a bundle that is present and matches its checksum. Requests finish inside
 * Update, which has to be called repeatedly for operations to complete; callers watch the shared
 * BundleOperation. The manifest decides names, sizes and checksums throughout, and may be replaced
 * while downloads are running.
 */
#include "platform/bundle/asset_bundle_manager.hpp"

#include <algorithm>
#include <system_error>

#include "platform/bundle/builder.hpp"
#include "platform/bundle/bundle_zip.hpp"
#include "platform/log/log.hpp"

namespace tomira::platform::bundle {

namespace fs = std::filesystem;

// One running download. The request's sink holds a raw pointer to this object, so it lives behind
// a unique_ptr and keeps its address when the list grows or shrinks. The entry is a copy, because
// a new manifest may replace the one it came from before the download ends.
struct AssetBundleManager::Download {
  std::string name;
  BundleEntry entry;
  std::shared_ptr<BundleOperation> op;
  net::HttpRequestHandle request;
  fs::path part;
  std::ofstream out;
  Sha256 hash;
};

AssetBundleManager::AssetBundleManager(net::HttpClient& http, BundleFiles& files, fs::path cacheFolder)
    : http_(http), files_(files), cache_(std::move(cacheFolder)) {
  std::error_code ec;
  fs::create_directories(cache_, ec);
  // Not fatal here: without the folder, a later download fails when it opens its part file and
  // reports that through its operation.
  if (ec) Log("bundles: cannot create the cache folder " + cache_.string() + ": " + ec.message());
  // Half-written downloads of an earlier run are never used.
  for (auto it = fs::directory_iterator(cache_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().extension() == ".part") fs::remove(it->path(), ec);
  }
}

AssetBundleManager::~AssetBundleManager() {
  for (const auto& [name, path] : loaded_) files_.Unmount(path);
}

void AssetBundleManager::SetBaseAddress(std::string address) {
  // File names are appended directly, so "data/v1" becomes "data/v1/". An empty address stays
  // empty.
  if (!address.empty() && address.back() != '/') address.push_back('/');
  base_ = std::move(address);
}

bool AssetBundleManager::IsLocalBase() const { return base_.rfind("file://", 0) == 0; }

std::shared_ptr<const BundleOperation> AssetBundleManager::Initialize() {
  // Calls made while a fetch is running share its operation. Once that is done, another call
  // fetches the manifest again.
  if (manifestOp_ && !manifestOp_->isDone) return manifestOp_;
  manifestOp_ = std::make_shared<BundleOperation>();
  manifestOp_->text = "manifest " + base_ + kManifestFile;
  net::HttpRequestSpec spec;
  spec.url = base_ + kManifestFile;
  spec.allowFile = true;
  spec.maxBytes = std::int64_t{1} << 20;
  manifestRequest_ = http_.Start(std::move(spec));
  // Picks up a request that is already done, so the returned operation may be complete at once.
  FinishManifest();
  return manifestOp_;
}

bool AssetBundleManager::LoadCachedManifest() {
  std::ifstream in(cache_ / kManifestFile, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  std::optional<BundleManifest> cached = ParseManifest(text, error);
  if (!cached) {
    Log("bundles: the cached manifest is damaged: " + error);
    return false;
  }
  // Replaced only after a successful parse, so a damaged cache file leaves the current state
  // alone.
  manifest_ = std::move(cached);
  return true;
}

void AssetBundleManager::FinishManifest() {
  if (!manifestRequest_ || !manifestRequest_->IsDone()) return;
  const net::HttpRequestHandle request = std::move(manifestRequest_);
  // With the handle empty, later calls from Update return at the check above and do not finish the
  // operation twice.
  manifestRequest_.reset();
  std::string error = request->Error();
  std::optional<BundleManifest> parsed;
  if (error.empty()) parsed = ParseManifest(request->Body(), error);
  if (parsed) {
    manifest_ = std::move(parsed);
    std::string writeError;
    // A manifest from a local base is not stored, so the cached copy stays the one from the last
    // remote base. If writing fails, the new manifest is still used for this run.
    if (!IsLocalBase() && !WriteFileIfChanged(cache_ / kManifestFile, request->Body(), writeError)) {
      Log("bundles: cannot keep the manifest: " + writeError);
    }
  } else {
    manifestOp_->error = "cannot load the manifest from " + request->Url() + ": " + error;
    Log("bundles: " + manifestOp_->error);
    // A manifest already in memory takes precedence over the cached one. The operation keeps its
    // error even when the cached manifest steps in, so an error does not mean that no manifest is
    // available.
    if (!manifest_ && !IsLocalBase() && LoadCachedManifest()) Log("bundles: using the manifest of an earlier run");
  }
  manifestOp_->progress = 1.0f;
  manifestOp_->isDone = true;
}

bool AssetBundleManager::IsDownloaded(const std::string& name) {
  const BundleEntry* entry = manifest_ ? manifest_->Find(name) : nullptr;
  if (entry == nullptr) return false;
  const auto known = verified_.find(name);
  // Hashing a large file is slow, so a good result is remembered together with its checksum. When
  // a new manifest lists another checksum, the memory no longer matches and the file is examined
  // again.
  if (known != verified_.end() && known->second == entry->sha256) return true;
  const fs::path path = CachedPath(*entry);
  std::error_code ec;
  // The size is compared first because it is cheap and spares hashing a file that cannot match.
  if (!fs::is_regular_file(path, ec) || static_cast<std::int64_t>(fs::file_size(path, ec)) != entry->size) return false;
  const std::optional<std::string> sum = Sha256OfFile(path);
  if (!sum || *sum != entry->sha256) {
    Log("bundles: the cached " + entry->file + " does not match the manifest; it will be fetched again");
    // A mounted file may still be read from, so it is left in place.
    if (!files_.IsMounted(path)) fs::remove(path, ec);
    return false;
  }
  verified_[name] = entry->sha256;
  return true;
}

std::optional<std::string> AssetBundleManager::DownloadError(const std::string& name) const {
  const auto it = errors_.find(name);
  if (it == errors_.end()) return std::nullopt;
  return it->second;
}

void AssetBundleManager::RemoveDownloadError(const std::string& name) { errors_.erase(name); }

bool AssetBundleManager::NeedsNetwork(const std::vector<std::string>& names) {
  if (IsLocalBase()) return false;
  // Without a manifest the answer is yes even for an empty list, as the manifest itself has to be
  // fetched. A name the manifest lacks also counts as needing the network.
  if (!manifest_) return true;
  for (const std::string& name : names) {
    if (!IsDownloaded(name)) return true;
  }
  return false;
}

void AssetBundleManager::Fail(const std::string& name, BundleOperation& op, std::string error) {
  Log("bundles: " + name + ": " + error);
  // The message is copied here and moved on the next line; swapping the two would store an emptied
  // string.
  errors_[name] = error;
  op.error = std::move(error);
  op.isDone = true;
}

std::shared_ptr<const BundleOperation> AssetBundleManager::DownloadAssetBundle(const std::string& name) {
  // A second request for a bundle in flight joins the first, so two downloads do not write the
  // same part file.
  for (const auto& d : downloads_) {
    if (d->name == name) return d->op;
  }
  auto op = std::make_shared<BundleOperation>();
  op->text = "download " + name;
  const BundleEntry* entry = manifest_ ? manifest_->Find(name) : nullptr;
  if (!manifest_) {
    Fail(name, *op, "no manifest");
    return op;
  }
  if (entry == nullptr) {
    Fail(name, *op, "not in the manifest");
    return op;
  }
  if (IsDownloaded(name)) {
    errors_.erase(name);
    op->progress = 1.0f;
    op->isDone = true;
    return op;
  }
  auto d = std::make_unique<Download>();
  d->name = name;
  d->entry = *entry;
  d->op = op;
  // Data goes to a separate name and takes the final one after the checks in FinishDownload, so an
  // interrupted download is not mistaken for a finished bundle.
  d->part = cache_ / (entry->file + ".part");
  d->out.open(d->part, std::ios::binary | std::ios::trunc);
  if (!d->out) {
    Fail(name, *op, "cannot write " + d->part.string());
    return op;
  }
  Download* raw = d.get();
  net::HttpRequestSpec spec;
  spec.url = base_ + entry->file;
  spec.allowFile = true;
  spec.maxBytes = entry->size;
  // Hashing the bytes as they arrive saves reading the file again at the end. A failed write
  // returns false along with a message.
  spec.sink = [raw](std::span<const std::uint8_t> bytes, std::string& error) {
    raw->hash.Update(bytes);
    raw->out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!raw->out) error = "cannot write " + raw->part.filename().string();
    return static_cast<bool>(raw->out);
  };
  d->request = http_.Start(std::move(spec));
  // The download has to be in the list before Update runs, which may finish it right away. The
  // entry pointer must not be used after that call, since Update may also replace the manifest.
  downloads_.push_back(std::move(d));
  Update();
  return op;
}

void AssetBundleManager::FinishDownload(Download& d) {
  // Closing writes out buffered bytes, which the zip check below reads from disk. The checks run
  // from cheap to costly, and the first failure supplies the message.
  d.out.close();
  std::error_code ec;
  const std::int64_t got = d.request->BytesReceived();
  std::string error = d.request->Error();
  if (error.empty() && got != d.entry.size) {
    error = "got " + std::to_string(got) + " bytes, the manifest says " + std::to_string(d.entry.size);
  }
  if (error.empty() && d.hash.HexDigest() != d.entry.sha256) error = "SHA-256 does not match the manifest";
  if (error.empty()) CheckBundleZip(d.part, error);
  if (error.empty()) {
    const fs::path target = CachedPath(d.entry);
    if (files_.IsMounted(target)) files_.Unmount(target);
    fs::rename(d.part, target, ec);
    if (ec) error = "cannot store " + d.entry.file + ": " + ec.message();
  }
  if (!error.empty()) {
    fs::remove(d.part, ec);
    Fail(d.name, *d.op, error);
    return;
  }
  verified_[d.name] = d.entry.sha256;
  errors_.erase(d.name);
  d.op->progress = 1.0f;
  d.op->isDone = true;
}

void AssetBundleManager::Update() {
  FinishManifest();
  for (std::size_t i = 0; i < downloads_.size();) {
    Download& d = *downloads_[i];
    // 512 of 2048 bytes gives 0.25. The order of the arguments matters for an entry of size 0: 0 /
    // 0 is not a number, and std::min then returns its first argument, 1.0.
    d.op->progress = std::min(1.0f, static_cast<float>(static_cast<double>(d.request->BytesReceived()) /
                                                       static_cast<double>(d.entry.size)));
    if (!d.request->IsDone()) {
      ++i;
      continue;
    }
    FinishDownload(d);
    // The next download slides into this slot, so the index stays put. The reference d is invalid
    // from here on.
    downloads_.erase(downloads_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool AssetBundleManager::LoadBundle(const std::string& name, std::string& error) {
  if (IsLoaded(name)) return true;
  if (!IsDownloaded(name)) {
    error = name + " is not downloaded";
    return false;
  }
  // Find cannot return null here, because IsDownloaded is true only for a name in the current
  // manifest.
  const fs::path path = CachedPath(*manifest_->Find(name));
  if (!files_.Mount(path, error)) return false;
  // The path is remembered because a later manifest may give this name another file; unloading has
  // to unmount the one mounted here.
  loaded_[name] = path;
  return true;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& name) {
  const auto it = loaded_.find(name);
  if (it == loaded_.end()) return;
  files_.Unmount(it->second);
  loaded_.erase(it);
}

bool AssetBundleManager::IsLoaded(const std::string& name) const { return loaded_.count(name) != 0; }

}  // namespace tomira::platform::bundle
