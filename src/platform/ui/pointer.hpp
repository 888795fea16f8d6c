// Pointer notifications for user-interface components. A component that
// also derives from PointerHandler receives them from the EventSystem:
// the press goes to the nearest object (the touched one or an ancestor)
// whose handler takes clicks, drags to the nearest one that takes drags.
// A drag that starts cancels the click.
#pragma once

#include <cstdint>

#include "platform/core/math.hpp"

namespace tomira::platform {

struct PointerEventData {
  std::int64_t pointerId = 0;
  Vec2 position;       // design pixels, y down
  Vec2 pressPosition;
  Vec2 delta;          // since the previous notification
};

class PointerHandler {
 public:
  virtual bool TakesClicks() const { return true; }
  virtual bool TakesDrags() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

 protected:
  ~PointerHandler() = default;
};

}  // namespace tomira::platform
