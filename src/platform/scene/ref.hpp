// Ref<T>: a safe reference from one component to another scene object
// (Ref<Node>) or to a component (Ref<Button>). It keeps the target's id and
// generation, not its address, and asks the World each time it is read:
// once the target is destroyed it reads as none (nullptr), and the first
// such read writes one log line. Use it for every field that points at
// another object; scene files fill it from an object path.
//
//   Ref<Node> panel;            // .Field("panel", &Menu::panel)
//   if (Node* p = panel) p->SetActive(true);
//
// A Ref converts to T* (nullptr when none), so it reads like a pointer; keep
// the pointer only for the moment, never across frames. Peek() is the read
// without the log line, for code that expects the target may be gone
// (tearing down).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace tomira::platform {

class Component;
class Node;
class World;

namespace detail {

class RefBase {
 protected:
  void SetNode(const Node* node);
  void SetComponent(const Component* component);
  Node* PeekNode() const;
  Component* PeekComponent() const;
  // Logs once when something was set and is gone now.
  void ReportGone() const;
  bool IsSet() const { return node_ != 0; }
  void Clear();

 private:
  World* world_ = nullptr;
  std::uint64_t node_ = 0;       // Node::Id()
  std::uint64_t component_ = 0;  // Component::Serial(); 0 for an object reference
  std::string name_;             // the target's name, for the log line
  mutable bool reported_ = false;
};

}  // namespace detail

template <class T>
class Ref : private detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Clear();
    return *this;
  }

  // The target, or nullptr when none was set or it has been destroyed.
  T* Get() const {
    T* target = Peek();
    if (target == nullptr && IsSet()) ReportGone();
    return target;
  }
  T* Peek() const {
    if constexpr (std::is_same_v<T, Node>) {
      return PeekNode();
    } else {
      return static_cast<T*>(PeekComponent());
    }
  }
  // For "this object when unset" fields: `fallback` when nothing was set; a
  // set target that is gone still reads as none.
  T* OrIfUnset(T* fallback) const { return IsSet() ? Get() : fallback; }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
  // Whether a target was set (it may be gone since).
  bool IsSet() const { return RefBase::IsSet(); }
  void Reset() { Clear(); }

 private:
  void Set(T* target) {
    // Checked here, not on the class: a Ref may name a type declared later.
    static_assert(std::is_same_v<T, Node> || std::is_base_of_v<Component, T>, "Ref refers to a Node or a Component");
    if constexpr (std::is_same_v<T, Node>) {
      SetNode(target);
    } else {
      SetComponent(target);
    }
  }
};

}  // namespace tomira::platform
