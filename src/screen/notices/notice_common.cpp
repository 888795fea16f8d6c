/*
 * Helpers for timing animation waits, finding and showing scene objects, and asking the reel
 * machine for its state. Those that take a pointer accept null and give a harmless answer, so the
 * notices can pass on the result of a failed lookup unchecked.
 */
#include "screen/notices/notice_common.hpp"

#include <cmath>

#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "reels/reel_components.hpp"

namespace tomira::notices {

// Playback speed is counted in: a 2 s state at state speed 1 and animator speed 2 lasts 1 s, so
// the limit is 1.5 s. Reverse playback counts by its absolute speed.
double AnimationWaitLimit(const platform::Animator* animator, int layer) {
  if (animator == nullptr || !animator->controller) return 10.0;
  const platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
  const double speed = std::abs(static_cast<double>(info.speed * animator->speed));
  // The negated comparison also catches a NaN length. A speed near zero would otherwise give an
  // almost endless limit.
  if (!(info.length > 0.0f) || speed < 1e-3) return 10.0;
  return static_cast<double>(info.length) / speed + 0.5;
}

platform::Animator* AnimatorOf(platform::Node* node) {
  return node != nullptr ? node->GetComponent<platform::Animator>() : nullptr;
}

void SetShown(platform::Node* node, bool shown) {
  // Leaves the node alone when it is already in the wanted state.
  if (node != nullptr && node->ActiveSelf() != shown) node->SetActive(shown);
}

platform::Node* FindPart(platform::Node& base, std::string_view path, std::string_view who) {
  platform::Node* node = base.FindChild(path);
  if (node == nullptr) {
    platform::Log(std::string(who) + ": no object " + base.Path() + "/" + std::string(path) + "; its part is skipped");
  }
  return node;
}

reels::ReelRollComponent* FindReelMachine(platform::World& world) {
  return world.FindObjectOfType<reels::ReelRollComponent>(true);
}

bool ReelScriptRunning(reels::ReelRollComponent* machine) {
  if (machine == nullptr) return false;
  const reels::ReelStage* stage = machine->Stage();
  return stage != nullptr && !stage->machine.StoppedAllReels();
}

bool AllReelsStopped(reels::ReelRollComponent* machine) {
  // Also covers a null machine or stage, so the dereference below needs no check.
  if (!ReelScriptRunning(machine)) return true;
  const reels::ReelMachine& m = machine->Stage()->machine;
  for (int r = 0; r < REEL_NUM; ++r) {
    if (!m.Reel(r).finishMove) return false;
  }
  return true;
}

}  // namespace tomira::notices
