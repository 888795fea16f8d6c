/*
 * Moves a content node under a view as drags come in, and places child nodes in a grid. Drag
 * notifications set the content's position and measure a velocity, which the per-frame step
 * carries on after the release. These moves go through one setter that applies the limits, taken
 * from the two sizes with the content centred at 0. The grid can set its own height, which those
 * limits then follow.
 */
#include "platform/ui/scroll.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity = {};
  onBeginDrag.Invoke(&GetWorld());
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (content == nullptr) return;
  const Vec3 p = content->transform.position;
  // Screen y grows downwards, local y upwards.
  const Vec2 move{horizontal ? e.delta.x : 0.0f, vertical ? -e.delta.y : 0.0f};
  SetContentPosition(Vec2{p.x + move.x, p.y + move.y});
  const float dt = GetWorld().Clock().UnscaledDeltaTime();
  // Without elapsed time there is no speed to measure, so the previous velocity stays.
  if (dt > 0.0f) velocity = move * (1.0f / dt);
}

void ScrollRect::Animate(float) {
  if (dragging_ || content == nullptr || (velocity.x == 0.0f && velocity.y == 0.0f)) return;
  if (!inertia) {
    velocity = {};
    return;
  }
  const float dt = GetWorld().Clock().UnscaledDeltaTime();
  const Vec3 p = content->transform.position;
  SetContentPosition(Vec2{p.x + velocity.x * dt, p.y + velocity.y * dt});
  // Raising the rate to dt makes the slowdown independent of frame length: at 0.135, one second
  // leaves 13.5% of the speed.
  velocity = velocity * std::pow(decelerationRate, dt);
  // The decay alone would not reach zero, so slow movement is cut off here.
  if (std::hypot(velocity.x, velocity.y) < 1.0f) velocity = {};
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  onEndDrag.Invoke(&GetWorld());
}

Vec2 ScrollRect::ScrollRange() const {
  if (content == nullptr) return {};
  const Vec2 view = GetNode().transform.size;
  const Vec2 size = content->transform.size;
  // Content 600 high in a view 400 high can move 100 either way; smaller content gets 0 and, when
  // Clamped, stays centred.
  return {std::max(0.0f, (size.x - view.x) / 2.0f), std::max(0.0f, (size.y - view.y) / 2.0f)};
}

void ScrollRect::SetContentPosition(Vec2 position) {
  if (content == nullptr) return;
  if (movementType == MovementType::Unrestricted) {
    content->transform.position.x = position.x;
    content->transform.position.y = position.y;
    return;
  }
  const Vec2 range = ScrollRange();
  content->transform.position.x = std::clamp(position.x, -range.x, range.x);
  content->transform.position.y = std::clamp(position.y, -range.y, range.y);
}

Vec2 ScrollRect::NormalizedPosition() const {
  if (content == nullptr) return {};
  const Vec2 range = ScrollRange();
  const Vec3 p = content->transform.position;
  // Content at +range.x shows its left edge; at -range.y its top edge.
  const float x = range.x > 0.0f ? (range.x - p.x) / (2.0f * range.x) : 0.0f;
  const float y = range.y > 0.0f ? (p.y + range.y) / (2.0f * range.y) : 1.0f;
  return {x, 1.0f - y};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  const Vec2 range = ScrollRange();
  // With range.y 100, n.y = 1 gives y = -100, the top edge.
  SetContentPosition(Vec2{range.x - n.x * 2.0f * range.x, (1.0f - n.y) * 2.0f * range.y - range.y});
}

void GridLayout::Arrange() {
  Node& node = GetNode();
  const int columns = std::max(1, constraintCount);
  int index = 0;
  for (const auto& child : node.Children()) {
    // Skipped children use no index, so later ones close the gap.
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    const int col = index % columns, row = index / columns;
    ++index;
    child->transform.size = cellSize;
    const Vec2 size = node.transform.size;
    // Column 1 of 200-wide cells in a 400-wide node, without padding or spacing, lands at -200 +
    // 200 + 100 = 100.
    child->transform.position.x = -size.x / 2.0f + paddingLeft + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x / 2.0f;
    child->transform.position.y = size.y / 2.0f - paddingTop - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y / 2.0f;
  }
  if (fitContent) {
    // Rounds up: 5 children in 2 columns need 3 rows.
    const int rows = (index + columns - 1) / columns;
    const float height = paddingTop * 2.0f + static_cast<float>(rows) * cellSize.y +
                         static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    if (std::abs(height - node.transform.size.y) > 0.01f) {
      node.transform.size.y = height;
      // The nested call computes the same height, so it does not recurse again.
      Arrange();  // positions depend on the new height
    }
  }
}

}  // namespace tomira::platform
