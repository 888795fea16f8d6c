/*
 * Tries the stall, the roulette's stop and the end panel's close control in that order and presses
 * the first that will take a press, so a caller can run it every frame without tracking the stage.
 */
#include "screen/freespin/series_player.hpp"

#include "platform/scene/world.hpp"
#include "screen/freespin/finish_free_spin.hpp"
#include "screen/freespin/free_spin_ui_controller.hpp"
#include "screen/shateki/shateki_game_manager.hpp"

namespace tomira::freespin {

namespace {
constexpr const char* kScreens = "FreeSpinIn_Canvas/FreeSpinImages";
constexpr const char* kStop = "FreeSpinIn_Canvas/FreeSpinImages/TomiraChance/Roulette/StopButton";
constexpr const char* kClose = "FreeSpinIn_Canvas/FreeSpinImages/TomiraChance/CloseButton";
}  // namespace

bool PressShownSeriesControl(platform::World& world) {
  // At the stall: past the explanations, a shot whenever one is wanted.
  if (platform::Node* n = world.TryFind("ShatekiPackManager")) {
    // A finished stall must fail this test, or it would return true here and the stop and close
    // controls would not be reached.
    if (auto* stall = n->GetComponent<ShatekiGameManager>();
        stall != nullptr && (stall->ActivatedShateki() || stall->ShatekiSequencePlay) && !stall->FinishShatekiGame()) {
      stall->TouchSkipButton();
      stall->TouchNextButton();
      stall->TouchToShoot();
      return true;
    }
  }
  platform::Node* stop = world.TryFind(kStop);
  if (stop != nullptr && stop->ActiveInHierarchy()) {
    // The component sits on the button's parent, Roulette. Outside the fast phase nothing is
    // pressed and the search goes on.
    if (auto* finish = stop->Parent()->GetComponent<FinishFreeSpin>(); finish != nullptr && finish->FastPhase()) {
      finish->StopRoulette();
      return true;
    }
  }
  platform::Node* close = world.TryFind(kClose);
  platform::Node* screens = world.TryFind(kScreens);
  // Once a close has been called, nothing more is pressed while the panel leaves.
  if (close != nullptr && close->ActiveInHierarchy() && screens != nullptr) {
    if (auto* controller = screens->GetComponent<FreeSpinUIController>();
        controller != nullptr && !controller->GetFreeSpinUICloseCall()) {
      controller->TomiraChanceBGHide();
      return true;
    }
  }
  return false;
}

}  // namespace tomira::freespin
