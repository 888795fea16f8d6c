// The bet step controls: one step down, one step up. The index is saved
// at once and shown on the money panel of "MoneyInfoText"; a control and
// its enlarged tap area are always shown and hidden together.
#pragma once

#include "platform/scene/component.hpp"

namespace tomira {

class MoneyPanel;

class BetButton : public platform::Component {
 public:
  static constexpr int kMaxBetIdx = 14;

  platform::Node* subtractButton = nullptr;
  platform::Node* addButton = nullptr;
  platform::Node* subtractButtonArea = nullptr;
  platform::Node* addButtonArea = nullptr;
  int betIdx = 0;

  // Reads the saved index and updates the view; the bet texts are the
  // lottery manager's to write first.
  void Start() override;

  void pushAdd();
  void pushSubtract();
  void BetButtonInvisivle();
  void BetButtonVisivle() { UpdateView(); }

 private:
  void UpdateView();
  void ApplyBet();

  MoneyPanel* panel_ = nullptr;
};

}  // namespace tomira
