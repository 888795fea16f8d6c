// The money panel as the lottery manager sees it: four texts, each set from
// a medal amount. The slot screen's panel implements it (and counts the
// balance towards each new value); tools without a screen use NoMoneyPanel.
#pragma once

namespace tomira {

class MoneyPanel {
 public:
  virtual ~MoneyPanel() = default;

  virtual void PayTextUpdate(double teo) = 0;
  virtual void HaveMoneyTextUpdate(double teo) = 0;
  virtual void BetTextUpdate(double teo) = 0;
  virtual void TotalBetTextUpdate(double teo) = 0;
};

// For programs that show no money: every text is dropped.
class NoMoneyPanel final : public MoneyPanel {
 public:
  void PayTextUpdate(double) override {}
  void HaveMoneyTextUpdate(double) override {}
  void BetTextUpdate(double) override {}
  void TotalBetTextUpdate(double) override {}
};

}  // namespace tomira
