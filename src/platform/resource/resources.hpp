// Where the engine reads its files from: a resource provider maps a
// resource path ("pictures/logo.png", "scenes/title.json") to bytes. The
// app provides one over its data folder; asset bundles provide another;
// tests use MemoryResources. Paths are relative, '/'-separated, and never
// contain "..".
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tomira::platform {

using Bytes = std::vector<std::uint8_t>;

class ResourceProvider {
 public:
  virtual ~ResourceProvider() = default;
  // The file's bytes, or nothing when it is absent or unreadable.
  virtual std::optional<Bytes> Read(std::string_view path) const = 0;
  // Paths of the files directly inside `folder` ("" for the top), sorted;
  // empty when the folder is absent or the provider cannot list.
  virtual std::vector<std::string> List(std::string_view folder) const;
};

// True for a relative path without "..", "." or empty segments, backslashes
// or a drive letter.
bool IsSafeResourcePath(std::string_view path);

// Files under a folder on disk.
class DirectoryResources final : public ResourceProvider {
 public:
  explicit DirectoryResources(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<Bytes> Read(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder) const override;

 private:
  std::filesystem::path root_;
};

// Files held in memory (tests, generated content).
class MemoryResources final : public ResourceProvider {
 public:
  void Put(std::string path, Bytes bytes) { files_[std::move(path)] = std::move(bytes); }
  void PutText(std::string path, std::string_view text) { files_[std::move(path)] = Bytes(text.begin(), text.end()); }
  std::optional<Bytes> Read(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder) const override;

 private:
  std::map<std::string, Bytes, std::less<>> files_;
};

// Tries each provider in turn (for example bundles first, then the app).
class LayeredResources final : public ResourceProvider {
 public:
  void Add(const ResourceProvider* provider) { layers_.push_back(provider); }
  std::optional<Bytes> Read(std::string_view path) const override;
  // The union of every layer's listing.
  std::vector<std::string> List(std::string_view folder) const override;

 private:
  std::vector<const ResourceProvider*> layers_;
};

}  // namespace tomira::platform
