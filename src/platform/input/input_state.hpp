// What the pointer and keys did this frame, for components that poll input
// (the engine also turns pointer input into UI events, see ui/event_system).
// The engine fills it from the frame's input events before any Update.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/input/input_events.hpp"

namespace tomira::platform::input {

struct Pointer {
  std::int64_t id = 0;
  PointerPhase phase = PointerPhase::Began;
  float x = 0.0f, y = 0.0f;  // design pixels, y down
  float deltaX = 0.0f, deltaY = 0.0f;
};

class InputState {
 public:
  // Starts a frame: pointers that ended last frame go away, the others
  // become stationary until an event moves them.
  void BeginFrame() {
    std::erase_if(pointers_, [](const Pointer& p) {
      return p.phase == PointerPhase::Ended || p.phase == PointerPhase::Cancelled;
    });
    for (Pointer& p : pointers_) {
      p.phase = PointerPhase::Stationary;
      p.deltaX = p.deltaY = 0.0f;
    }
    backPressed_ = false;
    keysDown_.clear();
  }

  void Apply(const PointerEvent& e) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.pointerId; });
    if (it == pointers_.end()) {
      if (e.phase != PointerPhase::Began) return;
      pointers_.push_back(Pointer{e.pointerId, e.phase, e.x, e.y, 0.0f, 0.0f});
      return;
    }
    if (e.phase == PointerPhase::Began) {  // pressed again before the old press was seen to end
      *it = Pointer{e.pointerId, e.phase, e.x, e.y, 0.0f, 0.0f};
      return;
    }
    it->deltaX += e.x - it->x;
    it->deltaY += e.y - it->y;
    it->x = e.x;
    it->y = e.y;
    // A press and release in one frame still reports the release.
    it->phase = e.phase;
  }
  void PressBack() { backPressed_ = true; }
  void PressKey(int keyCode) { keysDown_.push_back(keyCode); }

  int PointerCount() const { return static_cast<int>(pointers_.size()); }
  const Pointer& GetPointer(int index) const { return pointers_[static_cast<std::size_t>(index)]; }
  const std::vector<Pointer>& Pointers() const { return pointers_; }
  // The back key (Escape on desktop) went down this frame.
  bool BackPressed() const { return backPressed_; }
  bool KeyDown(int keyCode) const { return std::find(keysDown_.begin(), keysDown_.end(), keyCode) != keysDown_.end(); }

 private:
  std::vector<Pointer> pointers_;
  std::vector<int> keysDown_;
  bool backPressed_ = false;
};

}  // namespace tomira::platform::input
