/*
 * Changes scenes behind a now-loading panel. The public SceneLoad methods start one background
 * task, from a bundle through Load or from the program's own scenes for the bonus scene, and
 * loading_ turns away a second request while that task runs. Success needs no cleanup here, since
 * the new scene replaces this one; a failure has to hide the panel again.
 */
#include "shell/scene_loader.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"

namespace tomira::shell {

using namespace platform;

// Also hides a panel that the scene file left active.
void SceneLoader::Start() {
  if (SceneLoadingUI == nullptr) SceneLoadingUI = GetWorld().Find("LoadingCanvas/LoadPanel_black");
  InvisibleNowLoading();
}

void SceneLoader::VisibleNowLoading() {
  if (SceneLoadingUI != nullptr) SceneLoadingUI->SetActive(true);
}

void SceneLoader::InvisibleNowLoading() {
  if (SceneLoadingUI != nullptr) SceneLoadingUI->SetActive(false);
}

AssetBundleManagerUtility* SceneLoader::assetBundleManagerUtility() {
  if (auto* existing = GetNode().GetComponent<AssetBundleManagerUtility>()) return existing;
  return &GetNode().AddComponent<AssetBundleManagerUtility>();
}

// The time scale is reset before Load checks for a running load, so it changes even when the
// request is ignored.
void SceneLoader::SceneLoadTitle() {
  GetWorld().Clock().SetTimeScale(1.0f);
  Load(kTitleScene);
}

void SceneLoader::SceneLoadMainMenu() {
  GetWorld().Clock().SetTimeScale(1.0f);
  Load(kMainMenuScene);
}

void SceneLoader::SceneLoadGame() { Load(kGameScene); }
void SceneLoader::SceneLoadOption() { Load(kOptionScene); }
void SceneLoader::SceneLoadTomiraCollection() { Load(kTomiraCollectionScene); }

void SceneLoader::SceneLoadBonus() {
  if (IsLoading()) return;
  VisibleNowLoading();
  loading_ = StartTask(LoadFromApp(kBonusScene));
}

void SceneLoader::Load(const SceneBundle& target) {
  if (IsLoading()) return;  // one scene change at a time
  VisibleNowLoading();
  loading_ = StartTask(LoadFromBundle(target.bundle, target.scene));
}

// The names are taken by value so that they live in the coroutine across the co_await.
Task SceneLoader::LoadFromBundle(std::string bundle, std::string scene) {
  AssetBundleManagerUtility* utility = assetBundleManagerUtility();
  const bool downloaded = utility->IsAssetBundleDownloaded(bundle);
  Log(std::string("Is AssetBundle Downloaded?: ") + (downloaded ? "True" : "False"));
  // A new result for each load, so a pointer kept from LastLoad() still describes the earlier one.
  lastLoad_ = std::make_shared<SceneLoadResult>();
  if (!downloaded) {
    lastLoad_->failed = true;
    lastLoad_->error = bundle + " is not downloaded";
    lastLoad_->isDone = true;
  } else {
    co_await utility->LoadSceneAsync(bundle, scene, false, lastLoad_);
  }
  if (lastLoad_->failed) {
    Log("SceneLoader: staying on " + GetWorld().SceneName() + ": " + lastLoad_->error);
    InvisibleNowLoading();
    if (!downloaded && loadFailedDialog != nullptr) loadFailedDialog->SetActive(true);
  }
}

// With activation held back, the wait ends at 0.9 progress; isDone also ends it for a load that
// stops sooner, say at 0.3. The panel then stays for at least one more second before activation is
// allowed.
Task SceneLoader::LoadFromApp(std::string scene) {
  const std::shared_ptr<SceneLoadOperation> op = GetWorld().LoadSceneAsync(scene);
  op->allowSceneActivation = false;
  auto ready = [op] { return op->progress >= 0.9f || op->isDone; };
  co_await Until(ready);
  co_await Seconds(1.0);
  op->allowSceneActivation = true;
  auto loaded = [op] { return op->isDone; };
  co_await Until(loaded);
  if (op->failed) {
    Log("SceneLoader: staying on " + GetWorld().SceneName() + ": " + scene + " could not be loaded");
    InvisibleNowLoading();
  }
}

}  // namespace tomira::shell
