/*
 * Writes money amounts to the scene's text objects in two notations side by side, TEO and credits,
 * so switching the panel needs no recalculation. Bet, total bet and pay appear at once; a new
 * balance starts two tasks, one per notation, which step the shown numbers each frame through
 * StepBalanceCount and print them with WriteBalance. Text targets that are missing are skipped.
 */
#include "screen/money_panel.hpp"

#include <cmath>

#include "outcome/machine.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "save/save_manager.hpp"

namespace tomira {
namespace {

void SetText(platform::Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

platform::Text* TextOn(platform::World& world, std::string_view name) {
  platform::Node* node = world.Find(name);
  return node != nullptr ? node->GetComponent<platform::Text>() : nullptr;
}

}  // namespace

std::string TeoText(double teo) { return SaveManager::FormatAmount(teo); }

// Credits are shown as whole numbers of the amount x 100, rounded, so that
// a balance in whole cents never reads one credit off.
std::string CreditText(double teo) { return std::to_string(std::llround(teo * 100.0)); }

// Each step is scaled by the total elapsed time, not by the frame's, so the count speeds up and
// can arrive before duration is over. Counting from 0 to 1 over 0.5 s at 0.1 s a frame adds 0.2,
// 0.4, then 0.6: the third sum, 1.2, passes the target and is cut to 1 at 0.3 s.
bool StepBalanceCount(double& shown, double target, double difference, double elapsed, double duration) {
  if (elapsed >= duration || difference == 0.0) {
    shown = target;
    return true;
  }
  shown += difference * (elapsed / duration);
  if ((difference > 0.0 && shown >= target) || (difference < 0.0 && shown <= target)) {
    shown = target;
    return true;
  }
  return false;
}

void UIText::Awake() {
  // Only references still empty are looked up, so ones set beforehand are kept.
  if (haveTeoText == nullptr) haveTeoText = TextOn(GetWorld(), "haveTeo");
  if (haveCreditText == nullptr) haveCreditText = TextOn(GetWorld(), "haveCredit");
}

void UIText::Update() {
  if (textBalloon != nullptr && GetTouch(GetWorld()) == TOUCH_STATE::ENDED) textBalloon->SetActive(false);
}

void UIText::BetTextUpdate(double teo) {
  SetText(teoUIbetText, TeoText(teo));
  SetText(creditUIbetText, CreditText(teo));
}

void UIText::TotalBetTextUpdate(double teo) {
  SetText(teoUItotalBetText, TeoText(teo));
  SetText(creditUItotalBetText, CreditText(teo));
}

void UIText::PayTextUpdate(double teo) {
  SetText(teoUIpayText, TeoText(teo));
  SetText(creditUIpayText, CreditText(teo));
}

void UIText::HaveMoneyTextUpdate(double teo) {
  haveTeoNextNum = teo;
  // Both running counts end first, or an old and a new task would write the same number. The new
  // ones start from what is shown at that moment, so an interrupted count goes on without a jump.
  StopTask(teoCount_);
  StopTask(creditCount_);
  teoCount_ = StartTask(CountTeo(teo));
  creditCount_ = StartTask(CountCredit(teo / CommonConstant::ratingValue));
}

void UIText::PushUIPanel() {
  // TEO being visible decides the switch: if both groups are active, credits win, and if neither
  // is, the press does nothing.
  const bool teoShown = TeoTexts != nullptr && TeoTexts->ActiveSelf();
  const bool creditShown = CreditTexts != nullptr && CreditTexts->ActiveSelf();
  if (!teoShown && !creditShown) return;
  if (CreditTexts != nullptr) CreditTexts->SetActive(teoShown);
  if (CreditUI != nullptr) CreditUI->SetActive(teoShown);
  if (TeoTexts != nullptr) TeoTexts->SetActive(!teoShown);
  if (TeoUI != nullptr) TeoUI->SetActive(!teoShown);
}

UIText::TOUCH_STATE UIText::GetTouch(const platform::World& world) {
  const auto& input = world.Input();
  if (input.PointerCount() == 0) return TOUCH_STATE::NONE;
  switch (input.GetPointer(0).phase) {
    case platform::input::PointerPhase::Began:
      return TOUCH_STATE::BEGAN;
    case platform::input::PointerPhase::Moved:
      return TOUCH_STATE::MOVED;
    case platform::input::PointerPhase::Stationary:
      return TOUCH_STATE::STATIONARY;
    case platform::input::PointerPhase::Ended:
      return TOUCH_STATE::ENDED;
    case platform::input::PointerPhase::Cancelled:
      return TOUCH_STATE::CANCELED;
  }
  return TOUCH_STATE::NONE;
}

platform::Task UIText::CountTeo(double target) {
  // The difference is fixed at the start, while haveTeoNum itself advances each frame.
  const double difference = target - haveTeoNum;
  double elapsed = 0.0;
  WriteBalance();
  for (;;) {
    co_await platform::NextFrame();
    elapsed += GetWorld().Clock().DeltaTime();
    const bool done = StepBalanceCount(haveTeoNum, target, difference, elapsed, kCountSeconds);
    WriteBalance();
    if (done) co_return;
  }
}

platform::Task UIText::CountCredit(double targetCredits) {
  const double difference = targetCredits - haveCreditNum;
  double elapsed = 0.0;
  WriteBalance();
  for (;;) {
    co_await platform::NextFrame();
    elapsed += GetWorld().Clock().DeltaTime();
    const bool done = StepBalanceCount(haveCreditNum, targetCredits, difference, elapsed, kCountSeconds);
    WriteBalance();
    if (done) co_return;
  }
}

void UIText::WriteBalance() {
  SetText(haveTeoText, TeoText(haveTeoNum));
  // haveCreditNum is already in credits, so it is only rounded here; CreditText would multiply by
  // 100 again.
  if (haveCreditText != nullptr) haveCreditText->text = std::to_string(std::llround(haveCreditNum));
}

void RegisterMoneyPanel(platform::ComponentRegistry& registry) {
  // haveTeoText and haveCreditText are not listed as fields; Awake finds them by object name.
  registry.Register<UIText>("UIText")
      .Field("TeoUI", &UIText::TeoUI)
      .Field("TeoTexts", &UIText::TeoTexts)
      .Field("teoUIbetText", &UIText::teoUIbetText)
      .Field("teoUItotalBetText", &UIText::teoUItotalBetText)
      .Field("teoUIpayText", &UIText::teoUIpayText)
      .Field("CreditUI", &UIText::CreditUI)
      .Field("CreditTexts", &UIText::CreditTexts)
      .Field("creditUIbetText", &UIText::creditUIbetText)
      .Field("creditUItotalBetText", &UIText::creditUItotalBetText)
      .Field("creditUIpayText", &UIText::creditUIpayText)
      .Field("textBalloon", &UIText::textBalloon)
      .Method("PushUIPanel", &UIText::PushUIPanel);
}

}  // namespace tomira
