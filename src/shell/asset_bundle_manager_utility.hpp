// AssetBundleManagerUtility: the scene's handle on the asset-bundle
// manager (found through the world's BundleService). It starts the
// manager's initialisation when it starts; a manifest that fails, or takes
// longer than kInitializeTimeout, still counts as initialised, so the
// downloads that follow fail with an error the boot can show.
#pragma once

#include <memory>
#include <string>

#include "platform/bundle/asset_bundle_manager.hpp"
#include "platform/scene/world.hpp"

namespace tomira::shell {

// How a scene load from a bundle ended (shared with the task doing it).
struct SceneLoadResult {
  bool isDone = false;
  bool failed = false;
  std::string error;
};

class AssetBundleManagerUtility : public platform::Component {
 public:
  static constexpr double kInitializeTimeout = 30.0;  // seconds of real time

  bool IsInitialized = false;

  void Start() override;

  bool IsAssetBundleDownloaded(const std::string& bundleName);
  // Ends when the download has ended, well or not. Without a manifest it
  // asks for one first (bounded by kInitializeTimeout).
  platform::Task DownloadAssetBundle(std::string bundleName);
  bool GetDownloadingError(const std::string& bundleName, std::string& error) const;
  void RemoveDownloadingError(const std::string& bundleName);
  // Mounts the bundle, checks that it holds the scene and replaces the
  // current scene with it over the next frames. `result` says how it ended
  // when the scene could not be loaded (on success this scene ends).
  platform::Task LoadSceneAsync(std::string bundleName, std::string sceneName, bool isAdditive,
                                std::shared_ptr<SceneLoadResult> result);
  void UnloadAssetBundle(const std::string& bundleName);

 private:
  platform::bundle::AssetBundleManager* Manager() const;
  platform::Task InitializeManager();
  platform::Task WaitForManifest();
};

}  // namespace tomira::shell
