#include "platform/ui/rect_anchors.hpp"

#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {
namespace {

Vec2 Times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Vec2 RectAnchors::ParentSize() const {
  const Node* parent = GetNode().Parent();
  if (parent != nullptr && parent->transform.size.x > 0.0f && parent->transform.size.y > 0.0f) return parent->transform.size;
  const World& world = GetWorld();
  return {static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())};
}

Vec2 RectAnchors::Size() const { return Times(anchorMax - anchorMin, ParentSize()) + sizeDelta; }

Vec3 RectAnchors::CentreFor(Vec2 pivotPosition, Vec2 size) const {
  const Transform& t = GetNode().transform;
  // From the pivot to the centre, turned and scaled with the object.
  const Vec3 offset = Mat4::TRS({}, t.rotation, t.scale)
                          .TransformVector({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f});
  return {pivotPosition.x + offset.x, pivotPosition.y + offset.y, t.position.z};
}

void RectAnchors::Apply() {
  const std::uint64_t frame = GetWorld().Clock().FrameCount();
  // The parent's rectangle first, so this one fits what is drawn this frame.
  if (Node* parent = GetNode().Parent()) {
    if (auto* above = parent->GetComponent<RectAnchors>(); above != nullptr && above->Enabled()) {
      if (!above->applied_ || above->appliedFrame_ != frame) above->Apply();
    }
  }
  Transform& t = GetNode().transform;
  const Vec2 parent = ParentSize();
  const Vec2 low = Times(anchorMin - Vec2{0.5f, 0.5f}, parent);
  const Vec2 span = Times(anchorMax - anchorMin, parent);
  const Vec2 reference = low + Times(span, pivot);
  if (applied_) {
    // Moved or resized by something else since the last layout (and the
    // fields left as they were): that becomes the layout.
    if (!(t.size == writtenSize_) && sizeDelta == lastDelta_) sizeDelta = t.size - span;
    if (!(t.position == written_) && anchoredPosition == lastAnchored_) {
      const Vec3 centreOfPivot = CentreFor({}, t.size);
      anchoredPosition = Vec2{t.position.x - centreOfPivot.x, t.position.y - centreOfPivot.y} - reference;
    }
  }
  const Vec2 size = span + sizeDelta;
  t.size = size;
  t.position = CentreFor(reference + anchoredPosition, size);
  written_ = t.position;
  writtenSize_ = size;
  lastAnchored_ = anchoredPosition;
  lastDelta_ = sizeDelta;
  applied_ = true;
  appliedFrame_ = frame;
}

}  // namespace tomira::platform
