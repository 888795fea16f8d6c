/*
 * Covers the money panel from its pure helpers up to the live component. The first tests call the
 * text formatting and the count step directly, with made-up frame times. The fixture then builds a
 * panel with a TEO and a credit side, and its tests drive the component through frames, presses
 * and a tap, reading the results back from the scene nodes.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/money_panel.hpp"

namespace tomira {
namespace {

using platform::HeadlessConfig;
using platform::HeadlessRunner;

TEST(MoneyPanelText, BothNotations) {
  struct Case {
    double teo;
    const char* teoText;
    const char* creditText;
  };
  // One TEO is 100 credits. The half cent rounds up in both notations: 1234.565 gives 1234.57 and
  // 123457, not 123456.
  const Case cases[] = {{3.0, "3.00", "300"},       {0.07, "0.07", "7"},     {300000.0, "300000.00", "30000000"},
                        {1234.565, "1234.57", "123457"}, {0.0, "0.00", "0"}, {120.0, "120.00", "12000"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TeoText(c.teo), c.teoText);
    EXPECT_EQ(CreditText(c.teo), c.creditText);
  }
}

TEST(MoneyPanelCount, StepsSpeedUpAndLandExactly) {
  // Upwards at 60 fps: the shown value never passes the target and lands on it.
  double shown = 100.0;
  const double target = 250.0;
  double elapsed = 0.0;
  int frames = 0;
  bool done = false;
  // The frame cap ends the loop even if the count never reports that it is done.
  while (!done && frames < 100) {
    elapsed += 1.0 / 60.0;
    const double before = shown;
    // The difference stays the one from the start, 150, while elapsed grows; the step is their
    // product over the duration. The first frame adds 150 / 30 = 5 and the second 10.
    done = StepBalanceCount(shown, target, target - 100.0, elapsed, 0.5);
    EXPECT_GE(shown, before);
    ++frames;
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(shown, target);
  // Thirty frames would be the full half second. Growing steps get there sooner: 1 + 2 + ... + 8
  // is 36 thirtieths, so the eighth frame already reaches the target.
  EXPECT_LT(frames, 30);

  // Downwards it stops exactly at the lower target.
  shown = 90.0;
  elapsed = 0.0;
  done = false;
  while (!done) {
    elapsed += 0.1;
    // The difference is signed, and -60 makes the value fall.
    done = StepBalanceCount(shown, 30.0, -60.0, elapsed, 0.5);
    EXPECT_GE(shown, 30.0);
  }
  EXPECT_EQ(shown, 30.0);

  // No difference: done at once.
  shown = 5.0;
  EXPECT_TRUE(StepBalanceCount(shown, 5.0, 0.0, 0.01, 0.5));
}

// A panel with both notations, TEO shown first.
class MoneyPanelTest : public ::testing::Test {
 protected:
  // Both sides are built and wired before the first step. The balance texts are not assigned,
  // since the component looks them up by name; the bet texts, the panel sides and the balloon are.
  void SetUp() override {
    platform::World& w = run_.GetWorld();
    auto text = [&](const char* name, platform::Node* parent) -> platform::Text* {
      return &w.CreateNode(name, parent).AddComponent<platform::Text>();
    };
    platform::Node& panel = w.CreateNode("MoneyInfoText");
    teoUI_ = &w.CreateNode("TeoUI", &panel);
    teoTexts_ = &w.CreateNode("TeoTexts", &panel);
    creditUI_ = &w.CreateNode("CreditUI", &panel);
    creditTexts_ = &w.CreateNode("CreditTexts", &panel);
    // With the credit side inactive, the first press switches from TEO to credit.
    creditUI_->SetActive(false);
    creditTexts_->SetActive(false);
    haveTeo_ = text("haveTeo", teoTexts_);
    haveCredit_ = text("haveCredit", creditTexts_);
    balloon_ = &w.CreateNode("Balloon", &panel);
    ui_ = &panel.AddComponent<UIText>();
    ui_->TeoUI = teoUI_;
    ui_->TeoTexts = teoTexts_;
    ui_->CreditUI = creditUI_;
    ui_->CreditTexts = creditTexts_;
    ui_->teoUIbetText = text("bet", teoTexts_);
    ui_->creditUIbetText = text("creditBet", creditTexts_);
    ui_->textBalloon = balloon_;
    run_.Step();
  }

  HeadlessRunner run_{HeadlessConfig{.designWidth = 1136, .designHeight = 640}};
  platform::Node *teoUI_ = nullptr, *teoTexts_ = nullptr, *creditUI_ = nullptr, *creditTexts_ = nullptr, *balloon_ = nullptr;
  platform::Text *haveTeo_ = nullptr, *haveCredit_ = nullptr;
  UIText* ui_ = nullptr;
};

TEST_F(MoneyPanelTest, BalanceCountsInHalfASecondAndRestartsFromWhatIsShown) {
  ASSERT_EQ(ui_->haveTeoText, haveTeo_) << "found by name";
  ui_->HaveMoneyTextUpdate(1000.0);
  run_.StepFrames(4);  // the count speeds up: 1+2+3+4 thirtieths of the way
  // Ten thirtieths of 1000, about 333.3.
  const double midway = ui_->haveTeoNum;
  EXPECT_GT(midway, 0.0);
  EXPECT_LT(midway, 1000.0);

  // A new target restarts from the value shown now and lands within half a second.
  ui_->HaveMoneyTextUpdate(100.0);
  run_.StepFrames(1);
  // One thirtieth of the new distance shows that the elapsed time restarted too: 333.3 - 233.3 /
  // 30 is about 325.6. Had the old time gone on, the step would be five times as large.
  EXPECT_NEAR(ui_->haveTeoNum, midway + (100.0 - midway) / 30.0, 1e-6);
  run_.StepSeconds(0.55);
  EXPECT_EQ(ui_->haveTeoNum, 100.0);
  EXPECT_EQ(haveTeo_->text, "100.00");
  // The credit text is filled although its side is hidden, so a switch shows the right amount at
  // once.
  EXPECT_EQ(haveCredit_->text, "10000");
}

TEST_F(MoneyPanelTest, PressSwitchesNotationAndBetTextsFillBoth) {
  ui_->BetTextUpdate(0.07);
  EXPECT_EQ(ui_->teoUIbetText->text, "0.07");
  EXPECT_EQ(ui_->creditUIbetText->text, "7");
  ui_->PushUIPanel();
  EXPECT_TRUE(creditTexts_->ActiveSelf());
  EXPECT_TRUE(creditUI_->ActiveSelf());
  EXPECT_FALSE(teoTexts_->ActiveSelf());
  EXPECT_FALSE(teoUI_->ActiveSelf());
  ui_->PushUIPanel();
  EXPECT_TRUE(teoTexts_->ActiveSelf());
  EXPECT_FALSE(creditTexts_->ActiveSelf());
  // Neither shown: nothing happens.
  teoTexts_->SetActive(false);
  ui_->PushUIPanel();
  EXPECT_FALSE(teoTexts_->ActiveSelf());
  EXPECT_FALSE(creditTexts_->ActiveSelf());
}

TEST_F(MoneyPanelTest, AnyTouchEndHidesTheBalloon) {
  // Frames without a touch must leave the balloon up; otherwise the check after the tap would
  // prove nothing.
  run_.StepFrames(2);
  EXPECT_TRUE(balloon_->ActiveSelf());
  run_.TapAt(platform::Vec2{100.0f, 100.0f});
  run_.Step();
  EXPECT_FALSE(balloon_->ActiveSelf());
}

}  // namespace
}  // namespace tomira
