/*
 * Keeps a scene object's place in the tree and the two things derived from it, world matrices and
 * inherited activity. Matrices are pulled: a read climbs to the root and recomputes only where a
 * local value or a parent's version changed. Activity is pushed: a change runs down the subtree
 * and tells the World about the components affected. Moving a node under another parent touches
 * both, and like renaming it advances the World's tree version, so that lookups built for the
 * earlier tree can be told apart.
 */
#include "platform/scene/node.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() = default;

std::string Node::Path() const {
  // Sized first and filled from the end: linear in the path's length.
  std::size_t length = 0;
  // Each name counts one extra for a separator and the last needs none, hence length - 1: "Root"
  // and "Leaf" give 5 + 5 - 1 = 9.
  for (const Node* p = this; p != nullptr; p = p->parent_) length += p->name_.size() + 1;
  std::string path(length - 1, '/');
  std::size_t end = path.size();
  for (const Node* p = this; p != nullptr; p = p->parent_) {
    end -= p->name_.size();
    std::copy(p->name_.begin(), p->name_.end(), path.begin() + static_cast<std::ptrdiff_t>(end));
    // Steps over a '/' the string was filled with; at the root, end is already 0 and must not
    // wrap.
    if (end > 0) --end;
  }
  return path;
}

const Mat4& Node::WorldMatrix() const {
  const bool localChanged = !matrixValid_ || transform.position != cachedPosition_ || transform.rotation != cachedRotation_ ||
                            transform.scale != cachedScale_;
  if (localChanged) {
    localMatrix_ = transform.Matrix();
    cachedPosition_ = transform.position;
    cachedRotation_ = transform.rotation;
    cachedScale_ = transform.scale;
  }
  if (parent_ == nullptr) {
    if (localChanged) {
      worldMatrix_ = localMatrix_;
      ++worldVersion_;
    }
  } else {
    // Must come before the version test, because this call is what brings the parent's
    // worldVersion_ up to date.
    const Mat4& parentWorld = parent_->WorldMatrix();
    if (localChanged || parent_->worldVersion_ != parentVersion_) {
      worldMatrix_ = parentWorld * localMatrix_;
      parentVersion_ = parent_->worldVersion_;
      ++worldVersion_;
    }
  }
  matrixValid_ = true;
  return worldMatrix_;
}

Vec3 Node::WorldPosition() const {
  return parent_ == nullptr ? transform.position : parent_->WorldMatrix().TransformPoint(transform.position);
}

Vec3 Node::LossyScale() const {
  Vec3 s = transform.scale;
  for (const Node* p = parent_; p != nullptr; p = p->parent_) s = s * p->transform.scale;
  return s;
}

void Node::SetWorldPosition(Vec3 position) {
  transform.position = parent_ == nullptr ? position : parent_->WorldMatrix().AffineInverse().TransformPoint(position);
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int Node::SiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : world_->Roots();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Node::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;  // roots keep their order
  auto& list = parent_->children_;
  const int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < 0 || from == index) return;
  // index is the final position, counted after the removal: moving A to 2 in A, B, C leaves B, C
  // and then gives B, C, A.
  auto owned = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
}

Node& Node::CreateChild(std::string name) { return world_->CreateNode(std::move(name), this); }

bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* p = this; p != nullptr; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

// Hands over ownership but leaves parent_ as it was, so the caller has to set it and store the
// node again; null when the list does not hold this node.
std::unique_ptr<Node> Node::Detach() {
  auto& list = parent_ != nullptr ? parent_->children_ : world_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<Node> owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Node::SetName(std::string name) {
  name_ = std::move(name);
  ++world_->treeVersion_;
}

bool Node::SetParent(Node* parent, bool keepWorldPosition) {
  if (parent == parent_) return true;
  // IsDescendantOf counts the node itself, so this also refuses parent == this.
  if (parent != nullptr && parent->IsDescendantOf(*this)) {
    Log("Cannot move " + Path() + " under its own descendant " + parent->Path());
    return false;
  }
  // Read while the old parent is still linked; later the same local position would mean another
  // place.
  const Vec3 world = WorldPosition();
  world_->rolesDirty_ = true;
  ++world_->treeVersion_;
  std::unique_ptr<Node> owned = Detach();
  if (!owned) return false;
  parent_ = parent;
  // Versions of two parents can coincide, so parentVersion_ alone could keep a matrix made from
  // the old parent.
  matrixValid_ = false;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(owned));
    kept_ = false;
  } else {
    world_->roots_.push_back(std::move(owned));
  }
  if (keepWorldPosition) SetWorldPosition(world);
  // Comes last so that notifications see the node in its new place.
  RefreshActive(parent == nullptr || parent->activeInHierarchy_);
  return true;
}

namespace {

Node* FindIn(const Node& from, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : from.Children()) {
    if (child->IsDestroyed() || child->Name() != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // A miss goes on to the next child of the same name: if only the second of two children "a"
    // has a "b", "a/b" is still found.
    if (Node* found = FindIn(*child, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

Node* Node::FindChild(std::string_view path) const {
  if (path.empty()) return nullptr;
  return FindIn(*this, path);
}

Node* Node::Find(std::string_view path) const {
  Node* found = FindChild(path);
  if (found == nullptr) Log("Object not found: " + Path() + "/" + std::string(path));
  return found;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

void Node::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Children depend on this node only through this value, so the walk can end here when it is
  // unchanged.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Flags are set before the first notification, so a component told early already finds the
  // others up to date.
  for (const auto& c : components_) c->nodeActive_ = now;
  // Index loops: a notification may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (now) {
      world_->Activated(c);
    } else {
      world_->Deactivated(c);
    }
    // The nested call has gone on with the newer state; continuing here would send outdated
    // notifications.
    if (activeInHierarchy_ != now) return;  // a notification flipped us again
  }
  // Passes the member, not now, since a child's notification may change this node during the loop.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.node_ = this;
  c.nodeActive_ = activeInHierarchy_;
  if (c.typeName_.empty()) {
    if (const TypeInfo* info = world_->Registry().Find(c)) c.typeName_ = info->name;
  }
  roles_ |= c.Roles();
  if (c.Roles() != 0) world_->rolesDirty_ = true;
  components_.push_back(std::move(component));
  // Called once the component is in the list with its node and activity set, so the World can use
  // it like any other.
  world_->Adopted(c);
  return c;
}

}  // namespace tomira::platform
