// IntroduceAndLoad: the boot scene. A greeting voice after one second, then
// the logos fade out one after another (2 s each, a tap ends one), then the
// five scene bundles are fetched with an "i/5" counter, and the game goes
// on to its first screen.
//
// Failures: no network (when the bundles need it) or a failed bundle shows
// the failure dialog; its button (OnTapRetryButtonFailedDownload) runs all
// the downloads again, and the waiting boot goes on once they succeed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/ui/graphic.hpp"
#include "shell/scene_loader.hpp"

namespace tomira::shell {

class IntroduceAndLoad : public platform::Component {
 public:
  static constexpr std::array<const char*, 5> RequiredBundles = {
      "absceneoption", "abscenegamemain", "abscenetitle", "abscenetomiracollection", "abscenemainmenu"};
  static constexpr double kLogoFadeSeconds = 2.0;

  std::vector<platform::Ref<platform::Image>> logo;
  platform::Ref<SceneLoader> sceneLoader;
  platform::Ref<platform::AudioSource> player;
  std::vector<std::string> clip;
  platform::Ref<platform::Node> nowloading;
  platform::Ref<platform::Node> resourceDownloadCanvas;
  platform::Ref<platform::Text> resourceDownloadCommonMessage;
  platform::Ref<platform::Text> resourceDownloadProgressMessage;
  platform::Ref<platform::Text> resourceDownloadAdviceMessage;
  platform::Ref<platform::Node> resourceDownloadFailedDialog;
  platform::Ref<platform::Text> resourceDownloadFailedDialogMessage;
  // Until the title screen exists the boot goes straight to the slot screen.
  bool titleScreenReady = false;

  bool completedDownloadBundles = false;
  bool logoAnimationPlay = false;
  bool playNow = false;

  void Start() override;
  void OnTapRetryButtonFailedDownload();

 private:
  platform::Task LogoTask();
  platform::Task VoiceTask();
  platform::Task WaitAndLoad();
  platform::Task DownloadResources();
  void ShowFailure();
  int Language() const;
  static void SetText(platform::Text* text, std::string_view value);

  platform::TaskHandle download_;
};

}  // namespace tomira::shell
