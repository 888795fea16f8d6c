// Mounted bundles: verified bundle zips mounted read-only (PhysicsFS) and
// read as resources, in front of the app's own files. PhysicsFS keeps one
// search path per process; BundleFiles owns it while it lives (start it
// once, in the program or the test).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resource/resources.hpp"

namespace tomira::platform::bundle {

class BundleFiles final : public ResourceProvider {
 public:
  BundleFiles();
  ~BundleFiles() override;
  BundleFiles(const BundleFiles&) = delete;
  BundleFiles& operator=(const BundleFiles&) = delete;

  // Read-only; false (and `error`) when the file is no archive PhysicsFS reads.
  bool Mount(const std::filesystem::path& zip, std::string& error);
  void Unmount(const std::filesystem::path& zip);
  bool IsMounted(const std::filesystem::path& zip) const;
  bool Exists(std::string_view path) const;

  // Files of every mounted bundle, the first mounted first.
  std::optional<Bytes> Read(std::string_view path) const override;

 private:
  bool ownsInit_ = false;
  std::vector<std::string> mounted_;
};

}  // namespace tomira::platform::bundle
