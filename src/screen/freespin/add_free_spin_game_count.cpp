/*
 * Plays the award display as one timed task of about 8 seconds: effects, then the button table
 * with its headline, then the two numbers. Show resets the parts and starts the task, and Hide
 * stops it and puts the parts away. ShowFinished is the state a caller polls; it is false from
 * Show until the task ends, or until Skip or Hide cuts it short.
 */
#include "screen/freespin/add_free_spin_game_count.hpp"

#include <cstdio>

#include "outcome/lottery_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/pay_count.hpp"
#include "screen/sound_manager.hpp"

namespace tomira::freespin {

std::string AddFreeSpinGameCount::MaskName(int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "button/M_button_%02d/M_button_%02d_blk", n, n);
  return buf;
}

// The folder number is padded to two digits but the frame's own number is not: 3 gives
// "button/M_button_03/ef_Waku_white_3".
std::string AddFreeSpinGameCount::WakuName(int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "button/M_button_%02d/ef_Waku_white_%d", n, n);
  return buf;
}

void AddFreeSpinGameCount::Start() {
  FindParts();
  // Hidden until shown, unless a Show came before this Start.
  if (ShowFinished) GetNode().SetActive(false);
}

void AddFreeSpinGameCount::FindParts() {
  if (found_) return;
  // Set before the lookups, so a part that is missing now is not searched for again later.
  found_ = true;
  platform::World& world = GetWorld();
  platform::Node* sound = world.Find("System/SoundManager");
  soundManager_ = sound != nullptr ? sound->GetComponent<SoundManager>() : nullptr;
  platform::Node* lottery = world.Find("System/LotteryManager");
  lotmanager_ = lottery != nullptr ? lottery->GetComponent<LotteryManagerComponent>() : nullptr;
  if (lotmanager_.Peek() == nullptr) platform::Log("AddFreeSpinGameCount: no lottery manager; the award reads nothing");
  platform::Node* table = mikoshiBonusTable;
  // Index i stands for button i + 1. The covers and frames are hidden here, and the table's
  // animator is held at speed 0 until the task sets it going.
  for (int i = 0; i < BONUS_SELECT_MAX; ++i) {
    const auto at = static_cast<std::size_t>(i);
    mikoshiBonusMask_[at] = table != nullptr ? table->Find(MaskName(i + 1)) : nullptr;
    mikoshiBonusWaku_[at] = table != nullptr ? table->Find(WakuName(i + 1)) : nullptr;
    if (mikoshiBonusMask_[at].Peek() == nullptr || mikoshiBonusWaku_[at].Peek() == nullptr) {
      platform::Log("AddFreeSpinGameCount: button " + std::to_string(i + 1) + " lacks its cover or frame");
    }
    SetShown(mikoshiBonusMask_[at], false);
    SetShown(mikoshiBonusWaku_[at], false);
  }
  TableSpeed(0.0f);
}

void AddFreeSpinGameCount::TableSpeed(float speed) {
  platform::Node* table = mikoshiBonusTable;
  if (table == nullptr) return;
  if (auto* animator = table->GetComponent<platform::Animator>()) animator->speed = speed;
}

void AddFreeSpinGameCount::CoverAll() {
  for (int i = 0; i < BONUS_SELECT_MAX; ++i) {
    SetShown(Mask(i), true);
    SetShown(Waku(i), false);
  }
}

// May run before Start, so it finds the parts itself. Clearing ShowFinished also keeps a later
// Start from hiding the object again.
void AddFreeSpinGameCount::Show() {
  FindParts();
  ShowFinished = false;
  shownAdded_ = 0;
  SetShown(ParticleObj, false);
  SetShown(RainbowEffectObj, false);
  SetShown(addCountTextObj, false);
  SetShown(bonusPayLotCountTextObj, false);
  GetNode().SetActive(true);
  // A run still under way is stopped first; otherwise two tasks would drive the same parts.
  StopTask(showFreespinInfo_);
  showFreespinInfo_ = StartTask(ShowFreespinInfo());
}

