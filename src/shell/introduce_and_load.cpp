/*
 * Runs the boot sequence as a chain of tasks: voice, logo fades, bundle downloads, then the switch
 * to the first scene. Start launches LogoTask, which awaits VoiceTask and ends in WaitAndLoad.
 * That task starts DownloadResources and then waits for completedDownloadBundles, not merely for
 * the download task to end. A failed run leaves the flag false, so the boot stays parked until the
 * retry button starts a run that succeeds.
 */
#include "shell/introduce_and_load.hpp"

#include "platform/bundle/bundle_service.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/services/platform_services.hpp"
#include "save/save_manager.hpp"
#include "shell/boot_sentences.hpp"

namespace tomira::shell {

using namespace platform;

void IntroduceAndLoad::Start() {
  GetWorld().Clock().SetTargetFrameRate(60);
  if (resourceDownloadCanvas != nullptr) resourceDownloadCanvas->SetActive(false);
  if (resourceDownloadFailedDialog != nullptr) resourceDownloadFailedDialog->SetActive(false);
  logoAnimationPlay = true;
  playNow = true;
  StartTask(LogoTask());
}

Task IntroduceAndLoad::VoiceTask() {
  co_await Seconds(1.0);
  if (player != nullptr) {
    for (const std::string& voice : clip) {
      player->PlayClip(voice);
      AudioSource* source = player;
      // The voices play one after another: each must finish before the next PlayClip on the same
      // source.
      auto playing = [source] { return source->IsPlaying(); };
      co_await While(playing);
    }
  }
  playNow = false;
}

Task IntroduceAndLoad::LogoTask() {
  co_await VoiceTask();
  for (const Ref<Image>& logoRef : logo) {
    if (logoRef == nullptr) continue;
    double elapsed = 0.0;
    double progress = 0.0;
    for (;;) {
      Image* image = logoRef;  // read each frame: the logo may be gone
      if (image == nullptr) break;
      // Alpha is set before progress advances, so a logo shows fully opaque for its first frame.
      // After 0.5 s of the 2 s fade it stands at 0.75.
      image->SetAlpha(static_cast<float>(1.0 - progress));
      elapsed += GetWorld().Clock().DeltaTime();
      progress = elapsed / kLogoFadeSeconds;
      for (const input::Pointer& p : GetWorld().Input().Pointers()) {
        // Only a new press counts; a finger already held down does not skip the logo.
        if (p.phase == input::PointerPhase::Began) {
          elapsed = kLogoFadeSeconds;
          progress = 1.0;
        }
      }
      if (progress >= 1.0) break;
      co_await NextFrame();
    }
    if (Image* image = logoRef) image->SetAlpha(0.0f);
    co_await NextFrame();  // the tap that ended this logo must not end the next
  }
  logoAnimationPlay = false;
  co_await WaitAndLoad();
}

Task IntroduceAndLoad::WaitAndLoad() {
  auto showing = [this] { return playNow || logoAnimationPlay; };
  co_await While(showing);
  if (nowloading != nullptr) nowloading->SetActive(true);
  // The handle is kept so the retry button can tell whether a download is still running.
  download_ = StartTask(DownloadResources());
  co_await download_;
  auto completed = [this] { return completedDownloadBundles; };
  // After a failed first run this wait lasts through any number of retries.
  co_await Until(completed);
  if (sceneLoader == nullptr) {
    Log("IntroduceAndLoad: no scene loader configured; staying on the boot scene");
    co_return;
  }
  if (titleScreenReady) {
    sceneLoader->SceneLoadTitle();
  } else {
    sceneLoader->SceneLoadGame();
  }
}

int IntroduceAndLoad::Language() const { return SaveManager(GetWorld().Settings()).LoadLanguageType(); }

void IntroduceAndLoad::SetText(Text* text, std::string_view value) {
  if (text != nullptr) text->text = std::string(value);
}

void IntroduceAndLoad::ShowFailure() {
  SetText(resourceDownloadFailedDialogMessage,
          BootText(BootSentence::RESOURCE_DOWNLOAD_CONNECTION_ERROR_DIALOG, Language()));
  if (resourceDownloadFailedDialog != nullptr) resourceDownloadFailedDialog->SetActive(true);
}

Task IntroduceAndLoad::DownloadResources() {
  const int language = Language();
  SetText(resourceDownloadCommonMessage, BootText(BootSentence::RESOURCE_DOWNLOAD_CANVAS_VERIFICATION, language));
  SetText(resourceDownloadAdviceMessage, BootText(BootSentence::RESOURCE_DOWNLOAD_CANVAS_ADVICE, language));
  if (resourceDownloadCanvas != nullptr) resourceDownloadCanvas->SetActive(true);

  // Bundles beside the program or already verified in the cache need no
  // network, so only a download that must go out asks for one.
  const bundle::BundleService* service = bundle::BundleService::Find(GetWorld());
  const std::vector<std::string> required(RequiredBundles.begin(), RequiredBundles.end());
  // A missing service counts as needing the network.
  const bool needsNetwork = service == nullptr || service->Manager().NeedsNetwork(required);
  if (needsNetwork && GetWorld().Services().Reachability() == NetworkReachability::None) {
    Log("IntroduceAndLoad: the network is not reachable");
    ShowFailure();
    co_return;
  }

  if (sceneLoader == nullptr) {
    Log("IntroduceAndLoad: no scene loader configured");
    ShowFailure();
    co_return;
  }
  AssetBundleManagerUtility* utility = sceneLoader->assetBundleManagerUtility();
  // The utility sets this flag even when its manifest wait times out, so the loop ends and the
  // error surfaces in the downloads below.
  auto initialized = [utility] { return utility->IsInitialized; };
  while (!initialized()) co_await Seconds(0.5);

  const int count = static_cast<int>(RequiredBundles.size());
  for (int i = 0; i < count; ++i) {
    const std::string name = RequiredBundles[static_cast<std::size_t>(i)];
    // The counter shows finished bundles: "0/5" while the first one loads, "1/5" once it is done.
    SetText(resourceDownloadProgressMessage, std::to_string(i) + "/" + std::to_string(count));
    co_await utility->DownloadAssetBundle(name);
    std::string error;
    if (utility->GetDownloadingError(name, error)) {
      Log("IntroduceAndLoad: " + name + ": " + error);
      // Cleared so that a retry is not failed by the error left from this run.
      utility->RemoveDownloadingError(name);
      ShowFailure();
      co_return;
    }
    SetText(resourceDownloadProgressMessage, std::to_string(i + 1) + "/" + std::to_string(count));
  }
  SetText(resourceDownloadCommonMessage, BootText(BootSentence::RESOURCE_DOWNLOAD_CANVAS_COMPLETE, language));
  // Keeps the completion message on screen for half a second before the canvas closes.
  co_await Seconds(0.5);
  if (resourceDownloadCanvas != nullptr) resourceDownloadCanvas->SetActive(false);
  // Set last, because it releases WaitAndLoad, which then leaves this scene.
  completedDownloadBundles = true;
}

void IntroduceAndLoad::OnTapRetryButtonFailedDownload() {
  if (resourceDownloadFailedDialog != nullptr) resourceDownloadFailedDialog->SetActive(false);
  if (IsTaskRunning(download_)) return;  // a second tap while one runs starts nothing more
  // A retry goes through the whole list again from the first bundle. WaitAndLoad does not await
  // this new task; it sees the result through completedDownloadBundles.
  download_ = StartTask(DownloadResources());
}

}  // namespace tomira::shell
