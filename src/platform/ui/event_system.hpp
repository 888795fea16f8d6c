// Turns the frame's pointer events into UI notifications (see
// ui/pointer.hpp). Hits are tested against graphics with raycastTarget set
// under screen canvases, topmost first (the canvas with the highest sort
// order, then the last drawn). Only objects that are active and enabled,
// and inside every RectClip above them, can be hit.
#pragma once

#include <map>
#include <vector>

#include "platform/input/input_events.hpp"
#include "platform/ui/pointer.hpp"

namespace tomira::platform {

class World;
class Node;

class EventSystem {
 public:
  // Moving further than this (design pixels) from the press starts a drag.
  static constexpr float kDragThreshold = 10.0f;

  void Process(World& world, const std::vector<input::InputEvent>& events);

  // The topmost raycast target at a screen point, or nullptr.
  static Node* RaycastTop(World& world, Vec2 point);

 private:
  // Objects are remembered by id: they may be destroyed between frames.
  struct Press {
    std::uint64_t pressId = 0;  // object with the click handler
    std::uint64_t dragId = 0;   // object with the drag handler
    PointerEventData data;
    bool dragging = false;
  };
  void Began(World& world, const input::PointerEvent& e);
  void Moved(World& world, const input::PointerEvent& e);
  void Ended(World& world, const input::PointerEvent& e, bool cancelled);

  std::map<std::int64_t, Press> presses_;
};

}  // namespace tomira::platform
