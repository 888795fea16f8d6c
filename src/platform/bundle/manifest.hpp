// The bundle manifest: which scene bundles a store holds, as
// "manifest.json" beside them:
//
//   {"version": 1,
//    "bundles": [{"name": "abscenetitle", "file": "abscenetitle.zip",
//                 "size": 123456, "sha256": "<64 hex digits>"}, ...]}
//
// A manifest comes from outside, so reading it checks everything a
// download relies on: names and files are plain names (a file can only
// land inside the cache folder), sizes are bounded, sums are well formed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tomira::platform::bundle {

inline constexpr std::int64_t kMaxBundleBytes = std::int64_t{1} << 30;
inline constexpr const char* kManifestFile = "manifest.json";

struct BundleEntry {
  std::string name;
  std::string file;
  std::int64_t size = 0;
  std::string sha256;
  friend bool operator==(const BundleEntry&, const BundleEntry&) = default;
};

struct BundleManifest {
  int version = 1;
  std::vector<BundleEntry> bundles;
  const BundleEntry* Find(std::string_view name) const;
  friend bool operator==(const BundleManifest&, const BundleManifest&) = default;
};

std::optional<BundleManifest> ParseManifest(std::string_view text, std::string& error);
std::string ManifestToJson(const BundleManifest& manifest);

// A name of letters, digits, '_', '-' and '.', not starting with '.'.
bool IsPlainName(std::string_view name);

}  // namespace tomira::platform::bundle
