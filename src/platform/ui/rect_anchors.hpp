// RectAnchors: places its object's rectangle inside its parent's, as layouts
// for several screen shapes need. Anchors are points of the parent's
// rectangle (0..1, y up; (0, 0) its bottom-left corner); when the two
// differ the rectangle stretches with the parent. The pivot (0..1 of the
// rectangle itself) is the point that anchoredPosition places, relative to
// the anchors, and the point the rectangle turns and scales about.
//
//   size   = (anchorMax - anchorMin) x parent size + sizeDelta
//   pivot  = the anchors' span at `pivot`, plus anchoredPosition
//
// The object's transform (its centre and size, which drawing and hit tests
// use) is written at Start and after every frame's animation. A position or
// size written to the transform by something else since (a tween, an
// animator, a scroll view) is read back into anchoredPosition / sizeDelta,
// so both ways of moving the object agree. A parent without a size (a
// canvas root) stands for the whole screen.
#pragma once

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {

class RectAnchors : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta;

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

  // Lays the object out now (after its parent's RectAnchors, if any).
  void Apply();
  // The rectangle's size now, and the parent's it is laid out in.
  Vec2 Size() const;
  Vec2 ParentSize() const;

 private:
  // The centre that puts the pivot at `pivotPosition`, for `size`.
  Vec3 CentreFor(Vec2 pivotPosition, Vec2 size) const;

  bool applied_ = false;
  std::uint64_t appliedFrame_ = 0;
  Vec3 written_;  // the transform position and size last written
  Vec2 writtenSize_;
  Vec2 lastAnchored_;  // the fields as they were then
  Vec2 lastDelta_;
};

}  // namespace tomira::platform
