/*
 * Binds five free-spin component classes to text names in the component registry. Register opens
 * an entry under a component name, and the chained Field and Method calls add pairs of a name and
 * a member pointer to that entry. The names are plain strings that the compiler does not tie to
 * the members, so renaming a member leaves its name as it was, and editing a string changes what
 * text lookups must ask for.
 */
#include "screen/freespin/register_freespin.hpp"

#include "platform/scene/registry.hpp"
#include "platform/sound/audio_source.hpp"
#include "screen/freespin/add_free_spin_game_count.hpp"
#include "screen/freespin/bonus_pay_roulette.hpp"
#include "screen/freespin/finish_free_spin.hpp"
#include "screen/freespin/free_spin_ui.hpp"
#include "screen/freespin/free_spin_ui_controller.hpp"
#include "screen/pay_count.hpp"

namespace tomira::freespin {

void RegisterFreeSpinComponents(platform::ComponentRegistry& r) {
  // Show and TomiraChanceBGShow are not given names, so opening a panel is left to C++ code, while
  // both closing calls and the skip can be reached by name.
  r.Register<FreeSpinUIController>("FreeSpinUIController")
      .Field("StartFreeSpinObj", &FreeSpinUIController::StartFreeSpinObj)
      .Field("TomiraChanceObj", &FreeSpinUIController::TomiraChanceObj)
      .Field("voicePlayer", &FreeSpinUIController::voicePlayer)
      .Field("voice", &FreeSpinUIController::voice)
      .Field("SkipButtonObj", &FreeSpinUIController::SkipButtonObj)
      .Field("HideButton", &FreeSpinUIController::HideButton)
      .Field("TomiraHideButton", &FreeSpinUIController::TomiraHideButton)
      .Field("addFreeSpinGameCount", &FreeSpinUIController::addFreeSpinGameCount)
      .Field("finishFreeSpin", &FreeSpinUIController::finishFreeSpin)
      .Field("resultWaku", &FreeSpinUIController::resultWaku)
      .Field("ScreenHead", &FreeSpinUIController::ScreenHead)
      .Method("Hide", &FreeSpinUIController::Hide)
      .Method("TomiraChanceBGHide", &FreeSpinUIController::TomiraChanceBGHide)
      .Method("SkipAddFreespin", &FreeSpinUIController::SkipAddFreespin);
  // SkipAddFreespin is also a method name on FreeSpinUIController; the component name keeps the
  // two apart. The odd capitals in wakuNumImageOBj are part of the key.
  r.Register<AddFreeSpinGameCount>("AddFreeSpinGameCount")
      .Field("firstAwardSprite", &AddFreeSpinGameCount::firstAwardSprite)
      .Field("retriggerSprite", &AddFreeSpinGameCount::retriggerSprite)
      .Field("ParticleObj", &AddFreeSpinGameCount::ParticleObj)
      .Field("RainbowEffectObj", &AddFreeSpinGameCount::RainbowEffectObj)
      .Field("mikoshiBonusTable", &AddFreeSpinGameCount::mikoshiBonusTable)
      .Field("wakuNumImageOBj", &AddFreeSpinGameCount::wakuNumImageOBj)
      .Field("addCountTextObj", &AddFreeSpinGameCount::addCountTextObj)
      .Field("bonusPayLotCountTextObj", &AddFreeSpinGameCount::bonusPayLotCountTextObj)
      .Field("freeSpinAdd", &AddFreeSpinGameCount::freeSpinAdd)
      .Field("bonusLotCount", &AddFreeSpinGameCount::bonusLotCount)
      .Method("SkipAddFreespin", &AddFreeSpinGameCount::SkipAddFreespin);
  // Fields only: no method of the selection can be called by name.
  r.Register<BonusPayRoulette>("BonusPayRoulette")
      .Field("fallbackText", &BonusPayRoulette::fallbackText)
      .Field("fallbackPanel", &BonusPayRoulette::fallbackPanel);
  // The key here is tomiraChanceObj with a small t, while the controller's is TomiraChanceObj.
  // StopRoulette is also what PressShownSeriesControl calls, so both routes run the same method.
  r.Register<FinishFreeSpin>("FinishFreeSpin")
      .Field("tomiraChanceObj", &FinishFreeSpin::tomiraChanceObj)
      .Field("totalScoreObjBase", &FinishFreeSpin::totalScoreObjBase)
      .Field("totalScoreText", &FinishFreeSpin::totalScoreText)
      .Field("chanceGameResultText", &FinishFreeSpin::chanceGameResultText)
      .Field("voicePlayer", &FinishFreeSpin::voicePlayer)
      .Field("voice", &FinishFreeSpin::voice)
      .Field("RouletteStopButton", &FinishFreeSpin::RouletteStopButton)
      .Field("shareButton", &FinishFreeSpin::shareButton)
      .Field("loopParticle", &FinishFreeSpin::loopParticle)
      .Field("ketteiEffect", &FinishFreeSpin::ketteiEffect)
      .Field("tomiraChanceResultEffect", &FinishFreeSpin::tomiraChanceResultEffect)
      .Field("bg", &FinishFreeSpin::bg)
      .Method("StopRoulette", &FinishFreeSpin::StopRoulette);
  r.Register<FreeSpinUI>("FreeSpinUI")
      .Field("freeSpinBonusWinTextBase", &FreeSpinUI::freeSpinBonusWinTextBase)
      .Field("bonusPay", &FreeSpinUI::bonusPay);
}

}  // namespace tomira::freespin
