// The bundle builder (a build step): one zip per scene bundle, holding the
// scene file "scenes/<scene>.json" and everything the bundle's content
// folder holds, plus the manifest that names them with size and SHA-256.
//
// The scene file comes from the content folder when it has one, else from
// the scene folder of the sources, else a small placeholder scene is made,
// so every bundle exists even before its screen is built.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundle/manifest.hpp"

namespace tomira::platform::bundle {

struct BundleSource {
  std::string bundle;                   // "abscenetitle"
  std::string scene;                    // "title"
  std::filesystem::path contentFolder;  // pictures, sounds, ... (may be missing)
  std::filesystem::path sceneFolder;    // "<scene>.json" sources (may be missing)
};

// Writes <outFolder>/<bundle>.zip (only when its bytes changed, so the
// build does not redo what depends on it) and describes it.
std::optional<BundleEntry> BuildSceneBundle(const BundleSource& source, const std::filesystem::path& outFolder,
                                            std::string& error);

// Builds every bundle and writes <outFolder>/manifest.json. False at the
// first failure.
bool BuildBundles(const std::vector<BundleSource>& sources, const std::filesystem::path& outFolder,
                  std::string& error);

std::string PlaceholderScene(std::string_view scene);

// Writes `bytes` to `path` through a temporary file renamed into place,
// unless the file already holds exactly these bytes.
bool WriteFileIfChanged(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace tomira::platform::bundle
