// The World holds the scene objects and the engine's per-run services: the
// frame clock, the task scheduler, input state, the component registry and
// the picture cache. It is the one place game code reaches engine state
// from (through Component::GetWorld()).
//
// The engine drives a frame through the phase calls below, in this order:
//   BeginFrame, RunStarts, (UI input), RunFixedUpdates, RunTicks, RunUpdates,
//   RunTasks, RunAnimate, RunLateUpdates, (drawing), RunEndOfFrame,
//   FinishFrame.
// FinishFrame sends OnDisable/OnDestroy to everything destroyed during the
// frame, frees it, destroys delayed objects that are due, and performs a
// requested scene change. Nothing is freed in the middle of a frame.
//
// Objects kept across scene changes (KeepAcrossScenes) are roots that a
// scene load leaves alone; every other root ends with its scene.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/input/input_state.hpp"
#include "platform/resource/material.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/lookup_index.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/task/task_scheduler.hpp"
#include "platform/text/text_measurer.hpp"
#include "platform/time/frame_clock.hpp"

namespace tomira::platform {

class PictureCache;
class PlatformServices;
class ResourceProvider;
class SettingsStore;

// Progress of a scene load started with LoadSceneAsync.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0.0f;            // 0.9 once the scene is ready to activate
  bool allowSceneActivation = true;  // hold back the switch while false
  bool isDone = false;
  bool failed = false;
};

