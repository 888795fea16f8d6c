// The stall's score numbers: one above each target, popped up when it is
// hit (with its row neighbours making room), then bobbing; gathered into
// the set total when all fifteen are down, and into the middle at the end.
// A pop always ends before the next pop or a gathering begins, so two
// animations never fight over the same number.
#pragma once

#include <array>

#include "platform/core/math.hpp"
#include "platform/scene/ref.hpp"
#include "platform/task/task.hpp"

namespace tomira::platform {
class Component;
class Node;
class World;
}  // namespace tomira::platform

namespace tomira {

class PayCount;

// Where a pop is after `elapsed` seconds, as factors of the number's normal
// scale n: the number grows to 1.2 b (b = 4.5 n), bounces four times to b,
// holds 1 s, shrinks to 2 n and then bobs up and down by `yOffset` units.
struct PopPose {
  float scale = 2.0f;
  float neighbourScale = 2.0f;
  float yOffset = 0.0f;
  bool inFront = false;  // drawn over the other numbers
};
PopPose PopPoseAt(float elapsed);

class ShatekiScoreBoard {
 public:
  static constexpr int kTargets = 15;
  static constexpr float kBig = 4.5f;
  static constexpr float kPopSeconds = 1.5f;  // until the bobbing starts
  static constexpr float kBobHeight = 10.0f;
  static constexpr float kSetTotalSeconds = 0.75f;
  static constexpr float kGatherSeconds = 1.0f;

  // Finds "Text_01".."Text_15" under `scoreTextBase` and remembers every
  // number's and the reset display's position and scale.
  void Bind(platform::Component& owner, platform::Node* scoreTextBase, PayCount* resetDisplay);
  // Every number and the reset display back where it began, cleared and hidden.
  void Reset();

  // Shows number t with `value` and starts its pop (ending any other pop).
  void StartPop(int t, int value);
  // Ends a running pop: the number and its neighbours at 2 n, order restored.
  void StopPop();
  bool PopRunning() const;
  int PoppingTarget() const { return popping_; }

  // All numbers into the reset display, which then shows `total` and grows.
  platform::Task SetTotal(double total);
  // All numbers and the reset display into the middle, then cleared.
  platform::Task GatherAll();

  // For tests and the scene's checks.
  PayCount* Number(int t) const;
  platform::Vec3 NormalScale(int t) const;
  bool Shown(int t) const;

 private:
  struct Slot {
    platform::Ref<PayCount> number;
    platform::Vec3 position;
    platform::Vec3 scale{1.0f, 1.0f, 1.0f};
  };
  platform::Task Pop(int t);
  void ApplyPose(int t, const PopPose& pose);
  void SetInFront(int t, bool front);
  platform::Node* NodeOf(int t) const;
  float Dt() const;
  void ClearNumber(int t);

  platform::Component* owner_ = nullptr;
  std::array<Slot, kTargets> slots_{};
  Slot reset_;
  platform::TaskHandle pop_;
  int popping_ = -1;
  int frontSwapped_ = -1;
};

}  // namespace tomira
