// A component: behaviour attached to a scene object. Game code derives from
// Component and overrides the notifications it needs.
//
// Notifications, in the order the engine sends them:
// - Awake: once, when the component first exists on an active object
//   (at once for AddComponent on an active object, at scene load for scene
//   objects, on first activation otherwise).
// - OnEnable: after Awake, and whenever the component or its object becomes
//   enabled/active again.
// - Start: once, at the start of the first frame in which the component is
//   active and enabled, before any FixedUpdate or Update of that frame. A
//   component created during an Update starts in the next frame.
// - FixedUpdate: zero or more times per frame, one per fixed step.
// - Tick(gameDeltaTime): for components that called SubscribeTick, zero or
//   more times per frame, one per 1/60 s of real time (at most 20 a frame;
//   see FrameClock::TakeTicks); gameDeltaTime is time scale / 60. What runs
//   per tick looks the same at every frame rate.
// - Update: once per frame. Components update in creation order (scene
//   objects in file order: parents before children).
// - (frame tasks resume; see task/task_scheduler.hpp)
// - Animate(dt): once per frame for engine components that asked for it
//   (animators, particles, tweens), after the tasks.
// - LateUpdate: once per frame after animation.
// - OnDisable: when the component or its object is disabled/deactivated, and
//   before OnDestroy.
// - OnDestroy: when the object or component is destroyed (always at the end
//   of the frame in which Destroy was asked). A destroyed component gets no
//   Update or task step after the call to Destroy.
// - OnApplicationPause(paused), OnApplicationQuit, OnSceneLoaded(name): sent
//   to every awake component.
//
// Frame tasks started with StartTask belong to the component: they stop
// when it is destroyed or its object is deactivated (not when only the
// component is disabled).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/ref.hpp"
#include "platform/task/task.hpp"

namespace tomira::platform {

class Node;
class World;

class Component : public TaskOwner {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  World& GetWorld() const;
  bool IsAttached() const { return node_ != nullptr; }
  // Unique among the world's components (Ref<T> finds a component by it).
  std::uint64_t Serial() const { return serial_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Tick(float /*gameDeltaTime*/) {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void Animate(float /*deltaTime*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnSceneLoaded(std::string_view /*sceneName*/) {}

  // Runs the task's first step at once; see task/task_scheduler.hpp.
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle handle);
  void StopAllTasks();
  bool IsTaskRunning(TaskHandle handle) const;

  bool TasksMayRun() const override;

  // What the engine's own passes look for, without a cast per component.
  enum Role : unsigned { kRoleDraw = 1, kRoleCamera = 2, kRoleCanvas = 4, kRoleClip = 8, kRoleGroup = 16 };
  unsigned Roles() const { return roles_; }

  // The registry name of this component's type ("" when unregistered).
  const std::string& TypeName() const { return typeName_; }

 protected:
  // Copies configuration only (used when instantiating a template).
  Component(const Component& other)
      : TaskOwner(),
        enabled_(other.enabled_),
        animates_(other.animates_),
        ticks_(other.ticks_),
        roles_(other.roles_),
        typeName_(other.typeName_) {}
  // Call in the constructor to receive Animate() each frame.
  void RequestAnimate() { animates_ = true; }
  // Starts or stops Tick() calls (at any time, the constructor included).
  void SubscribeTick();
  void UnsubscribeTick() { ticks_ = false; }
  bool TickSubscribed() const { return ticks_; }
  void AddRole(Role role) { roles_ |= role; }

 private:
  friend class Node;
  friend class World;
  friend class ComponentRegistry;

  Node* node_ = nullptr;
  std::uint64_t serial_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable sent and no OnDisable since
  bool destroyed_ = false;
  bool startQueued_ = false;
  bool destroySent_ = false;
  bool animates_ = false;
  bool ticks_ = false;
  bool tickListed_ = false;  // in the world's tick list
  bool nodeActive_ = false;  // mirror of the object's ActiveInHierarchy, read by the update loops
  unsigned roles_ = 0;
  std::string typeName_;
};

}  // namespace tomira::platform