class World {
 public:
  // Builds a scene into the world from its name; false when it cannot
  // (the loader reports why). Set by the engine from the scene source.
  using SceneLoader = std::function<bool(World&, const std::string& sceneName)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- services ---
  FrameClock& Clock() { return clock_; }
  const FrameClock& Clock() const { return clock_; }
  TaskScheduler& Tasks() { return tasks_; }
  input::InputState& Input() { return input_; }
  const input::InputState& Input() const { return input_; }
  ComponentRegistry& Registry() { return registry_; }
  PictureCache* Pictures() const { return pictures_; }
  void SetPictures(PictureCache* pictures) { pictures_ = pictures; }
  const ResourceProvider* Resources() const { return resources_; }
  void SetResources(const ResourceProvider* resources) { resources_ = resources; }
  // Measures text for game code (shrink to fit); null when no fonts are set up.
  text::TextMeasurer* TextMeasure() const { return textMeasure_; }
  void SetTextMeasure(text::TextMeasurer* measure) { textMeasure_ = measure; }
  // Named materials shared by everything that uses them (scene files
  // define them in "materials"); nullptr for an unknown name.
  std::shared_ptr<Material> FindMaterial(std::string_view name) const;
  void AddMaterial(std::string name, std::shared_ptr<Material> material);
  // The settings store (committed by the engine at every frame end);
  // components build their SaveManager on it. Without one installed, an
  // in-memory store stands in (with a log line), so nothing crashes.
  SettingsStore& Settings();
  void SetSettings(SettingsStore* settings) { settings_ = settings; }
  // Data folder, capture, share, web addresses, clipboard, reachability
  // (services/platform_services.hpp). Without a backend's, a set that
  // offers nothing stands in (no data folder, no network).
  PlatformServices& Services();
  void SetServices(PlatformServices* services) { services_ = services; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // --- objects ---
  Node& CreateNode(std::string name, Node* parent = nullptr);
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  // "System/LotteryManager": the first segment names a root. Without a
  // slash the whole tree is searched for the name. Logs when not found.
  Node* Find(std::string_view path) const;
  // As Find, without the log line.
  Node* TryFind(std::string_view path) const;
  // Between these, look-ups are answered from an index of the tree (made
  // again after any change to it), for many look-ups in a row such as a
  // scene file's references; a failing one then costs no walk of the scene.
  void BeginIndexedLookups() { ++indexedLookups_; }
  void EndIndexedLookups();
  // A copy of `original` with its children and registered components
  // (references inside the copied tree are pointed at the copies).
  Node& Instantiate(const Node& original, Node* parent = nullptr);
  // The node with this id, or nullptr once it is destroyed (or for 0).
  Node* Resolve(std::uint64_t id) const {
    const auto index = static_cast<std::uint32_t>(id);
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation != static_cast<std::uint32_t>(id >> 32) || slot.node == nullptr || slot.node->destroyed_
               ? nullptr
               : slot.node;
  }
  void Destroy(Node& node);
  void Destroy(Node& node, double delaySeconds);
  void Destroy(Component& component);
  void KeepAcrossScenes(Node& node);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (c->destroyed_) continue;
      if (!includeInactive && !c->node_->ActiveInHierarchy()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  std::size_t ComponentCount() const { return components_.size(); }

  // --- scenes ---
  const std::string& SceneName() const { return sceneName_; }
  void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
  // Replaces the current scene at the end of this frame (at once when no
  // frame is running). Survivors stay; OnSceneLoaded goes to everyone.
  void LoadScene(std::string sceneName);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string sceneName);
  // Used by scene loaders: destroys every root that is not kept, now.
  void ClearScene();
  void SetSceneName(std::string name) { sceneName_ = std::move(name); }

  // While a batch is open, new components get no Awake/OnEnable; closing
  // the batch sends them in creation order (after their fields are set).
  // Objects destroyed meanwhile are freed when the batch closes (outside a
  // frame), all at once: a loop destroying thousands one by one is linear
  // inside a batch and quadratic outside one.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // --- application notifications ---
  void NotifyPause(bool paused);
  void NotifyQuit();
  bool IsQuitting() const { return quitting_; }
  // Game code asks to end the app; the engine quits once the frame (and its
  // save) is done, so nothing half-written is left behind.
  void RequestQuit() { quitAsked_ = true; }
  bool QuitAsked() const { return quitAsked_; }

  // --- frame phases (called by the engine) ---
  void BeginFrame(double unscaledDeltaTime, double realTime);
  void RunStarts();
  void RunFixedUpdates();
  // The real-time ticks due this frame (FrameClock::TakeTicks).
  void RunTicks();
  // Runs `count` ticks now, outside any frame (the headless runner steps
  // the tick directly with it); what they destroy is freed afterwards.
  void StepTicks(int count);
  void RunUpdates();
  void RunTasks();
  void RunAnimate();
  void RunLateUpdates();
  void RunEndOfFrame();
  void FinishFrame();
  bool InFrame() const { return inFrame_; }

  // Brings Node::SubtreeRoles up to date after objects with engine roles
  // (drawables, cameras, canvases) were added or moved; cheap when nothing
  // changed. The drawing and pointer passes call it.
  void RefreshRoles();

  // Calls fn for every live component in update order.
  template <class Fn>
  void ForEachComponent(Fn&& fn) const {
    for (Component* c : components_) {
      if (!c->destroyed_) fn(*c);
    }
  }

  // Remembered instances of singleton components, by type.
  Component* SingletonInstance(std::type_index type) const;
  void SetSingletonInstance(std::type_index type, Component* instance);
  std::mutex& SingletonMutex() { return singletonMutex_; }

 private:
  friend class Node;
  friend class Component;

  void Adopted(Component& c);
  void ListTick(Component& c);
  void TickOnce(float gameDeltaTime);
  void Activated(Component& c);
  void Deactivated(Component& c);
  void MarkDestroyed(Node& node);
  void DestroyNow();
  static void SendDestroy(Component& c);
  static void SendDestroyTree(Node& node);
  void ForgetIds(const Node& node);
  void DetachAll(const std::vector<Node*>& nodes);
  void PerformSceneLoad(const std::string& name, SceneLoadOperation* op);
  Node* Lookup(std::string_view path) const;
  Node& CloneTree(const Node& original, Node* parent, RefMap& map, std::vector<Component*>& clones);
  static bool Runs(const Component& c) {
    return c.started_ && !c.destroyed_ && c.enabled_ && c.nodeActive_;
  }
  bool MayFreeNow() const { return !inFrame_ && !tasks_.Current() && batchDepth_ == 0 && holdFrees_ == 0; }

  FrameClock clock_;
  TaskScheduler tasks_;
  input::InputState input_;
  ComponentRegistry registry_;
  PictureCache* pictures_ = nullptr;
  const ResourceProvider* resources_ = nullptr;
  SettingsStore* settings_ = nullptr;
  PlatformServices* services_ = nullptr;
  std::unique_ptr<SettingsStore> fallbackSettings_;
  std::unique_ptr<PlatformServices> fallbackServices_;
  text::TextMeasurer* textMeasure_ = nullptr;
  int screenWidth_ = 640;
  int screenHeight_ = 1136;

  std::vector<std::unique_ptr<Node>> roots_;
  // Node ids: slot index (low 32 bits) and the slot's generation (high 32
  // bits), bumped when the slot is freed, so an old id never resolves to a
  // new object. Slot 0 is never used: id 0 means none.
  struct Slot {
    Node* node = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_{Slot{}};
  std::vector<std::uint32_t> freeSlots_;
  std::uint64_t nextComponentSerial_ = 1;
  std::vector<Component*> components_;    // update order
  std::vector<Component*> pendingStart_;
  std::vector<Component*> animated_;      // components with Animate()
  std::vector<Component*> ticked_;        // components subscribed to Tick()
  std::vector<Node*> dyingNodes_;
  std::vector<Component*> dyingComponents_;
  struct Delayed {
    Node* node;
    double dueTime;
  };
  std::vector<Delayed> delayed_;

  std::string sceneName_;
  SceneLoader sceneLoader_;
  std::string pendingScene_;
  std::shared_ptr<SceneLoadOperation> pendingOp_;
  bool inFrame_ = false;
  bool quitting_ = false;
  bool quitAsked_ = false;
  int batchDepth_ = 0;
  int holdFrees_ = 0;
  bool rolesDirty_ = true;
  // Bumped by every change a look-up could see (objects made, moved,
  // renamed, destroyed); the index is rebuilt when it differs.
  std::uint64_t treeVersion_ = 1;
  int indexedLookups_ = 0;
  mutable std::unique_ptr<LookupIndex> lookupIndex_;
  std::vector<Component*> batch_;

  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::unordered_map<std::type_index, Component*> singletons_;
  std::mutex singletonMutex_;
};

}  // namespace tomira::platform
