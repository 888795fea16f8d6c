// Small helpers the notice components share.
#pragma once

#include <string>
#include <string_view>

namespace tomira::platform {
class Animator;
class Node;
class World;
}  // namespace tomira::platform

namespace tomira::reels {
class ReelRollComponent;
}

namespace tomira::notices {

// How long a wait on an animator's current state may take before it gives
// up: the state's length plus 0.5 s, or 10 s when it has none.
double AnimationWaitLimit(const platform::Animator* animator, int layer = 0);

// The animator on an object; null (quietly) for no object.
platform::Animator* AnimatorOf(platform::Node* node);

void SetShown(platform::Node* node, bool shown);

// The child of `base` at `path`, or null with one log line naming `who`.
platform::Node* FindPart(platform::Node& base, std::string_view path, std::string_view who);

// The reel machine of the slot screen, or null.
reels::ReelRollComponent* FindReelMachine(platform::World& world);
// True when no reel script runs or every reel has finished its move.
bool AllReelsStopped(reels::ReelRollComponent* machine);
// True while a reel script runs.
bool ReelScriptRunning(reels::ReelRollComponent* machine);

}  // namespace tomira::notices
