/*
 * Reads and writes the JSON manifest. ParseManifest accepts a document only if its version is 1
 * and each entry passes the checks on name, file, size and sum; one bad entry rejects the whole.
 * ManifestToJson does no checking and writes what it is given.
 */
#include "platform/bundle/manifest.hpp"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/net/json_reader.hpp"

namespace tomira::platform::bundle {

// The pointer refers into bundles, so it is valid only while that vector is unchanged.
const BundleEntry* BundleManifest::Find(std::string_view name) const {
  for (const BundleEntry& e : bundles) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// Without separators, and without a leading dot that would admit "..", such a name joined to a
// folder stays directly inside it. 128 characters pass, 129 do not.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

namespace {

bool IsHex64(std::string_view s) {
  if (s.size() != 64) return false;
  for (const char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::optional<BundleManifest> ParseManifest(std::string_view text, std::string& error) {
  // error doubles as the failure flag inside the loop below, so text left by the caller would
  // reject a good manifest.
  error.clear();
  const std::optional<nlohmann::json> root = net::ParseJson(text, error);
  if (!root) {
    error = "manifest: " + error;
    return std::nullopt;
  }
  const std::optional<std::int32_t> version = net::Int32Member(*root, "version");
  if (!version || *version != 1) {
    error = "manifest: \"version\" must be 1";
    return std::nullopt;
  }
  const auto list = root->find("bundles");
  if (list == root->end() || !list->is_array()) {
    error = "manifest: \"bundles\" must be an array";
    return std::nullopt;
  }
  BundleManifest manifest;
  std::set<std::string> names, files;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    const std::string where = "manifest: bundle " + std::to_string(i) + ": ";
    BundleEntry e;
    const auto name = net::TextMember(item, "name");
    const auto file = net::TextMember(item, "file");
    const auto size = net::Int64Member(item, "size");
    const auto sum = net::TextMember(item, "sha256");
    if (!name || !IsPlainName(*name)) {
      error = where + "\"name\" must be a plain name";
    } else if (!file || !IsPlainName(*file)) {
      error = where + "\"file\" must be a plain file name";
    } else if (!size || *size <= 0 || *size > kMaxBundleBytes) {
      error = where + "\"size\" must be a whole number of bytes up to " + std::to_string(kMaxBundleBytes);
    } else if (!sum || !IsHex64(*sum)) {
      error = where + "\"sha256\" must be 64 lower-case hex digits";
    } else if (!names.insert(*name).second || !files.insert(*file).second || *file == kManifestFile) {
      // insert reports false for a repeat. Cached files are placed by file name, so two bundles
      // sharing one would overwrite each other, and kManifestFile is reserved for the manifest.
      error = where + "name or file given twice";
    }
    if (!error.empty()) return std::nullopt;
    manifest.bundles.push_back(BundleEntry{*name, *file, *size, *sum});
  }
  return manifest;
}

// Bundles keep their order while keys come out sorted ("bundles" before "version"), so equal
// manifests give equal text.
std::string ManifestToJson(const BundleManifest& manifest) {
  nlohmann::json root;
  root["version"] = manifest.version;
  root["bundles"] = nlohmann::json::array();
  for (const BundleEntry& e : manifest.bundles) {
    root["bundles"].push_back({{"name", e.name}, {"file", e.file}, {"size", e.size}, {"sha256", e.sha256}});
  }
  return root.dump(2) + "\n";
}

}  // namespace tomira::platform::bundle
