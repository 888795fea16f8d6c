/*
 * Reads whole resources from a folder, from memory or from a list of other providers. Each reports
 * a missing file as nothing, which is what lets the layered one move on to its next provider; the
 * first that answers wins.
 */
#include "platform/resource/resources.hpp"

#include <fstream>
#include <iterator>

namespace tomira::platform {

bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  // The <= allows a pass at the very end, so "a/" yields an empty last segment and is refused. For
  // "a/b" start goes 0, 2, 4 and the loop ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<Bytes> DirectoryResources::Read(std::string_view path) const {
  // This must come before the join: an absolute path on the right of / would replace root_
  // altogether.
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
