// A scene object: name, parent, children, active flag, local transform,
// layer and components. Nodes are owned by their parent (roots by the
// World); create them through World::CreateNode or Node::CreateChild and
// end them with World::Destroy.
//
// Lookups: Find("a/b") walks child names from this node; it gives nullptr
// and writes a log line when nothing matches. FindChild never logs (for
// probing). Inactive objects are found too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/transform.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {

class World;

class Node {
 public:
  Node(World& world, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  World& GetWorld() const { return *world_; }
  // The object's slot and that slot's generation: no other object of the
  // World has it while this one lives or after. World::Resolve(id) gives
  // the node while it lives; Ref<Node> (scene/ref.hpp) wraps that.
  std::uint64_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  // "Root/Child/Leaf".
  std::string Path() const;

  Transform transform;
  int layer = 0;

  // Kept between calls and made again only when this object's transform
  // or a parent's world matrix changed since (compared by value, since
  // the transform is a plain field).
  const Mat4& WorldMatrix() const;
  Vec3 WorldPosition() const;
  // World scale without rotation effects (product of local scales).
  Vec3 LossyScale() const;
  void SetWorldPosition(Vec3 position);

  // --- hierarchy ---
  Node* Parent() const { return parent_; }
  // Moves this node under `parent` (nullptr: to the scene root). Keeps the
  // local transform, or with keepWorldPosition the position in the world
  // (rotation and scale stay local). Refuses to make a node its own
  // ancestor.
  bool SetParent(Node* parent, bool keepWorldPosition = false);
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* Child(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(ChildCount() - 1); }
  Node& CreateChild(std::string name);

  Node* Find(std::string_view path) const;
  Node* FindChild(std::string_view path) const;
  bool IsDescendantOf(const Node& ancestor) const;

  // --- activity ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  // Takes a component made elsewhere (the registry's factories).
  Component& Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroyed()) out.push_back(t);
    }
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Union of the Component::Roles of the components ever attached: lets
  // the drawing pass skip plain objects without touching their components.
  unsigned ComponentRoles() const { return roles_; }
  // The same for the whole subtree (this object and everything below it),
  // as of the last World::RefreshRoles; may be stale-high after a destroy.
  unsigned SubtreeRoles() const { return subtreeRoles_; }

 private:
  friend class World;

  void RefreshActive(bool parentActive);
  std::unique_ptr<Node> Detach();

  World* world_;
  std::uint64_t id_ = 0;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool kept_ = false;  // survives scene changes (roots only)
  bool detaching_ = false;  // picked out by World::DetachAll
  unsigned roles_ = 0;
  unsigned subtreeRoles_ = 0;

  // World matrix cache (see WorldMatrix).
  mutable Vec3 cachedPosition_, cachedRotation_, cachedScale_;
  mutable Mat4 localMatrix_, worldMatrix_;
  mutable std::uint64_t worldVersion_ = 0;   // grows whenever worldMatrix_ changes
  mutable std::uint64_t parentVersion_ = 0;  // the parent's worldVersion_ that worldMatrix_ was made from
  mutable bool matrixValid_ = false;
};

}  // namespace tomira::platform