void AddFreeSpinGameCount::Hide() {
  StopTask(showFreespinInfo_);
  showFreespinInfo_ = {};
  if (PayCount* p = freeSpinAdd) p->DeleteNum();
  if (PayCount* p = bonusLotCount) p->DeleteNum();
  SetShown(addCountTextObj, false);
  SetShown(bonusPayLotCountTextObj, false);
  for (int i = 0; i < BONUS_SELECT_MAX; ++i) SetShown(Mask(i), false);
  SetShown(wakuNumImageOBj, false);
  SetShown(ParticleObj, false);
  SetShown(RainbowEffectObj, false);
  TableSpeed(0.0f);
  ShowFinished = true;
  GetNode().SetActive(false);
}

// Ends the wait for the caller but leaves on screen whatever the task had shown so far; Hide
// clears it. When skipped before the numbers appear, ShownAdded stays 0.
void AddFreeSpinGameCount::SkipAddFreespin() {
  StopTask(showFreespinInfo_);
  showFreespinInfo_ = {};
  ShowFinished = true;
}

platform::Task AddFreeSpinGameCount::ShowFreespinInfo() {
  // The saved values are read before the first wait, so a save made while the display runs does
  // not change what it announces. Without a lottery manager the won count is 0 and both flags are
  // false.
  LotteryManagerComponent* lottery = lotmanager_;
  const int won = lottery != nullptr ? lottery->Save().LoadShatekiGameDefNum() : 0;
  const bool begin = lottery != nullptr && lottery->Save().LoadFreeSpinBegin();
  const bool inFreeSpins =
      lottery != nullptr && lottery->Save().LoadSpinType() == static_cast<int>(SPIN_STATE::FREE_SPIN);
  co_await platform::Seconds(0.25);

  SetShown(ParticleObj, true);
  SetShown(RainbowEffectObj, true);
  co_await platform::Seconds(1.0);

  SetShown(RainbowEffectObj, false);
  CoverAll();
  const int button = SelectionButton(won);
  // A negative index means no button matches the won count, and the whole table then stays
  // covered.
  if (button >= 0) {
    SetShown(Mask(button), false);
    SetShown(Waku(button), true);
  }
  if (platform::Node* headline = wakuNumImageOBj) {
    if (auto* image = headline->GetComponent<platform::Image>()) image->sprite = begin ? firstAwardSprite : retriggerSprite;
    headline->SetActive(true);
  }
  TableSpeed(1.0f);
  if (SoundManager* s = soundManager_) s->PlayGameSound(AUDIO_CLIPS::LOGO_IN, false);
  co_await platform::Seconds(3.0);

  if (platform::Node* table = mikoshiBonusTable) {
    if (auto* animator = table->GetComponent<platform::Animator>()) animator->SetTrigger("Out");
  }
  co_await platform::Seconds(0.75);

  if (SoundManager* s = soundManager_) s->PlayGameSound(AUDIO_CLIPS::LOGO_OUT, false);
  co_await platform::Seconds(1.5);

  SetShown(addCountTextObj, true);
  SetShown(bonusPayLotCountTextObj, true);
  if (SoundManager* s = soundManager_) s->PlayGameSound(AUDIO_CLIPS::LOGO_IN, false);
  // 7 is shown when the begin flag is set and the saved spin type is not FREE_SPIN; the other
  // combinations show 5.
  shownAdded_ = inFreeSpins ? 5 : (begin ? 7 : 5);
  if (PayCount* p = freeSpinAdd) p->GenerateAndSetNumber(shownAdded_);
  if (PayCount* p = bonusLotCount) p->GenerateAndSetNumber(won);
  co_await platform::Seconds(1.5);

  // The numbers stay visible after this point, until Hide deletes them.
  ShowFinished = true;
  showFreespinInfo_ = {};
}

}  // namespace tomira::freespin
