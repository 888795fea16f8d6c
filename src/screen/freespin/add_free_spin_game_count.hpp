// AddFreeSpinGameCount: the award display on the award panel. It shows the
// headline (first award or re-trigger), the six-button table of prize
// selections with the won count uncovered and framed, then the free spins
// added and the selections won.
#pragma once

#include <array>

#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"
#include "screen/freespin/freespin_common.hpp"

namespace tomira::platform {
class Node;
}

namespace tomira {
class LotteryManagerComponent;
class PayCount;
class SoundManager;
}  // namespace tomira

namespace tomira::freespin {

class AddFreeSpinGameCount : public platform::Component {
 public:
  platform::Sprite firstAwardSprite;  // free spins begin
  platform::Sprite retriggerSprite;   // free spins added during free spins
  platform::Ref<platform::Node> ParticleObj;
  platform::Ref<platform::Node> RainbowEffectObj;
  platform::Ref<platform::Node> mikoshiBonusTable;  // carries the buttons and the table's animator
  platform::Ref<platform::Node> wakuNumImageOBj;
  platform::Ref<platform::Node> addCountTextObj;
  platform::Ref<platform::Node> bonusPayLotCountTextObj;
  platform::Ref<PayCount> freeSpinAdd;
  platform::Ref<PayCount> bonusLotCount;

  void Start() override;

  void Show();
  void Hide();
  void SkipAddFreespin();
  bool isShowFinished() const { return ShowFinished; }

  // The cover and the frame of button n (1..6), as the table names them.
  static std::string MaskName(int n);
  static std::string WakuName(int n);
  platform::Node* Mask(int i) const { return mikoshiBonusMask_[static_cast<std::size_t>(i)]; }
  platform::Node* Waku(int i) const { return mikoshiBonusWaku_[static_cast<std::size_t>(i)]; }
  // The free spins the display says were added (7 or 5), once it has said so.
  int ShownAdded() const { return shownAdded_; }

  bool ShowFinished = true;

 private:
  // Found at Start, or at the first Show when that comes first.
  void FindParts();
  platform::Task ShowFreespinInfo();
  void TableSpeed(float speed);
  void CoverAll();

  platform::Ref<SoundManager> soundManager_;
  platform::Ref<LotteryManagerComponent> lotmanager_;
  std::array<platform::Ref<platform::Node>, BONUS_SELECT_MAX> mikoshiBonusMask_;
  std::array<platform::Ref<platform::Node>, BONUS_SELECT_MAX> mikoshiBonusWaku_;
  platform::TaskHandle showFreespinInfo_;
  int shownAdded_ = 0;
  bool found_ = false;
};

}  // namespace tomira::freespin
