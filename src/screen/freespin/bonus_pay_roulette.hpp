// BonusPayRoulette: hands the free-spin award over to the prize selection,
// the shooting stall on "ShatekiPackManager", and reports when it is over.
// Without a stall in the scene the shots are drawn one by one here, each
// shown on `fallbackText`, so a series is never stuck or unpaid.
#pragma once

#include "platform/scene/component.hpp"

namespace tomira::platform {
class Node;
class Text;
}  // namespace tomira::platform

namespace tomira {
class LotteryManagerComponent;
class ShatekiGameManager;
class SoundManager;
}  // namespace tomira

namespace tomira::freespin {

// Draws the prize shots still owed (shots made up to the selections won),
// one by one, each shown on `text` when there is one.
platform::Task DrawPrizeShots(LotteryManagerComponent* lottery, SoundManager* sound, platform::Text* text,
                              platform::Node* panel);

class BonusPayRoulette : public platform::Component {
 public:
  static constexpr const char* kStallPath = "ShatekiPackManager";
  static constexpr double kShotSeconds = 0.8;

  platform::Ref<platform::Text> fallbackText;
  platform::Ref<platform::Node> fallbackPanel;  // shown with the text

  void Start() override;

  void Show();
  void Hide() { ShowFinished = true; }
  bool isShowFinished() const { return ShowFinished; }
  // Whether the prize selection (the stall, or the shots drawn here) runs.
  bool isShowActivated() const;

  bool ShowFinished = true;

 private:
  void FindParts();
  platform::Task Run();

  platform::Ref<LotteryManagerComponent> lotmanager_;
  platform::Ref<SoundManager> soundManager_;
  platform::Ref<ShatekiGameManager> stall_;
  platform::TaskHandle run_;
  bool activated_ = false;
  bool found_ = false;
};

}  // namespace tomira::freespin
