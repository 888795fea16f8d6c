/*
 * Runs the prize shots won with the free spins, in one of two ways. With a shooting stall and a
 * lottery manager in the scene, the stall runs the game and the task waits for it to finish.
 * Otherwise DrawPrizeShots draws the shots on a timer and reports them as text. Both ways end by
 * setting ShowFinished, which Show clears.
 */
#include "screen/freespin/bonus_pay_roulette.hpp"

#include <algorithm>

#include "outcome/lottery_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/shateki/shateki_game_manager.hpp"
#include "screen/sound_manager.hpp"

namespace tomira::freespin {

using Seq = SaveManager::GAME_SAVE_SEQUENCE;

void BonusPayRoulette::Start() { FindParts(); }

void BonusPayRoulette::FindParts() {
  if (found_) return;
  // Set before the lookups, so they happen once, whether Start or Show comes first, and a stall
  // that appears later is not picked up.
  found_ = true;
  platform::World& world = GetWorld();
  platform::Node* lottery = world.Find("System/LotteryManager");
  lotmanager_ = lottery != nullptr ? lottery->GetComponent<LotteryManagerComponent>() : nullptr;
  platform::Node* sound = world.Find("System/SoundManager");
  soundManager_ = sound != nullptr ? sound->GetComponent<SoundManager>() : nullptr;
  if (lotmanager_.Peek() == nullptr) platform::Log("BonusPayRoulette: no lottery manager; no prize can be drawn");
  platform::Node* stall = world.TryFind(kStallPath);
  stall_ = stall != nullptr ? stall->GetComponent<ShatekiGameManager>() : nullptr;
  if (stall_.Peek() == nullptr) {
    platform::Log("BonusPayRoulette: no shooting stall on \"ShatekiPackManager\"; the shots are drawn without it");
  }
  if (platform::Text* text = fallbackText) text->GetNode().SetActive(false);
}

void BonusPayRoulette::Show() {
  FindParts();
  ShowFinished = false;
  StopTask(run_);
  run_ = StartTask(Run());
}

// The stall knows when its own game is active; activated_ is set around the timed draw, for a
// scene without a stall.
bool BonusPayRoulette::isShowActivated() const {
  if (ShatekiGameManager* stall = stall_.Peek()) return stall->ActivatedShateki();
  return activated_;
}

platform::Task BonusPayRoulette::Run() {
  ShatekiGameManager* stall = stall_;
  LotteryManagerComponent* lottery = lotmanager_;
  if (stall != nullptr && lottery != nullptr) {
    stall->StartShatekiGame(*lottery);
    // The player shoots at their own pace; a stall that goes away ends it.
    const platform::Ref<ShatekiGameManager> ref = stall_;
    // The lambda holds the Ref and peeks at it on each check instead of keeping the raw pointer,
    // because the stall may be destroyed during the wait.
    const auto over = [ref] {
      ShatekiGameManager* s = ref.Peek();
      return s == nullptr || s->FinishShatekiGame();
    };
    co_await platform::Until(over);
  } else {
    activated_ = true;
    // With no lottery manager this returns at once, so ShowFinished is still set and a caller
    // isn't left waiting.
    co_await DrawPrizeShots(lottery, soundManager_, fallbackText, fallbackPanel);
    activated_ = false;
  }
  ShowFinished = true;
  run_ = {};
}

namespace {

// The caller must pass a non-null lottery. Returns without waiting a frame when saving works.
platform::Task WaitWhileSavingFails(LotteryManagerComponent* lottery) {
  while (lottery->Manager().SavingFails()) co_await platform::NextFrame();
}

}  // namespace

// Each shot's draw, its game sequence and the shots made are written in one
// frame, so a restart goes on at the next shot.
platform::Task DrawPrizeShots(LotteryManagerComponent* lottery, SoundManager* sound, platform::Text* text,
                              platform::Node* panel) {
  if (lottery == nullptr) co_return;
  SaveManager& save = lottery->Save();
  // The clamp bounds the loop whatever the save holds: a negative count draws nothing and 25 is
  // treated as 10.
  const int selections = std::clamp(save.LoadShatekiGameDefNum(), 0, 10);
  // A saved count of shots made beyond the selections ends the game at once.
  int made = std::clamp(save.LoadShatekiGameRemainNum(), 0, selections);
  if (text != nullptr) text->GetNode().SetActive(true);
  if (panel != nullptr) panel->SetActive(true);
  while (made < selections) {
    int slot = lottery->Manager().LotBonusPay(made);
    // A negative slot means nothing was drawn, so the same shot is tried again. The extra
    // NextFrame keeps this loop from spinning within one frame when saving works but the draw
    // still fails.
    while (slot < 0) {
      co_await WaitWhileSavingFails(lottery);
      co_await platform::NextFrame();
      slot = lottery->Manager().LotBonusPay(made);
    }
    ++made;
    // The value saved as RemainNum is the number of shots made, not those left. With 3 selections,
    // the first shot saves SEQUENCE_4 and 1, so a restart draws index 1 next; the third saves
    // SEQUENCE_5 and 0. Don't put a wait between the draw and these saves, or a restart could fall
    // between them.
    if (made < selections) {
      save.SaveGameSequence(Seq::SEQUENCE_4);
      save.SaveShatekiGameRemainNum(made);
    } else {
      save.SaveGameSequence(Seq::SEQUENCE_5);
      save.SaveShatekiGameRemainNum(0);
    }
    if (sound != nullptr) sound->PlayGameSound(AUDIO_CLIPS::SHATEKI_SHOT, false);
    const int prize = CommonConstant::freeSpinBonusTable[static_cast<std::size_t>(slot)];
    const bool english = save.LoadLanguageType() == 1;
    const std::string line = (english ? "MIKOSHI PRIZE +" : "みこしプライズ +") + std::to_string(prize) + " (" +
                             std::to_string(made) + "/" + std::to_string(selections) + ")";
    platform::Log("BonusPayRoulette: shot " + std::to_string(made) + "/" + std::to_string(selections) + " +" +
                  std::to_string(prize));
    if (text != nullptr) text->text = line;
    // The wait comes after the saves, so stopping the task here doesn't lose the shot.
    co_await platform::Seconds(BonusPayRoulette::kShotSeconds);
  }
  if (text != nullptr) text->GetNode().SetActive(false);
  if (panel != nullptr) panel->SetActive(false);
}

}  // namespace tomira::freespin
