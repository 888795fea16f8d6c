/*
 * Handles a component's enabled state, tasks and tick subscription, leaving scheduling to the
 * world reached through its node.
 */
#include "platform/scene/component.hpp"

#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {

World& Component::GetWorld() const { return node_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is already stored, so a change made while inactive or before Awake is kept
  // without a notification.
  if (node_ == nullptr || destroyed_ || !node_->ActiveInHierarchy() || !awoken_) return;
  if (enabled) {
    node_->GetWorld().Activated(*this);
  } else if (enableSent_) {
    // Cleared first, so a SetEnabled call made inside OnDisable does not send OnDisable again.
    enableSent_ = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return node_ != nullptr && !destroyed_ && enabled_ && node_->ActiveInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
  if (node_ == nullptr || !TasksMayRun()) return {};
  return GetWorld().Tasks().Start(std::move(task), this);
}

void Component::StopTask(TaskHandle handle) {
  if (node_ != nullptr) GetWorld().Tasks().Stop(handle);
}

void Component::StopAllTasks() {
  if (node_ != nullptr) GetWorld().Tasks().StopAllOf(this);
}

bool Component::IsTaskRunning(TaskHandle handle) const {
  return node_ != nullptr && GetWorld().Tasks().IsRunning(handle);
}

void Component::SubscribeTick() {
  ticks_ = true;
  // Without a node, as in a constructor, only the flag is set.
  if (node_ != nullptr) GetWorld().ListTick(*this);
}

bool Component::TasksMayRun() const { return node_ != nullptr && !destroyed_ && node_->ActiveInHierarchy(); }

}  // namespace tomira::platform
