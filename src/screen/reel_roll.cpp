#include "screen/reel_roll.hpp"

#include <cmath>

#include "outcome/lottery_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "reels/reel_components.hpp"
#include "reels/spin_plan.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/slot_controls.hpp"
#include "screen/sound_manager.hpp"

namespace tomira {
namespace {

using Seq = SaveManager::GAME_SAVE_SEQUENCE;

const char* SavingFailsText(int language) {
  return language == 1 ? "Cannot save the game. Free some storage; play goes on once saving works again."
                       : "データを保存できません。空き容量を確保すると再開します。";
}

const char* NotEnoughMedalsText(int language) {
  return language == 1 ? "There are not enough medals." : "メダルが不足しています";
}

std::string Amount(double medals) { return SaveManager::FormatAmount(medals); }

}  // namespace

LotteryManager* ReelRoll::Lottery() { return lottery_ != nullptr ? &lottery_->Manager() : nullptr; }

void ReelRoll::Awake() {
  reels_ = GetNode().GetComponent<reels::ReelRollComponent>();
  if (reels_ == nullptr) platform::Log("ReelRoll: no reel machine beside the driver; no spin can start");
  platform::Node* soundNode = GetWorld().Find("System/SoundManager");
  sound_ = soundNode != nullptr ? soundNode->GetComponent<SoundManager>() : nullptr;
  if (sound_ == nullptr) platform::Log("ReelRoll: no sound manager on \"System/SoundManager\"; the game is silent");
  platform::Node* lotteryNode = GetWorld().Find("System/LotteryManager");
  lottery_ = lotteryNode != nullptr ? lotteryNode->GetComponent<LotteryManagerComponent>() : nullptr;
  if (lottery_ == nullptr) platform::Log("ReelRoll: no lottery manager on \"System/LotteryManager\"; no spin can start");
  if (reels_ != nullptr) {
    reels_->SetSound(sound_);
    // The reels show where the last game stopped.
    if (lottery_ != nullptr) {
      for (int r = 0; r < REEL_NUM; ++r) reels_->savedStops[static_cast<std::size_t>(r)] = lottery_->Save().LoadReelPosition(r);
    }
  }
}

void ReelRoll::Start() {
  platform::World& world = GetWorld();
  const auto component = [&world]<class T>(const char* path, T*& out) {
    platform::Node* n = world.Find(path);
    out = n != nullptr ? n->GetComponent<T>() : nullptr;
    if (out == nullptr) platform::Log(std::string("ReelRoll: nothing usable at \"") + path + "\"; skipped");
  };
  component("GameUI_Canvas_buttons/SpinButton", spinButton_);
  component("GameUI_Canvas_buttons/BetButtons", betButton_);
  skipButton_ = world.Find("Skip_Canvas/SkipButton");
  auto_ = world.FindObjectOfType<AutoPlayControl>(true);
  notice_ = world.FindObjectOfType<MedalShortageNotice>(true);
  result_.effectLoop = effectLoop;
  result_.effectKettei = effectKettei;
  result_.Find(*this);
  result_.SetSound(sound_);
  if (shareButton != nullptr) shareButton->SetActive(false);
  if (messageText != nullptr) messageText->GetNode().SetActive(false);
  if (messagePanel != nullptr) messagePanel->SetActive(false);
  if (skipButton_ != nullptr) skipButton_->SetActive(true);

  LotteryManager* lm = Lottery();
  if (lm == nullptr) return;
  SaveManager& save = lottery_->Save();
  const bool inSeries = save.LoadSpinType() == static_cast<int>(SPIN_STATE::FREE_SPIN);
  if (inSeries) {
    lm->FreespinReturnGame();
  } else {
    lm->NormalSpinReturnGame();
  }
  // A series left unfinished by a restart is finished before any new spin:
  // the shots still owed, or the settling of a series whose spins are over.
  const Seq seq = save.LoadGameSequence();
  const bool shotsOwed = !inSeries && save.LoadFreeSpinGameNum() > 0 &&
                         (seq == Seq::SEQUENCE_2 || seq == Seq::SEQUENCE_3 || seq == Seq::SEQUENCE_4);
  const bool settleOwed = inSeries && save.LoadFreeSpinGameNum() <= 0 && seq != Seq::SEQUENCE_9;
  if (shotsOwed || settleOwed || inSeries) {
    busy_ = true;
    DeactiveButtons();
    StartTask(ResumeSeries(shotsOwed, settleOwed));
  }
}

// One frame after every start, so nothing's own start undoes what it shows.
platform::Task ReelRoll::ResumeSeries(bool shotsOwed, bool settleOwed) {
  co_await platform::NextFrame();
  if (shotsOwed) co_await FreeSpinSeries(true);
  if (settleOwed) co_await SettleSeries();
  busy_ = false;
  if (!settleOwed && lottery_->Save().LoadFreeSpinGameNum() > 0) {
    StartRotate();
  } else {
    ActivateButtons();
  }
}

void ReelRoll::Update() {
  if (GetWorld().Input().KeyDown(kSpaceKey)) PushSpinButton();
  LotteryManager* lm = Lottery();
  if (lm != nullptr && lm->SavingFails()) {
    ShowMessage(SavingFailsText(Language()));
  } else if (message_ == SavingFailsText(Language())) {
    ShowMessage("");
  }
}

int ReelRoll::Language() const { return lottery_ != nullptr ? lottery_->Save().LoadLanguageType() : 0; }

void ReelRoll::ShowMessage(const std::string& text) {
  if (text == message_) return;
  message_ = text;
  if (!text.empty()) platform::Log("ReelRoll: " + text);
  if (messagePanel != nullptr) messagePanel->SetActive(!text.empty());
  if (messageText == nullptr) return;
  messageText->text = text;
  messageText->GetNode().SetActive(!text.empty());
}

ReelRoll::SEQUENCE_TYPE ReelRoll::Sequence() const {
  if (presenting_) return flags_.lineStage ? SEQUENCE_TYPE::SPIN_RESULT_LINE : SEQUENCE_TYPE::SPIN_RESULT_COUNT;
  return rs_;
}

void ReelRoll::PushSpinButton() {
  switch (Sequence()) {
    case SEQUENCE_TYPE::SPIN_RESULT_LINE:
      flags_.SkipLine = true;
      break;
    case SEQUENCE_TYPE::SPIN_RESULT_COUNT:
      flags_.SkipCount = true;
      break;
    case SEQUENCE_TYPE::DEFAULT:
      if (busy_) break;
      flags_.SkipCount = flags_.SkipLine = true;
      StartRotate();
      break;
    default:
      break;
  }
}

void ReelRoll::PushSkipButton() {
  if (reels_ != nullptr && reels_->Stage() != nullptr && !reels_->Stage()->machine.StoppedAllReels()) {
    if (!reels_->Stage()->machine.reelActSkipped()) {
      platform::Log("***Skip In***");
      reels_->PushSkipButton();
    }
    return;
  }
  switch (Sequence()) {
    case SEQUENCE_TYPE::SPIN_RESULT_LINE:
      flags_.SkipLine = true;
      break;
    case SEQUENCE_TYPE::SPIN_RESULT_COUNT:
      flags_.SkipCount = true;
      break;
    case SEQUENCE_TYPE::DEFAULT:
      if (!busy_) StartRotate();
      break;
    default:
      break;
  }
}

void ReelRoll::PushAutoMenu(int /*autoSpinValue*/) {
  flags_.SkipCount = flags_.SkipLine = true;
  // The menu entry has set the auto button's count and speed first (the
  // scene binds both); a running spin's sequence starts the next spin
  // itself when it ends.
  if (!busy_) StartRotate();
}

void ReelRoll::PushAutoButton(int /*autoSpinValue*/) {
  if (auto_ == nullptr) return;
  auto_->AutoButtonPush();
  if (auto_->IsAutoForcedTermination() && auto_->GetDuringValidPeriod() && !AutoRemains()) ActivateButtons();
  auto_->ResetAutoForcedTerminationState();
}

bool ReelRoll::AutoRemains() const { return auto_ != nullptr && auto_->GetAutoSpinRestNum() > 0; }
bool ReelRoll::QuickSpin() const { return auto_ != nullptr && auto_->IsQuickSpin(); }

bool ReelRoll::StartRotate() {
  if (busy_) return false;
  if (reels_ == nullptr || reels_->Stage() == nullptr || !reels_->Stage()->machine.Idle()) return false;
  if (Lottery() == nullptr) return false;
  return TryStart();
}

bool ReelRoll::TryStart() {
  LotteryManager& lm = *Lottery();
  SaveManager& save = lottery_->Save();
  if (shareButton != nullptr) shareButton->SetActive(false);
  // Each refused draw lowers the bet one step and draws again; nothing of
  // a refused draw is kept.
  while (!lm.RollStartLot()) {
    if (lm.SavingFails()) {
      ShowMessage(SavingFailsText(Language()));
      return false;
    }
    lm.DeleteLotData();
    if (save.LoadPlayBetNum() <= 0) {
      rs_ = SEQUENCE_TYPE::DEFAULT;
      if (auto_ != nullptr) auto_->NotEnoughMedals();
      GetWorld().Clock().SetTimeScale(1.0f);
      ActivateButtons();
      if (notice_ != nullptr) {
        notice_->NotEnoughMedal();
      } else if (notEnoughMedalsPopup != nullptr) {
        notEnoughMedalsPopup->SetActive(true);
      } else {
        ShowMessage(NotEnoughMedalsText(Language()));
      }
      return false;
    }
    if (betButton_ != nullptr) {
      betButton_->pushSubtract();
    } else {
      save.SavePlayBetNum(save.LoadPlayBetNum() - 1);
    }
  }
  if (message_ == NotEnoughMedalsText(Language())) ShowMessage("");

  const bool freeSpin = lm.payStateBuff.spinState == SPIN_STATE::FREE_SPIN;
  if (freeSpin) {
    save.SaveGameSequence(save.LoadFreeSpinGameNum() <= 0 ? Seq::SEQUENCE_8
                                                          : (save.LoadFreeSpinAdd() ? Seq::SEQUENCE_7 : Seq::SEQUENCE_6));
  } else {
    save.SaveGameSequence(save.LoadFreeSpinBegin() ? Seq::SEQUENCE_2 : Seq::SEQUENCE_1);
  }
  if (auto_ != nullptr) auto_->StartRotate();
  if (spinButton_ != nullptr) spinButton_->OnSpin(lm.payStateBuff.spinState);
  DeactiveButtons();
  rs_ = SEQUENCE_TYPE::SPIN;
  busy_ = true;
  ++spinsStarted_;
  if (!reels_->StartRotate(reels::SpinPlanFrom(lm, QuickSpin()))) {
    platform::Log("ReelRoll: the reels refused the spin; they are placed on the drawn cells");
  }
  if (skipButton_ != nullptr) skipButton_->SetActive(true);
  lm.SpinedLotInfoUpdate();
  StartTask(ShowResult());
  return true;
}

platform::Task ReelRoll::ShowResult() {
  reels::ReelStage* stage = reels_->Stage();
  const auto stopped = [stage] { return stage->machine.StoppedAllReels(); };
  co_await platform::Until(stopped);
  LotteryManager& lm = *Lottery();
  SaveManager& save = lottery_->Save();
  lm.SpinFinishedTextUpdate();
  stage->lamps.ReelMoveFinishedZgrShow();
  const bool freeSpin = lm.payStateBuff.spinState == SPIN_STATE::FREE_SPIN;
  const bool begin = save.LoadFreeSpinBegin();
  const bool added = freeSpin && save.LoadFreeSpinAdd();
  if (auto_ != nullptr) auto_->EndRotate(freeSpin || begin);
  if (!freeSpin && !begin) {
    if (spinButton_ != nullptr) spinButton_->OnSpinEnd();
    ActivateButtons();
  }
  flags_ = ResultFlags{};

  if (QuickSpin() && AutoRemains() && !freeSpin && !begin) {
    co_await platform::EndOfFrame();
    busy_ = false;
    StartRotate();
    co_return;
  }
  const int w = lm.GetWinMagnification();
  if (w > 0) {
    if (shareButton != nullptr) shareButton->SetActive(true);
    presenting_ = true;
    result_.SetStage(stage);
    co_await result_.PlayResultAnimation(w, lm.payStateBuff.payDatList, save.LoadBnsNum(), freeSpin, &flags_);
    presenting_ = false;
  } else if (sound_ != nullptr) {
    sound_->BGMVolumeChange(1.0f);
  }
  rs_ = SEQUENCE_TYPE::DEFAULT;
  const bool pressedDuringResult = flags_.SkipLine;

  if (begin || added) co_await FreeSpinSeries(begin);
  const bool seriesOver = freeSpin && save.LoadFreeSpinGameNum() <= 0;
  if (seriesOver) co_await SettleSeries();
  busy_ = false;

  if (save.LoadSpinType() == static_cast<int>(SPIN_STATE::FREE_SPIN) && save.LoadFreeSpinGameNum() > 0) {
    co_await platform::Seconds(0.3);
    StartRotate();
  } else if (AutoRemains() || (pressedDuringResult && !seriesOver && !begin)) {
    StartRotate();
  } else {
    ActivateButtons();
  }
}

// The free-spin award on the plain reels: the prize shots are drawn and
// saved one by one, then the series' spins follow from the saved count.
platform::Task ReelRoll::FreeSpinSeries(bool begin) {
  SaveManager& save = lottery_->Save();
  save.SaveGameSequence(Seq::SEQUENCE_3);
  if (skipButton_ != nullptr) skipButton_->SetActive(false);
  if (spinButton_ != nullptr) spinButton_->SetInteractOnFreeSpinGetPerformance();
  DeactiveButtons();
  if (sound_ != nullptr) {
    sound_->PlayGameSound(AUDIO_CLIPS::LOGO_IN, false);
    sound_->PlayGameSound(AUDIO_CLIPS::BNS_COUNT_FIVE, false);
  }
  ShowMessage(Language() == 1 ? "FREE SPINS: " + std::to_string(save.LoadFreeSpinGameNum())
                              : "フリースピン " + std::to_string(save.LoadFreeSpinGameNum()) + " 回");
  co_await platform::Seconds(1.5);
  co_await TakeShots();
  save.SaveSpinType(static_cast<int>(SPIN_STATE::FREE_SPIN));
  if (spinButton_ != nullptr) spinButton_->OnFreeSpinGetPerformance();
  if (begin && sound_ != nullptr) sound_->PlayGameSound(AUDIO_CLIPS::BGM_FREESPIN, true);
  Lottery()->TotalTeoTextUpdate();
  ShowMessage("");
  if (skipButton_ != nullptr) skipButton_->SetActive(true);
}

platform::Task ReelRoll::WaitWhileSavingFails() {
  while (Lottery()->SavingFails()) {
    ShowMessage(SavingFailsText(Language()));
    co_await platform::NextFrame();
  }
}

platform::Task ReelRoll::TakeShots() {
  SaveManager& save = lottery_->Save();
  const int selections = save.LoadShatekiGameDefNum();
  for (int i = std::max(0, save.LoadShatekiGameRemainNum()); i < selections; ++i) {
    int slot = Lottery()->LotBonusPay(i);
    while (slot < 0) {
      co_await WaitWhileSavingFails();
      co_await platform::NextFrame();
      slot = Lottery()->LotBonusPay(i);
    }
    if (i < selections - 1) {
      save.SaveGameSequence(Seq::SEQUENCE_4);
      save.SaveShatekiGameRemainNum(i + 1);
    } else {
      save.SaveGameSequence(Seq::SEQUENCE_5);
      save.SaveShatekiGameRemainNum(0);
    }
    if (sound_ != nullptr) sound_->PlayGameSound(AUDIO_CLIPS::SHATEKI_SHOT, false);
    const int prize = CommonConstant::freeSpinBonusTable[static_cast<std::size_t>(slot)];
    ShowMessage((Language() == 1 ? "MIKOSHI PRIZE +" : "みこしプライズ +") + std::to_string(prize) + " (" +
                std::to_string(i + 1) + "/" + std::to_string(selections) + ")");
    co_await platform::Seconds(0.8);
  }
}

// The end of a series: the jackpot draw credits it and the series' medals
// together, in one frame with its saved play position.
platform::Task ReelRoll::SettleSeries() {
  SaveManager& save = lottery_->Save();
  if (skipButton_ != nullptr) skipButton_->SetActive(false);
  if (spinButton_ != nullptr) spinButton_->OnFreeSpinLastJudge();
  DeactiveButtons();
  const double seriesMedals = save.LoadFreeSpinDuringGetMedalSum();
  const double before = save.LoadHaveMedalNum();
  co_await platform::Seconds(0.5);
  while (!Lottery()->LotJackPot()) {
    co_await WaitWhileSavingFails();
    co_await platform::NextFrame();
  }
  save.SaveGameSequence(Seq::SEQUENCE_9);
  save.SaveSpinType(static_cast<int>(SPIN_STATE::NORMAL));
  const double jackpot = save.LoadHaveMedalNum() - before - seriesMedals;
  ShowMessage((Language() == 1 ? "FREE SPIN TOTAL " : "フリースピン合計 ") + Amount(seriesMedals) + "  JACKPOT " +
              Amount(jackpot));
  if (sound_ != nullptr) {
    sound_->PlayGameSound(AUDIO_CLIPS::FREESPIN_FINISH, false);
    sound_->PlayGameSound(AUDIO_CLIPS::BGM_NORMAL, true);
  }
  Lottery()->TotalTeoTextUpdate();
  co_await platform::Seconds(2.0);
  ShowMessage("");
  if (auto_ != nullptr) auto_->FreeSpinEnd();
  if (skipButton_ != nullptr) skipButton_->SetActive(true);
  if (spinButton_ != nullptr) spinButton_->OnFreeSpinLastJudgeEnd();
  VisibleButtons();
}

void ReelRoll::CallOn(platform::Node* node, const char* method) {
  if (node == nullptr) return;
  platform::ComponentRegistry& registry = GetWorld().Registry();
  for (const std::unique_ptr<platform::Component>& c : node->Components()) {
    if (registry.HasMethod(*c, method)) {
      registry.CallMethod(*c, method, nlohmann::json());
      return;
    }
  }
}

void ReelRoll::DeactiveButtons() {
  CallOn(homeButton, "DeactiveHomeButton");
  CallOn(helpButton, "DeactiveHelpButton");
  CallOn(paysButton, "DeactivePaysTableOnButton");
  if (getMedalsButton != nullptr) getMedalsButton->SetActive(false);
  if (betButton_ != nullptr) betButton_->BetButtonInvisivle();
}

void ReelRoll::ActivateButtons() {
  if (AutoRemains()) return;
  CallOn(homeButton, "ActivateHomeButton");
  CallOn(helpButton, "ActivateHelpButton");
  CallOn(paysButton, "ActivatePaysTableOnButton");
  if (getMedalsButton != nullptr) getMedalsButton->SetActive(true);
  if (betButton_ != nullptr) betButton_->BetButtonVisivle();
}

void ReelRoll::VisibleButtons() {
  for (platform::Node* n : {helpButton, getMedalsButton, paysButton, timeBonusButton}) {
    if (n != nullptr) n->SetActive(true);
  }
  if (betButton_ != nullptr) betButton_->BetButtonVisivle();
}

void ReelRoll::InvisibleButtons() {
  for (platform::Node* n : {helpButton, getMedalsButton, paysButton, timeBonusButton}) {
    if (n != nullptr) n->SetActive(false);
  }
  if (betButton_ != nullptr) betButton_->BetButtonInvisivle();
}

void RegisterReelRoll(platform::ComponentRegistry& registry) {
  registry.Register<ReelRoll>("ReelRoll")
      .Field("homeButton", &ReelRoll::homeButton)
      .Field("helpButton", &ReelRoll::helpButton)
      .Field("paysButton", &ReelRoll::paysButton)
      .Field("getMedalsButton", &ReelRoll::getMedalsButton)
      .Field("timeBonusButton", &ReelRoll::timeBonusButton)
      .Field("shareButton", &ReelRoll::shareButton)
      .Field("notEnoughMedalsPopup", &ReelRoll::notEnoughMedalsPopup)
      .Field("effectLoop", &ReelRoll::effectLoop)
      .Field("effectKettei", &ReelRoll::effectKettei)
      .Field("messageText", &ReelRoll::messageText)
      .Field("messagePanel", &ReelRoll::messagePanel)
      .Method("PushSpinButton", &ReelRoll::PushSpinButton)
      .Method("PushSkipButton", &ReelRoll::PushSkipButton)
      .Method("PushAutoMenu", &ReelRoll::PushAutoMenu)
      .Method("PushAutoButton", &ReelRoll::PushAutoButton);
}

}  // namespace tomira
