/*
 * Animates the fifteen score numbers and the set total. PopPoseAt turns a time into a pose;
 * StartPop applies the first pose and starts the Pop task, which applies a new one each frame
 * until StopPop ends it. SetTotal and GatherAll stop the pop, then move the numbers themselves
 * over several frames. Bind has to run first: it supplies the owner whose clock and tasks drive
 * all this, and the home positions and scales from which the poses are worked out.
 */
#include "screen/shateki/shateki_score.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "screen/pay_count.hpp"

namespace tomira {
namespace {

using platform::Vec3;

// The clamp holds the end value when a long frame carries t past 1.
float Mix(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The phases add up to kPopSeconds: 0.125 + 4/16 + 1 + 0.125 = 1.5. PopPoseAt drops inFront at
// kPopSeconds, so a change to one of these lengths has to be matched there.
constexpr float kGrow = 0.125f;
constexpr float kBounce = 1.0f / 16.0f;
constexpr float kHold = 1.0f;
constexpr float kShrink = 0.125f;

// The two row neighbours of a target (-1 where the row ends).
std::array<int, 2> Neighbours(int t) {
  // Rows hold five: target 4 gives {3, -1} and target 5 gives {-1, 6}. NodeOf answers -1 with
  // null, so callers need no check of their own.
  return {t % 5 == 0 ? -1 : t - 1, t % 5 == 4 ? -1 : t + 1};
}

Vec3 Times(Vec3 scale, float f) { return {scale.x * f, scale.y * f, scale.z}; }

}  // namespace

PopPose PopPoseAt(float elapsed) {
  const float b = ShatekiScoreBoard::kBig;
  PopPose p;
  p.inFront = elapsed < ShatekiScoreBoard::kPopSeconds;
  if (elapsed < kGrow) {
    // Grows from 1 to 1.2 x 4.5 = 5.4; halfway, at 0.0625 s, the factor is 3.2.
    p.scale = Mix(1.0f, 1.2f * b, elapsed / kGrow);
    p.neighbourScale = Mix(2.0f, 1.5f, elapsed / kGrow);
    return p;
  }
  p.neighbourScale = 1.5f;
  float e = elapsed - kGrow;
  // Start and end of each bounce as factors of b. Each row starts where the one before ended, and
  // the first where the growth ended, so the size never jumps.
  static constexpr std::array<std::array<float, 2>, 4> kBounces{{{1.2f, 0.8f}, {0.8f, 1.1f}, {1.1f, 0.9f}, {0.9f, 1.0f}}};
  if (e < 4.0f * kBounce) {
    // For e = 0.15, 0.15 / 0.0625 = 2.4 picks row 2, 0.4 of the way through: 1.1 down to 1.02,
    // times 4.5 gives 4.59.
    const auto k = std::min<std::size_t>(3, static_cast<std::size_t>(e / kBounce));
    p.scale = b * Mix(kBounces[k][0], kBounces[k][1], (e - static_cast<float>(k) * kBounce) / kBounce);
    return p;
  }
  e -= 4.0f * kBounce;
  if (e < kHold) {
    p.scale = b;
    return p;
  }
  e -= kHold;
  if (e < kShrink) {
    p.scale = Mix(b, 2.0f, e / kShrink);
    p.neighbourScale = Mix(1.5f, 2.0f, e / kShrink);
    return p;
  }
  e -= kShrink;
  p.scale = 2.0f;
  p.neighbourScale = 2.0f;
  // Half a second up, half a second back.
  const float phase = std::fmod(e, 1.0f);
  // At phase 0.25 and again at 0.75 the offset is 5 of the 10 units.
  p.yOffset = ShatekiScoreBoard::kBobHeight * (phase < 0.5f ? phase / 0.5f : (1.0f - phase) / 0.5f);
  return p;
}

// Takes the current transforms as home, so it must run before anything has moved the numbers. A
// number that is not found stays null and is skipped by the later steps.
void ShatekiScoreBoard::Bind(platform::Component& owner, platform::Node* scoreTextBase, PayCount* resetDisplay) {
  owner_ = &owner;
  for (int t = 0; t < kTargets; ++t) {
    const std::string name = std::string(t + 1 < 10 ? "Text_0" : "Text_") + std::to_string(t + 1);
    platform::Node* node = scoreTextBase != nullptr ? scoreTextBase->FindChild(name) : nullptr;
    PayCount* number = node != nullptr ? node->GetComponent<PayCount>() : nullptr;
    if (number == nullptr) platform::Log(std::string("ShatekiGameManager: no score number ") + name + "; it is not shown");
    Slot& s = slots_[static_cast<std::size_t>(t)];
    s.number = number;
    if (node != nullptr) {
      s.position = node->transform.position;
      // The number's own scale, also before it first wakes (it sets it then).
      s.scale = number != nullptr ? number->tgtLocalScale : node->transform.scale;
    }
  }
  reset_.number = resetDisplay;
  if (resetDisplay != nullptr) {
    reset_.position = resetDisplay->GetNode().transform.position;
    reset_.scale = resetDisplay->tgtLocalScale;
  }
}

platform::Node* ShatekiScoreBoard::NodeOf(int t) const {
  if (t < 0 || t >= kTargets) return nullptr;
  PayCount* number = slots_[static_cast<std::size_t>(t)].number;
  return number != nullptr ? &number->GetNode() : nullptr;
}

PayCount* ShatekiScoreBoard::Number(int t) const {
  return t < 0 || t >= kTargets ? nullptr : slots_[static_cast<std::size_t>(t)].number.Get();
}

Vec3 ShatekiScoreBoard::NormalScale(int t) const {
  return t < 0 || t >= kTargets ? Vec3{1, 1, 1} : slots_[static_cast<std::size_t>(t)].scale;
}

bool ShatekiScoreBoard::Shown(int t) const {
  platform::Node* node = NodeOf(t);
  return node != nullptr && node->ActiveSelf();
}

float ShatekiScoreBoard::Dt() const { return owner_ != nullptr ? owner_->GetWorld().Clock().DeltaTime() : 0.0f; }

void ShatekiScoreBoard::ClearNumber(int t) {
  const Slot& s = slots_[static_cast<std::size_t>(t)];
  if (PayCount* number = s.number) {
    number->DeleteNum();
    platform::Node& node = number->GetNode();
    node.SetActive(false);
    node.transform.position = s.position;
    node.transform.scale = s.scale;
  }
}

void ShatekiScoreBoard::Reset() {
  // The pop must end first: StopPop writes the 2 n pose, which would otherwise overwrite the
  // scales restored below.
  StopPop();
  for (int t = 0; t < kTargets; ++t) ClearNumber(t);
  if (PayCount* number = reset_.number) {
    number->DeleteNum();
    number->GetNode().SetActive(false);
    number->GetNode().transform.position = reset_.position;
    number->GetNode().transform.scale = reset_.scale;
  }
}

void ShatekiScoreBoard::SetInFront(int t, bool front) {
  // Number t and number 15 trade places in the drawing order.
  platform::Node* node = NodeOf(t);
  platform::Node* last = NodeOf(kTargets - 1);
  // Number 15 has nobody to trade with, and sibling indices compare only under one parent.
  if (node == nullptr || last == nullptr || node == last || node->Parent() != last->Parent()) return;
  // ApplyPose calls this every frame; without this test the two would swap back and forth.
  if (front == (frontSwapped_ == t)) return;
  // Both indices are read before either node moves, as the first move can change the other's
  // index.
  const int a = node->SiblingIndex();
  const int b = last->SiblingIndex();
  node->SetSiblingIndex(b);
  last->SetSiblingIndex(a);
  frontSwapped_ = front ? t : -1;
}

void ShatekiScoreBoard::ApplyPose(int t, const PopPose& pose) {
  const Slot& s = slots_[static_cast<std::size_t>(t)];
  if (platform::Node* node = NodeOf(t)) {
    node->transform.scale = Times(s.scale, pose.scale);
    // Measured from the home position, not the current one, so the bobbing never drifts.
    node->transform.position = s.position + Vec3{0.0f, pose.yOffset, 0.0f};
  }
  for (int n : Neighbours(t)) {
    if (platform::Node* other = NodeOf(n)) other->transform.scale = Times(slots_[static_cast<std::size_t>(n)].scale, pose.neighbourScale);
  }
  SetInFront(t, pose.inFront);
}

void ShatekiScoreBoard::StartPop(int t, int value) {
  StopPop();
  if (t < 0 || t >= kTargets || owner_ == nullptr) return;
  if (PayCount* number = slots_[static_cast<std::size_t>(t)].number) {
    number->GetNode().SetActive(true);
    number->GenerateAndSetNumber(value);
  }
  popping_ = t;
  // Posed at once, so the number does not show its old size until the task's first frame.
  ApplyPose(t, PopPoseAt(0.0f));
  pop_ = owner_->StartTask(Pop(t));
}

// Never returns by itself: the bobbing goes on, and PopRunning stays true, until StopPop.
platform::Task ShatekiScoreBoard::Pop(int t) {
  float elapsed = 0.0f;
  for (;;) {
    co_await platform::NextFrame();
    elapsed += Dt();
    ApplyPose(t, PopPoseAt(elapsed));
  }
}

bool ShatekiScoreBoard::PopRunning() const { return owner_ != nullptr && owner_->IsTaskRunning(pop_); }

void ShatekiScoreBoard::StopPop() {
  if (owner_ != nullptr) owner_->StopTask(pop_);
  pop_ = {};
  if (popping_ >= 0) {
    // The default pose also has no offset, so a number caught in mid-bob drops back to its home
    // height.
    PopPose rest;  // 2 n for the number and its neighbours, back in line
    ApplyPose(popping_, rest);
  }
  if (frontSwapped_ >= 0) SetInFront(frontSwapped_, false);
  popping_ = -1;
}

platform::Task ShatekiScoreBoard::SetTotal(double total) {
  StopPop();
  std::array<Vec3, kTargets> from{};
  for (int t = 0; t < kTargets; ++t) {
    if (platform::Node* node = NodeOf(t)) from[static_cast<std::size_t>(t)] = node->transform.position;
  }
  for (float elapsed = 0.0f; elapsed < kSetTotalSeconds;) {
    co_await platform::NextFrame();
    elapsed += Dt();
    // Capped at 1, so the last frame lands exactly on the display however long it was.
    const float k = std::min(1.0f, elapsed / kSetTotalSeconds);
    for (int t = 0; t < kTargets; ++t) {
      if (platform::Node* node = NodeOf(t)) node->transform.position = platform::Lerp(from[static_cast<std::size_t>(t)], reset_.position, k);
    }
  }
  // The numbers now lie on top of each other at the display; they are hidden and sent home before
  // the total appears there.
  for (int t = 0; t < kTargets; ++t) ClearNumber(t);
  PayCount* display = reset_.number;
  if (display == nullptr) co_return;
  display->GetNode().SetActive(true);
  display->GenerateAndSetNumber(total);
  // The display stays at twice this scale until Reset restores it.
  const Vec3 start = display->GetNode().transform.scale;
  for (float elapsed = 0.0f; elapsed < 0.125f;) {
    co_await platform::NextFrame();
    elapsed += Dt();
    if (PayCount* d = reset_.number) d->GetNode().transform.scale = platform::Lerp(start, Times(start, 2.0f), std::min(1.0f, elapsed / 0.125f));
  }
}

platform::Task ShatekiScoreBoard::GatherAll() {
  StopPop();
  std::array<Vec3, kTargets + 1> from{};
  // Index 15, one past the targets, stands for the reset display, so one loop moves all sixteen.
  auto nodeAt = [this](int i) -> platform::Node* {
    if (i < kTargets) return NodeOf(i);
    PayCount* d = reset_.number;
    return d != nullptr ? &d->GetNode() : nullptr;
  };
  for (int i = 0; i <= kTargets; ++i) {
    if (platform::Node* node = nodeAt(i)) from[static_cast<std::size_t>(i)] = node->transform.position;
  }
  for (float elapsed = 0.0f; elapsed < kGatherSeconds;) {
    co_await platform::NextFrame();
    elapsed += Dt();
    const float k = std::min(1.0f, elapsed / kGatherSeconds);
    for (int i = 0; i <= kTargets; ++i) {
      if (platform::Node* node = nodeAt(i)) node->transform.position = platform::Lerp(from[static_cast<std::size_t>(i)], Vec3{}, k);
    }
  }
  // Hides everything gathered at the origin and restores the home transforms for the next game.
  Reset();
}

}  // namespace tomira
