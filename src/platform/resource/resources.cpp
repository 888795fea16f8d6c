/*
 * Serves file bytes and folder listings from a disk folder, an in-memory map or a stack of other
 * providers. The disk provider checks a path against the path rule before joining it to its root,
 * while the in-memory one only compares it with its keys. The stack asks its layers in the order
 * they were added: the first one holding a path supplies the bytes, but listings from all of them
 * are merged. An absent file gives nullopt and an absent folder an empty list.
 */
#include "platform/resource/resources.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace tomira::platform {

bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  // The `<=` gives a trailing slash its own pass: for "a/" the second pass starts at 2, the path's
  // size, finds an empty segment and refuses the path. For "a/b" start goes 0, 2, 4 and the loop
  // ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::string> ResourceProvider::List(std::string_view) const { return {}; }

namespace {

// "a/b" for folder "a" and name "b"; just the name at the top.
std::string Join(std::string_view folder, std::string_view name) {
  return folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
}

}  // namespace

std::vector<std::string> DirectoryResources::List(std::string_view folder) const {
  std::vector<std::string> out;
  if (!folder.empty() && !IsSafeResourcePath(folder)) return out;
  std::error_code ec;
  const std::filesystem::path dir = folder.empty() ? root_ : root_ / std::filesystem::path(std::string(folder));
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) out.push_back(Join(folder, it->path().filename().string()));
  }
  // Directory iteration has no defined order, so the sort is what keeps the listing order promised
  // to callers.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> MemoryResources::List(std::string_view folder) const {
  std::vector<std::string> out;
  const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
  // Keys sharing a prefix are neighbours in the sorted map, so the walk can stop at the first key
  // without it, and the result is already sorted.
  for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.starts_with(prefix); ++it) {
    if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(it->first);
  }
  return out;
}

std::vector<std::string> LayeredResources::List(std::string_view folder) const {
  std::set<std::string> all;
  for (const ResourceProvider* layer : layers_) {
    // The set drops a path that several layers hold and keeps the union sorted.
    for (std::string& path : layer->List(folder)) all.insert(std::move(path));
  }
  return {all.begin(), all.end()};
}

std::optional<Bytes> DirectoryResources::Read(std::string_view path) const {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  std::ifstream in(root_ / std::filesystem::path(std::string(path)), std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<Bytes> MemoryResources::Read(std::string_view path) const {
  const auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::optional<Bytes> LayeredResources::Read(std::string_view path) const {
  for (const ResourceProvider* layer : layers_) {
    if (auto bytes = layer->Read(path)) return bytes;
  }
  return std::nullopt;
}

}  // namespace tomira::platform
