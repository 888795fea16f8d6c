// UIText: the slot screen's money panel, on "MoneyInfoText". It shows the
// line bet, total bet, last pay and balance in TEO ("0.00") or in credits
// (TEO x 100, "0"), switched by a press on the panel. It holds no money:
// the lottery manager and the bet controls write amounts into it, and the
// balance counts towards each new value over half a second.
#pragma once

#include <string>

#include "outcome/money_panel.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/task/task.hpp"

namespace tomira::platform {
class ComponentRegistry;
class Node;
class Text;
}  // namespace tomira::platform

namespace tomira {

// How an amount reads in each notation.
std::string TeoText(double teo);
std::string CreditText(double teo);

// One step of the balance count: `shown` moves towards `target` by
// difference x (elapsed / duration); true once it has arrived (and then
// `shown` is exactly the target).
bool StepBalanceCount(double& shown, double target, double difference, double elapsed, double duration);

class UIText : public platform::Component, public MoneyPanel {
 public:
  enum class TOUCH_STATE : int { BEGAN = 0, MOVED = 1, STATIONARY = 2, ENDED = 3, CANCELED = 4, NONE = 99 };
  static constexpr double kCountSeconds = 0.5;

  platform::Ref<platform::Node> TeoUI;
  platform::Ref<platform::Node> TeoTexts;
  platform::Ref<platform::Text> teoUIbetText;
  platform::Ref<platform::Text> teoUItotalBetText;
  platform::Ref<platform::Text> teoUIpayText;
  platform::Ref<platform::Node> CreditUI;
  platform::Ref<platform::Node> CreditTexts;
  platform::Ref<platform::Text> creditUIbetText;
  platform::Ref<platform::Text> creditUItotalBetText;
  platform::Ref<platform::Text> creditUIpayText;
  platform::Ref<platform::Node> textBalloon;

  platform::Ref<platform::Text> haveTeoText;     // from the object "haveTeo"
  platform::Ref<platform::Text> haveCreditText;  // from the object "haveCredit"

  double haveTeoNum = 0.0;
  double haveTeoNextNum = 0.0;
  double haveCreditNum = 0.0;

  void Awake() override;
  void Update() override;

  void BetTextUpdate(double teo) override;
  void TotalBetTextUpdate(double teo) override;
  void PayTextUpdate(double teo) override;
  void HaveMoneyTextUpdate(double teo) override;
  void PushUIPanel();

  // The first pointer's phase this frame; NONE without one.
  static TOUCH_STATE GetTouch(const platform::World& world);

 private:
  platform::Task CountTeo(double target);
  platform::Task CountCredit(double targetCredits);
  void WriteBalance();

  platform::TaskHandle teoCount_;
  platform::TaskHandle creditCount_;
};

void RegisterMoneyPanel(platform::ComponentRegistry& registry);

}  // namespace tomira
