// The pays control and its modal pays screen (artwork pages in the saved
// language).
#pragma once

#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {
class Image;
}

namespace tomira {

class PaysButton : public platform::Component {
 public:
  platform::Ref<platform::Node> paysObject;
  platform::Ref<platform::Node> paysButtonObject;  // this object when unset
  platform::Ref<platform::Image> dividend;
  platform::Ref<platform::Image> payline;
  platform::Ref<platform::Image> bonus01;
  platform::Ref<platform::Image> bonus02;
  platform::Sprite paysTableSprite_Dividend_jp, paysTableSprite_Payline_jp, paysTableSprite_Bonus01_jp,
      paysTableSprite_Bonus02_jp;
  platform::Sprite paysTableSprite_Dividend_en, paysTableSprite_Payline_en, paysTableSprite_Bonus01_en,
      paysTableSprite_Bonus02_en;

  // Puts the pages of the saved language on the four images.
  void Start() override;

  void PaysTableOnPush();
  void ReturnPush() { PaysTableInvisible(); }
  void PaysTableInvisible();
  void PaysTableOnButtonVisible();
  void PaysTableOnButtonInvisible();
  void DeactivePaysTableOnButton();
  void ActivatePaysTableOnButton();
  bool IsOpen() const;

 private:
  platform::Node* Control() { return paysButtonObject.OrIfUnset(&GetNode()); }
};

}  // namespace tomira
