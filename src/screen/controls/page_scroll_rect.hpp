// A scroll view that flips between four pages: a release snaps to the
// nearest page, and a quick last movement on the same page flips one page
// on. The content's horizontal position for page p is p x pageWidth.
#pragma once

#include "platform/ui/scroll.hpp"

namespace tomira {

class PageScrollRect : public platform::ScrollRect {
 public:
  static constexpr int kPages = 4;

  // The content grid's cell width plus spacing; without a grid, as set
  // (pages placed by hand, page p at -p x pageWidth inside the content).
  float pageWidth = 0.0f;
  int prevPageIndex = 3;
  // The horizontal speed of the last drag movement, in units per second,
  // that turns a release on the same page into a flip (5 units a frame at
  // 60 frames per second).
  float volume = 300.0f;

  void Awake() override;
  void OnBeginDrag(const platform::PointerEventData& e) override;
  void OnDrag(const platform::PointerEventData& e) override;
  void OnEndDrag(const platform::PointerEventData& e) override;

  void OnClickLeft();
  void OnClickRight();
  void SetPageIndexIni() { SetPage(kPages - 1); }

 private:
  void SetPage(int page);

  float lastMoveSpeed_ = 0.0f;
};

}  // namespace tomira
