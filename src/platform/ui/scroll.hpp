// Scroll views and grid layout.
//
// - ScrollRect: dragging inside it moves `content` (an object whose
//   rectangle is larger than the scroll view's) along the allowed axes;
//   Clamped keeps it inside the view, Unrestricted lets it go anywhere.
//   After a release the content glides on (inertia) and slows down by
//   decelerationRate per second; StopMovement ends that. onBeginDrag and
//   onEndDrag fire as a drag starts and ends; derived views (a page
//   flipper) override the virtual drag notifications, call the base ones,
//   and place the content themselves.
// - GridLayout: places its active children in rows of `constraintCount`
//   cells from the top left, and with fitContent grows its own height to
//   hold them (so it can be a scroll view's content).
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/event.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/pointer.hpp"

namespace tomira::platform {

enum class MovementType : int { Unrestricted = 0, Clamped = 1 };

class ScrollRect : public Component, public PointerHandler {
 public:
  ScrollRect() { RequestAnimate(); }
  Ref<Node> content;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vec2 velocity;  // local units per second
  Event<> onBeginDrag;
  Event<> onEndDrag;

  bool TakesClicks() const override { return false; }
  bool TakesDrags() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  bool IsDragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }
  void Animate(float deltaTime) override;

  // 0..1 along each axis: x 0 = left edge shown, y 1 = top edge shown.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  // Moves the content (local position), kept inside the view when Clamped.
  void SetContentPosition(Vec2 position);
  // How far the content can move from centre along each axis.
  Vec2 ScrollRange() const;

 private:
  bool dragging_ = false;
};

class GridLayout : public Component {
 public:
  GridLayout() { RequestAnimate(); }
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  int constraintCount = 1;  // columns
  float paddingLeft = 0.0f;
  float paddingTop = 0.0f;
  bool fitContent = false;

  void Arrange();
  void Animate(float) override { Arrange(); }
};

}  // namespace tomira::platform
