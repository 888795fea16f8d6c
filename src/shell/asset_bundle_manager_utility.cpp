/*
 * Gives a scene coroutine-based access to the asset-bundle manager: prepare it, download bundles,
 * query errors and load a scene out of a bundle. Start launches the initialisation, which sets
 * IsInitialized when it ends, and callers are expected to wait for that flag. Download tasks
 * return no result, so the caller asks GetDownloadingError afterwards, while a scene load reports
 * through a shared SceneLoadResult. Without a bundle service the methods still return, with a
 * failure or with nothing done.
 */
#include "shell/asset_bundle_manager_utility.hpp"

#include "platform/bundle/bundle_service.hpp"
#include "platform/log/log.hpp"

namespace tomira::shell {

using namespace platform;

// Looked up anew on each call instead of being kept, so callers must test for null each time.
bundle::AssetBundleManager* AssetBundleManagerUtility::Manager() const {
  bundle::BundleService* service = bundle::BundleService::Find(GetWorld());
  return service != nullptr ? &service->Manager() : nullptr;
}

void AssetBundleManagerUtility::Start() { StartTask(InitializeManager()); }

Task AssetBundleManagerUtility::WaitForManifest() {
  bundle::AssetBundleManager* manager = Manager();
  if (manager == nullptr) co_return;
  const std::shared_ptr<const bundle::BundleOperation> op = manager->Initialize();
  Log("Initialize: request:" + op->text);
  World* world = &GetWorld();
  const double deadline = world->Clock().RealtimeSinceStartup() + kInitializeTimeout;
  // The deadline uses real time, so a slowed or paused game clock cannot stretch it: a wait begun
  // at 12 s gives up at 42 s. The lambda holds its own share of the operation.
  auto over = [op, world, deadline] { return op->isDone || world->Clock().RealtimeSinceStartup() >= deadline; };
  co_await Until(over);
  if (!op->isDone) Log("Initialize: no manifest after " + std::to_string(static_cast<int>(kInitializeTimeout)) + " s");
}

Task AssetBundleManagerUtility::InitializeManager() {
  bundle::BundleService* service = bundle::BundleService::Find(GetWorld());
  if (service == nullptr) {
    Log("Initialize: request:null (no bundle service in this program)");
  } else {
    // The address has to be in place before WaitForManifest calls Initialize.
    service->Manager().SetBaseAddress(service->BaseAddress());
    co_await WaitForManifest();
  }
  // Reached on success, on timeout and without a service, so a loop waiting for this flag ends in
  // each case.
  IsInitialized = true;
}

bool AssetBundleManagerUtility::IsAssetBundleDownloaded(const std::string& bundleName) {
  bundle::AssetBundleManager* manager = Manager();
  if (manager == nullptr) return false;
  // An error that is present but empty does not count here, and the check goes on to IsDownloaded.
  // GetDownloadingError differs: it reports even an empty one as an error.
  if (const auto error = manager->DownloadError(bundleName); error && !error->empty()) {
    Log("IsAssetBundleDownloaded: " + *error);
    return false;
  }
  const bool downloaded = manager->IsDownloaded(bundleName);
  Log(bundleName + " downloaded?: " + (downloaded ? "True" : "False"));
  return downloaded;
}

// The name is taken by value because the task can outlive the caller's string.
Task AssetBundleManagerUtility::DownloadAssetBundle(std::string bundleName) {
  bundle::AssetBundleManager* manager = Manager();
  if (manager == nullptr) co_return;
  if (!manager->HasManifest()) co_await WaitForManifest();
  const std::shared_ptr<const bundle::BundleOperation> op = manager->DownloadAssetBundle(bundleName);
  auto done = [op] { return op->isDone; };
  co_await Until(done);
}

bool AssetBundleManagerUtility::GetDownloadingError(const std::string& bundleName, std::string& error) const {
  bundle::AssetBundleManager* manager = Manager();
  if (manager == nullptr) {
    error = "no bundle service";
    return true;
  }
  const std::optional<std::string> e = manager->DownloadError(bundleName);
  // `error` is left untouched when there is nothing to report.
  if (!e) return false;
  error = *e;
  return true;
}

void AssetBundleManagerUtility::RemoveDownloadingError(const std::string& bundleName) {
  if (bundle::AssetBundleManager* manager = Manager()) manager->RemoveDownloadError(bundleName);
}

Task AssetBundleManagerUtility::LoadSceneAsync(std::string bundleName, std::string sceneName, bool isAdditive,
                                               std::shared_ptr<SceneLoadResult> result) {
  // The captured references stay valid because parameters live in the coroutine's frame as long as
  // the task does. `result` must not be null.
  const auto fail = [&result, &sceneName](std::string why) {
    Log("LoadSceneAsync: " + sceneName + ": " + why);
    result->failed = true;
    result->error = std::move(why);
    result->isDone = true;
  };
  bundle::AssetBundleManager* manager = Manager();
  if (manager == nullptr) {
    fail("no bundle service");
    co_return;
  }
  if (isAdditive) {
    fail("additive scene loads are not supported");
    co_return;
  }
  std::string error;
  if (!manager->LoadBundle(bundleName, error)) {
    fail(error);
    co_return;
  }
  co_await NextFrame();
  // A sceneName of "Foo" is looked up as scenes/Foo.json once the bundle is loaded, so a wrong
  // name gets a clear message before the world is asked to switch.
  if (!manager->Files().Exists("scenes/" + sceneName + ".json")) {
    fail(bundleName + " holds no scene " + sceneName);
    co_return;
  }
  const std::shared_ptr<SceneLoadOperation> op = GetWorld().LoadSceneAsync(sceneName);
  auto loaded = [op] { return op->isDone; };
  co_await Until(loaded);
  if (op->failed) {
    fail("the scene file could not be read");
    co_return;
  }
  result->isDone = true;
}

void AssetBundleManagerUtility::UnloadAssetBundle(const std::string& bundleName) {
  if (bundle::AssetBundleManager* manager = Manager()) manager->UnloadAssetBundle(bundleName);
}

}  // namespace tomira::shell
