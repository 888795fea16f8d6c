/*
 * Binds four shell component types to the string names that scene files use for them. A scene
 * entry such as "type": "SceneLoader" picks the type, its "fields" keys match the Field names, and
 * a button's onClick "method" matches a Method name. Scenes refer to these strings, so renaming
 * one here breaks the scenes that use it, even though the C++ still compiles.
 */
#include "shell/register_shell.hpp"

#include "shell/asset_bundle_manager_utility.hpp"
#include "shell/introduce_and_load.hpp"
#include "shell/scene_loader.hpp"
#include "shell/start_and_load.hpp"

namespace tomira::shell {

void RegisterShellComponents(platform::ComponentRegistry& r) {
  // Registered without fields. SceneLoader adds this component to its own node when the scene did
  // not place one there.
  r.Register<AssetBundleManagerUtility>("AssetBundleManagerUtility");
  // SceneLoadingUI may stay unset in a scene, because Start then looks the panel up by path.
  r.Register<SceneLoader>("SceneLoader")
      .Field("SceneLoadingUI", &SceneLoader::SceneLoadingUI)
      .Field("loadFailedDialog", &SceneLoader::loadFailedDialog)
      .Method("SceneLoadTitle", &SceneLoader::SceneLoadTitle)
      .Method("SceneLoadMainMenu", &SceneLoader::SceneLoadMainMenu)
      .Method("SceneLoadGame", &SceneLoader::SceneLoadGame)
      .Method("SceneLoadOption", &SceneLoader::SceneLoadOption)
      .Method("SceneLoadTomiraCollection", &SceneLoader::SceneLoadTomiraCollection)
      .Method("SceneLoadBonus", &SceneLoader::SceneLoadBonus)
      .Method("VisibleNowLoading", &SceneLoader::VisibleNowLoading)
      .Method("InvisibleNowLoading", &SceneLoader::InvisibleNowLoading);
  // The one method is the target of the retry button in the download-failed dialog.
  r.Register<IntroduceAndLoad>("IntroduceAndLoad")
      .Field("logo", &IntroduceAndLoad::logo)
      .Field("sceneLoader", &IntroduceAndLoad::sceneLoader)
      .Field("player", &IntroduceAndLoad::player)
      .Field("clip", &IntroduceAndLoad::clip)
      .Field("nowloading", &IntroduceAndLoad::nowloading)
      .Field("resourceDownloadCanvas", &IntroduceAndLoad::resourceDownloadCanvas)
      .Field("resourceDownloadCommonMessage", &IntroduceAndLoad::resourceDownloadCommonMessage)
      .Field("resourceDownloadProgressMessage", &IntroduceAndLoad::resourceDownloadProgressMessage)
      .Field("resourceDownloadAdviceMessage", &IntroduceAndLoad::resourceDownloadAdviceMessage)
      .Field("resourceDownloadFailedDialog", &IntroduceAndLoad::resourceDownloadFailedDialog)
      .Field("resourceDownloadFailedDialogMessage", &IntroduceAndLoad::resourceDownloadFailedDialogMessage)
      .Field("titleScreenReady", &IntroduceAndLoad::titleScreenReady)
      .Method("OnTapRetryButtonFailedDownload", &IntroduceAndLoad::OnTapRetryButtonFailedDownload);
  // Restore needs reelRoll, lotManager and zgrController; freeSpinUI may be null.
  r.Register<StartAndLoad>("StartAndLoad")
      .Field("reelRoll", &StartAndLoad::reelRoll)
      .Field("lotManager", &StartAndLoad::lotManager)
      .Field("freeSpinUI", &StartAndLoad::freeSpinUI)
      .Field("zgrController", &StartAndLoad::zgrController);
}

}  // namespace tomira::shell
