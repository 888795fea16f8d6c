/*
 * Runs the lottery component in a small hand-built scene, once with a money panel and once
 * without. A spin goes through a fixed order of calls: draw, check the money, publish the charged
 * balance, let frames pass, then publish the balance with the win. The panel's target is compared
 * with the manager's balance at both points.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/money_panel.hpp"

namespace tomira {
namespace {

using platform::HeadlessConfig;
using platform::HeadlessRunner;

TEST(LotteryManagerComponent, SpinsMoveMoneyAndTheFoundPanelCountsToIt) {
  HeadlessRunner run{HeadlessConfig{}};
  platform::World& w = run.GetWorld();
  platform::Node& panel = w.CreateNode("MoneyInfoText");
  w.CreateNode("haveTeo", &panel).AddComponent<platform::Text>();
  auto& ui = panel.AddComponent<UIText>();
  platform::Node& system = w.CreateNode("System");
  auto& lm = w.CreateNode("LotteryManager", &system).AddComponent<LotteryManagerComponent>();
  lm.SetLots(LotteryManager::Lot(11), LotteryManager::Lot(12));
  lm.Save().SaveHaveMedalNum(1000.0);
  run.Step();

  ASSERT_EQ(w.Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>(), &lm);
  LotteryManager& m = lm.Manager();
  for (int spin = 0; spin < 20; ++spin) {
    const double before = m.GetHaveMoney();
    ASSERT_TRUE(m.RollStartLot());
    ASSERT_TRUE(m.CheckHaveMoney());
    const double cost = lm.Save().LoadUseMedalCount();
    // A draw that opens free spins adds nothing at this point, so its win counts as 0 in the
    // expected balance.
    const double won = m.payStateBuff.spinState == SPIN_STATE::FREE_SPIN ? 0.0 : lm.Save().LoadGetMedalCount();
    m.SpinedLotInfoUpdate();
    EXPECT_DOUBLE_EQ(ui.haveTeoNextNum, before - cost) << "the win shows once the reels stop";
    run.StepFrames(3);
    m.SpinFinishedTextUpdate();
    EXPECT_NEAR(m.GetHaveMoney(), before - cost + won, 1e-9);
    EXPECT_DOUBLE_EQ(ui.haveTeoNextNum, m.GetHaveMoney());
  }
  // Longer than the panel's half-second count, so the text has reached the final balance.
  run.StepSeconds(0.6);
  EXPECT_EQ(w.Find("MoneyInfoText/haveTeo")->GetComponent<platform::Text>()->text, SaveManager::FormatAmount(m.GetHaveMoney()));
}

TEST(LotteryManagerComponent, WithoutAPanelItLogsAndStillPlays) {
  HeadlessRunner run{HeadlessConfig{}};
  auto& lm = run.GetWorld().CreateNode("LotteryManager").AddComponent<LotteryManagerComponent>();
  lm.Save().SaveHaveMedalNum(100.0);
  run.Step();
  platform::ScopedLogCapture log;
  ASSERT_TRUE(lm.Manager().RollStartLot());
  lm.Manager().SpinedLotInfoUpdate();
  EXPECT_TRUE(log.Contains("MoneyInfoText"));
  // No lots are set here, so the win is not known in advance; the bound only leaves room for one.
  EXPECT_LT(lm.Manager().GetHaveMoney(), 100.0 + 1e6);
}

}  // namespace
}  // namespace tomira
