/*
 * Stores a target as ids and looks it up through the World on each read, so a destroyed target
 * gives null instead of a dangling pointer. Setting clears first, leaving nothing of an earlier
 * target. The World must outlive such reads.
 */
#include "platform/scene/ref.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform::detail {

void RefBase::SetNode(const Node* node) {
  Clear();
  if (node == nullptr) return;
  world_ = &node->GetWorld();
  node_ = node->Id();
  name_ = node->Name();
}

void RefBase::SetComponent(const Component* component) {
  Clear();
  if (component == nullptr) return;
  if (!component->IsAttached()) {
    Log("A reference to a component that is on no object reads as none");
    return;
  }
  SetNode(&component->GetNode());
  // Set after SetNode, whose Clear would put it back to 0.
  component_ = component->Serial();
  name_ += "." + component->TypeName();
}

void RefBase::Clear() {
  world_ = nullptr;
  node_ = 0;
  component_ = 0;
  name_.clear();
  reported_ = false;
}

// node_ is tested first because world_ is null while nothing is set.
Node* RefBase::PeekNode() const { return node_ == 0 ? nullptr : world_->Resolve(node_); }

Component* RefBase::PeekComponent() const {
  const Node* node = PeekNode();
  if (node == nullptr) return nullptr;
  for (const auto& c : node->Components()) {
    if (c->Serial() == component_) return c->IsDestroyed() ? nullptr : c.get();
  }
  return nullptr;
}

void RefBase::ReportGone() const {
  if (reported_) return;
  // Clear lowers this again, so a new target gets its own log line.
  reported_ = true;
  Log("Reference to " + name_ + " reads as none: it was destroyed");
}

}  // namespace tomira::platform::detail
