/*
 * Serves files out of mounted bundle zips through PhysicsFS. The mounted_ list records what this
 * object added to the process-wide search path; Mount and Unmount keep the two in step, and the
 * destructor takes the rest off. Read goes through Exists, so both apply the same path check.
 */
#include "platform/bundle/bundle_files.hpp"

#include <physfs.h>

#include <algorithm>

#include "platform/log/log.hpp"

namespace tomira::platform::bundle {

namespace {

// A resource bigger than this is refused rather than read into memory.
constexpr PHYSFS_sint64 kMaxResourceBytes = PHYSFS_sint64{256} << 20;

// PhysicsFS clears the code when it is fetched, so call this once, directly after the failing
// call.
std::string LastError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

}  // namespace

BundleFiles::BundleFiles() {
  if (PHYSFS_isInit() == 0) {
    ownsInit_ = PHYSFS_init(nullptr) != 0;
    if (!ownsInit_) Log("bundles: cannot start PhysicsFS: " + LastError());
  }
}

BundleFiles::~BundleFiles() {
  for (const std::string& path : mounted_) PHYSFS_unmount(path.c_str());
  // Only the object that started PhysicsFS stops it; one that found it running leaves it up for
  // its other users.
  if (ownsInit_) PHYSFS_deinit();
}

bool BundleFiles::Mount(const std::filesystem::path& zip, std::string& error) {
  const std::string path = zip.string();
  // Mounts are not counted: mounting twice adds one record, and a single Unmount undoes both.
  if (IsMounted(zip)) return true;
  if (PHYSFS_isInit() == 0) {
    error = "PhysicsFS is not running";
    return false;
  }
  // Append: read-only, the search path order is the mount order.
  if (PHYSFS_mount(path.c_str(), nullptr, 1) == 0) {
    error = "cannot mount " + zip.filename().string() + ": " + LastError();
    return false;
  }
  mounted_.push_back(path);
  return true;
}

void BundleFiles::Unmount(const std::filesystem::path& zip) {
  const auto it = std::find(mounted_.begin(), mounted_.end(), zip.string());
  if (it == mounted_.end()) return;
  PHYSFS_unmount(it->c_str());
  mounted_.erase(it);
}

bool BundleFiles::IsMounted(const std::filesystem::path& zip) const {
  return std::find(mounted_.begin(), mounted_.end(), zip.string()) != mounted_.end();
}

bool BundleFiles::Exists(std::string_view path) const {
  // With nothing mounted this returns before touching PhysicsFS, which may not be running.
  if (mounted_.empty() || !IsSafeResourcePath(path)) return false;
  const std::string p(path);
  PHYSFS_Stat stat;
  return PHYSFS_stat(p.c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::optional<Bytes> BundleFiles::Read(std::string_view path) const {
  if (!Exists(path)) return std::nullopt;
  const std::string p(path);
  PHYSFS_File* file = PHYSFS_openRead(p.c_str());
  if (file == nullptr) return std::nullopt;
  const PHYSFS_sint64 length = PHYSFS_fileLength(file);
  std::optional<Bytes> out;
  // The length is checked before allocating: -1 means unknown, and 256 << 20 is 268,435,456 bytes.
  // A short read also yields nullopt, never partial data.
  if (length >= 0 && length <= kMaxResourceBytes) {
    Bytes bytes(static_cast<std::size_t>(length));
    if (PHYSFS_readBytes(file, bytes.data(), static_cast<PHYSFS_uint64>(length)) == length) out = std::move(bytes);
  }
  if (!out) Log("bundles: cannot read " + p + " from a mounted bundle");
  PHYSFS_close(file);
  return out;
}

}  // namespace tomira::platform::bundle
