// SceneLoader: every scene change goes through the current scene's loader.
// It shows the black now-loading panel ("LoadingCanvas/LoadPanel_black")
// and loads the next scene from its bundle; the new scene replaces this
// one, panel and all.
//
// A load that fails (bundle not downloaded, no such scene in it, unreadable
// scene file) hides the panel again, so the player stays on this screen;
// when the bundle is not downloaded, `loadFailedDialog` is shown if the
// scene has one.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/world.hpp"
#include "shell/asset_bundle_manager_utility.hpp"

namespace tomira::shell {

struct SceneBundle {
  const char* bundle;
  const char* scene;
};

inline constexpr SceneBundle kTitleScene{"abscenetitle", "title"};
inline constexpr SceneBundle kMainMenuScene{"abscenemainmenu", "MainMenu"};
inline constexpr SceneBundle kGameScene{"abscenegamemain", "GameMainScene"};
inline constexpr SceneBundle kOptionScene{"absceneoption", "option"};
inline constexpr SceneBundle kTomiraCollectionScene{"abscenetomiracollection", "tomira_collection"};
inline constexpr const char* kBonusScene = "bonus";

class SceneLoader : public platform::Component {
 public:
  platform::Ref<platform::Node> SceneLoadingUI;
  platform::Ref<platform::Node> loadFailedDialog;

  void Start() override;

  void SceneLoadTitle();
  void SceneLoadMainMenu();
  void SceneLoadGame();
  void SceneLoadOption();
  void SceneLoadTomiraCollection();
  void SceneLoadBonus();

  void VisibleNowLoading();
  void InvisibleNowLoading();

  AssetBundleManagerUtility* assetBundleManagerUtility();

  bool IsLoading() const { return IsTaskRunning(loading_); }
  // How the last load from a bundle ended (null before the first).
  const std::shared_ptr<SceneLoadResult>& LastLoad() const { return lastLoad_; }

 private:
  void Load(const SceneBundle& target);
  platform::Task LoadFromBundle(std::string bundle, std::string scene);
  platform::Task LoadFromApp(std::string scene);

  platform::TaskHandle loading_;
  std::shared_ptr<SceneLoadResult> lastLoad_;
};

}  // namespace tomira::shell
