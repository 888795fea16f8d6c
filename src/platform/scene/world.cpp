/*
 * Runs the life of a tree of nodes and their components: creation, look-up by path, notifications,
 * copying, scene changes and the phases of a frame. Nodes are owned by their parent's list or the
 * root list; the other lists hold plain pointers. Destruction therefore takes two steps: objects
 * are marked at once, and DestroyNow later notifies them, clears those lists and frees them. An
 * open frame or batch puts the second step off. Between BeginFrame and FinishFrame the Run methods
 * walk the lists by index, so components may be added or marked meanwhile.
 */
#include "platform/scene/world.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace tomira::platform {
namespace {

// An exception from one component ends that notification only: it is
// logged and the frame goes on with the next component.
template <class F>
void Guarded(Component& c, const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log(std::string(what) + " of " + c.GetNode().Path() + " (" + c.TypeName() + ") failed: " + e.what());
  } catch (...) {
    Log(std::string(what) + " of " + c.GetNode().Path() + " (" + c.TypeName() + ") failed");
  }
}

}  // namespace

namespace {

// Stands in when no backend installed services: offers nothing, safely.
class NoPlatformServices final : public PlatformServices {
 public:
  std::string DataFolder() const override { return {}; }
  std::shared_ptr<const CaptureStatus> CaptureScreen(std::string_view fileName) override {
    return requests_.Request({}, fileName);
  }
  bool Share(const ShareContent&) override {
    Log("share: this backend has no share function");
    return false;
  }
  bool OpenUrl(std::string_view url) override {
    // Only the first 80 characters go to the log; substr accepts shorter texts as they are.
    Log("open url: this backend cannot open " + std::string(url.substr(0, 80)));
    return false;
  }
  bool SetClipboardText(std::string_view text) override {
    // Kept in memory only, so a text can be read back here but does not reach other programs.
    clipboard_ = text;
    return true;
  }
  std::string ClipboardText() const override { return clipboard_; }
  NetworkReachability Reachability() const override { return NetworkReachability::None; }
  std::string AppVersion() const override { return {}; }

 private:
  CaptureRequests requests_;
  std::string clipboard_;
};

}  // namespace

World::World() = default;

World::~World() {
  // Frame and batch are declared over first, so that a Destroy called from an OnDestroy below is
  // not held back.
  inFrame_ = false;
  batchDepth_ = 0;
  for (const auto& root : roots_) MarkDestroyed(*root);
  // Nodes queued earlier are roots or lie below one, so the queue is rebuilt with each root once.
  dyingNodes_.clear();
  for (const auto& root : roots_) dyingNodes_.push_back(root.get());
  DestroyNow();
}

void World::SetScreenSize(int width, int height) {
  // Neither side can drop below 1: a size of 0 by -5 becomes 1 by 1.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

SettingsStore& World::Settings() {
  // An installed store wins even if the fallback was already in use; what was written to the
  // fallback is not carried over.
  if (settings_ != nullptr) return *settings_;
  // The fallback is made once, so the log line appears once however often settings are read.
  if (!fallbackSettings_) {
    Log("No settings store installed; settings are kept in memory only");
    fallbackSettings_ = std::make_unique<MemorySettingsStore>();
  }
  return *fallbackSettings_;
}

PlatformServices& World::Services() {
  if (services_ != nullptr) return *services_;
  if (!fallbackServices_) fallbackServices_ = std::make_unique<NoPlatformServices>();
  return *fallbackServices_;
}

std::shared_ptr<Material> World::FindMaterial(std::string_view name) const {
  const auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

void World::AddMaterial(std::string name, std::shared_ptr<Material> material) {
  // A name in use is given the new material; whoever holds the old shared pointer keeps the old
  // one.
  materials_[std::move(name)] = std::move(material);
}

Node& World::CreateNode(std::string name, Node* parent) {
  auto owned = std::make_unique<Node>(*this, std::move(name));
  // Stays valid when owned is moved into a list below, since only the pointer moves and not the
  // node.
  Node& node = *owned;
  std::uint32_t index = 0;
  // The slot freed last is taken first, so a new node often gets the index of a dead one; the
  // generation tells the two apart.
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].node = &node;
  // Generation in the upper 32 bits, slot index in the lower: generation 3 in slot 5 gives
  // 12884901893. The cast gives the shift 64 bits to work in.
  node.id_ = static_cast<std::uint64_t>(slots_[index].generation) << 32 | index;
  // Makes an index built earlier out of date; Lookup compares this number before using one.
  ++treeVersion_;
  node.parent_ = parent;
  node.matrixValid_ = false;
  // Only the parent's state counts here. CloneTree works it out again for originals that are
  // switched off.
  node.activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  return node;
}

void World::EndIndexedLookups() {
  // Begins may nest, and the index is dropped with the last end. An end without a begin does
  // nothing.
  if (indexedLookups_ > 0 && --indexedLookups_ == 0) lookupIndex_.reset();
}

Node* World::Lookup(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // Reached for an empty path and for one made of slashes only.
  if (path.empty()) return nullptr;
  if (indexedLookups_ > 0) {
    if (!lookupIndex_) lookupIndex_ = std::make_unique<LookupIndex>();
    // Built again only if the tree changed since, so a run of look-ups without changes shares one
    // build.
    if (lookupIndex_->Version() != treeVersion_) lookupIndex_->Build(roots_, treeVersion_);
    bool answered = false;
    Node* found = lookupIndex_->Lookup(path, answered);
    // The index may leave a path unanswered; the walk below then decides, so both must follow the
    // same rules.
    if (answered) return found;
  }
  // "A/B/C" gives the head "A" and leaves "B/C" for FindChild. Without a slash the head is the
  // whole path.
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->destroyed_) continue;
    if (slash == std::string_view::npos) {
      // Roots are tried before deeper objects, so a bare "A" gives a root "A" even if an earlier
      // root has a child of that name.
      if (root->name_ == head) return root.get();
    } else if (root->name_ == head) {
      // Several roots may share the name, so a miss under one goes on to the next.
      if (Node* found = root->FindChild(path.substr(slash + 1))) return found;
    }
  }
  if (slash != std::string_view::npos) return nullptr;
  // A bare name: any object of that name, depth first.
  std::vector<const Node*> stack;
  // Pushed in reverse, so that the first root is the first one popped. The children below are
  // pushed the same way, which keeps tree order.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    // Marking covers a whole subtree, so nothing living is missed by not going down here.
    if (n->destroyed_) continue;
    if (n->name_ == head) return const_cast<Node*>(n);
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

void World::ForgetIds(const Node& node) {
  std::vector<const Node*> stack{&node};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    // The cast drops the generation in the upper half and leaves the slot index.
    const auto index = static_cast<std::uint32_t>(n->id_);
    Slot& slot = slots_[index];
    if (slot.node != n) continue;  // forgotten already, with everything below it
    slot.node = nullptr;
    // A slot whose generation would wrap is retired rather than reused.
    if (++slot.generation != 0) freeSlots_.push_back(index);
    for (const auto& child : n->children_) stack.push_back(child.get());
  }
}

Node* World::TryFind(std::string_view path) const { return Lookup(path); }

Node* World::Find(std::string_view path) const {
  Node* found = Lookup(path);
  // The one difference from TryFind: a miss is logged here and silent there.
  if (found == nullptr) Log("Object not found: " + std::string(path));
  return found;
}

// --- component notifications ------------------------------------------------

void World::Adopted(Component& c) {
  c.serial_ = nextComponentSerial_++;
  components_.push_back(&c);
  if (c.animates_) animated_.push_back(&c);
  if (c.ticks_) ListTick(c);
  // In a batch the wake-up waits for EndBatch; Instantiate relies on this to set references before
  // Awake reads them.
  if (batchDepth_ > 0) {
    batch_.push_back(&c);
  } else if (c.node_->activeInHierarchy_) {
    Activated(c);
  }
}

void World::ListTick(Component& c) {
  // A second entry would tick the component twice per step. TickOnce clears the flag when it takes
  // a component off the list.
  if (c.tickListed_) return;
  c.tickListed_ = true;
  ticked_.push_back(&c);
}

void World::EndBatch() {
  // Only the outermost end goes on; an end without a begin is ignored.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // Taken over whole, because an Awake may open a batch of its own, as Instantiate does, and fill
  // batch_ while this loop runs.
  std::vector<Component*> batch = std::move(batch_);
  batch_.clear();
  // What these notifications destroy is freed after the loop, which still
  // points at it; what the batch itself destroyed goes then too.
  ++holdFrees_;
  for (Component* c : batch) {
    // Asked at each turn, since an earlier Awake may have destroyed or switched off a component
    // further on.
    if (!c->destroyed_ && c->node_->activeInHierarchy_) Activated(*c);
  }
  --holdFrees_;
  if (MayFreeNow()) DestroyNow();
}

// Brings a component up as far as its state allows: Awake once in its life, OnEnable once per
// activation, and Start queued for RunStarts. It may be called again at any stage, because the
// flags skip what was done.
void World::Activated(Component& c) {
  if (c.destroyed_ || batchDepth_ > 0) return;
  if (!c.awoken_) {
    // Set before the call, so that an Awake that leads back here does not run twice.
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  // Asked again because Awake may have changed any of this. A disabled component on an active node
  // thus wakes but gets no OnEnable.
  if (c.destroyed_ || !c.node_->activeInHierarchy_ || !c.enabled_) return;
  if (!c.enableSent_) {
    c.enableSent_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  }
  // Without startQueued_, switching off and on before RunStarts would queue the component twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
  }
}

void World::Deactivated(Component& c) {
  tasks_.StopAllOf(&c);
  // OnDisable only answers an OnEnable that was sent, so the two come in pairs.
  if (c.enableSent_) {
    c.enableSent_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

// --- destruction ------------------------------------------------------------

void World::MarkDestroyed(Node& node) {
  // A marked node has its whole subtree marked already, so there is nothing left to do. Marking
  // calls no component code and frees nothing.
  if (node.destroyed_) return;
  node.destroyed_ = true;
  ++treeVersion_;
  for (const auto& c : node.components_) {
    c->destroyed_ = true;
    tasks_.StopAllOf(c.get());
  }
  for (const auto& child : node.children_) MarkDestroyed(*child);
}

void World::Destroy(Node& node) {
  if (node.destroyed_) return;
  MarkDestroyed(node);
  // Only the top of the subtree is queued, since the rest is freed with it. A child destroyed
  // before its parent has its own entry, which DetachAll copes with.
  dyingNodes_.push_back(&node);
  if (MayFreeNow()) DestroyNow();
}

void World::Destroy(Node& node, double delaySeconds) {
  if (delaySeconds <= 0.0) {
    Destroy(node);
    return;
  }
  // Measured on the game clock and served by FinishFrame. If the node goes earlier, DestroyNow
  // removes the entry.
  delayed_.push_back(Delayed{&node, clock_.Time() + delaySeconds});
}

void World::Destroy(Component& component) {
  if (component.destroyed_) return;
  // The node still owns the component after this; DestroyNow takes it out of the node's list.
  component.destroyed_ = true;
  tasks_.StopAllOf(&component);
  dyingComponents_.push_back(&component);
  if (MayFreeNow()) DestroyNow();
}

void World::SendDestroy(Component& c) {
  // A child queued along with its parent is reached twice, but must be told once.
  if (c.destroySent_) return;
  c.destroySent_ = true;
  if (c.enableSent_) {
    c.enableSent_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // A component that did not wake goes without a word.
  if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void World::SendDestroyTree(Node& node) {
  // Size and element are read anew at each turn, because a handler may add to the list and move
  // its storage. Parents are told before their children.
  for (std::size_t i = 0; i < node.Components().size(); ++i) SendDestroy(*node.Components()[i]);
  for (std::size_t i = 0; i < node.Children().size(); ++i) SendDestroyTree(*node.Children()[i]);
}

void World::DestroyNow() {
  // Handlers may destroy more objects, which fill the queues again, so this goes round until both
  // stay empty.
  while (!dyingNodes_.empty() || !dyingComponents_.empty()) {
    std::vector<Node*> nodes = std::move(dyingNodes_);
    std::vector<Component*> comps = std::move(dyingComponents_);
    // A moved-from vector has no promised content, so it is emptied explicitly before handlers add
    // to it.
    dyingNodes_.clear();
    dyingComponents_.clear();
    // Everyone in the round is told before anything in it is freed, so handlers can still reach
    // each other's objects.
    for (Node* n : nodes) SendDestroyTree(*n);
    for (Component* c : comps) SendDestroy(*c);
    // Everything marked so far may go, even what OnDestroy marked just now:
    // it has left the update lists, and it is freed in its own round.
    std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(animated_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(ticked_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(batch_, [](const Component* c) { return c->destroyed_; });
    // An entry left behind would hand FinishFrame a pointer to a freed node.
    std::erase_if(delayed_, [](const Delayed& d) { return d.node->destroyed_; });
    tasks_.Reap();
    // Components go before nodes, because this reads the node that owns each of them.
    for (Component* c : comps) {
      auto& list = c->node_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Has to come before the nodes are freed, since it walks their children. From here on their
    // ids lead nowhere and the slots can be reused.
    for (Node* n : nodes) ForgetIds(*n);
    DetachAll(nodes);
  }
}

void World::DetachAll(const std::vector<Node*>& nodes) {
  // One pass over each parent's list, however many of its entries go: one
  // search per node made removing a scene of many roots quadratic.
  for (Node* n : nodes) n->detaching_ = true;
  std::vector<std::unique_ptr<Node>> freed;
  freed.reserve(nodes.size());
  for (Node* n : nodes) {
    if (!n->detaching_) continue;  // its list was gone through already
    auto& list = n->parent_ != nullptr ? n->parent_->children_ : roots_;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]->detaching_) {
        list[i]->detaching_ = false;
        freed.push_back(std::move(list[i]));
      } else {
        // Survivors close up in order: in a, b, c with b leaving, a stays at 0, c moves from 2 to
        // 1 and the list is cut to 2.
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
      }
    }
    list.resize(kept);
  }
  // Freed only now: a freed subtree may hold lists still to go through.
  freed.clear();
}

void World::RefreshRoles() {
  if (!rolesDirty_) return;
  rolesDirty_ = false;
  struct Walk {
    static unsigned Run(Node& n) {
      // A node's mask joins its own roles with those of its subtree: own 1 with children 2 and 4
      // gives 7.
      unsigned mask = n.roles_;
      for (const auto& child : n.children_) mask |= Run(*child);
      n.subtreeRoles_ = mask;
      return mask;
    }
  };
  for (const auto& root : roots_) Walk::Run(*root);
}

void World::KeepAcrossScenes(Node& node) {
  // ClearScene looks for the kept mark on roots only, so a node deeper down has to become a root
  // first.
  if (node.parent_ != nullptr) node.SetParent(nullptr);
  node.kept_ = true;
}

// --- instantiation ----------------------------------------------------------

Node& World::CloneTree(const Node& original, Node* parent, RefMap& map, std::vector<Component*>& clones) {
  Node& copy = CreateNode(original.name_, parent);
  copy.transform = original.transform;
  copy.layer = original.layer;
  copy.activeSelf_ = original.activeSelf_;
  // CreateNode took the node as switched on. This must be settled before the children are cloned,
  // because they read it from their parent.
  copy.activeInHierarchy_ = copy.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  // Recorded for the remap step in Instantiate, which needs to know the copy of each original.
  map.nodes[&original] = &copy;
  for (const auto& c : original.components_) {
    if (c->destroyed_) continue;
    const TypeInfo* info = registry_.Find(*c);
    if (info == nullptr || !info->clone) {
      Log("Instantiate: component of " + original.Path() + " is not registered for copying; left out");
      continue;
    }
    std::unique_ptr<Component> clone = info->clone(*c);
    clone->typeName_ = info->name;
    map.components[c.get()] = clone.get();
    // The plain pointers stay good after Attach takes the component over, as the object itself
    // does not move.
    clones.push_back(clone.get());
    copy.Attach(std::move(clone));
  }
  for (const auto& child : original.children_) {
    if (!child->destroyed_) CloneTree(*child, &copy, map, clones);
  }
  return copy;
}

Node& World::Instantiate(const Node& original, Node* parent) {
  // Holds back Awake until the references of the copy are set.
  BeginBatch();
  RefMap map;
  std::vector<Component*> clones;
  Node& copy = CloneTree(original, parent, map, clones);
  // Only after the whole tree is copied, since a field may point at an object that CloneTree
  // reaches later.
  for (Component* c : clones) {
    if (const TypeInfo* info = registry_.Find(*c)) {
      for (const auto& [name, field] : info->fields) field.remap(*c, map);
    }
  }
  EndBatch();
  return copy;
}

// --- scenes -----------------------------------------------------------------

void World::LoadScene(std::string sceneName) {
  if (!MayFreeNow()) {
    // Kept for FinishFrame. A second request before then replaces the first.
    pendingScene_ = std::move(sceneName);
    return;
  }
  PerformSceneLoad(sceneName, nullptr);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string sceneName) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = sceneName;
  // Nothing is loaded yet: FinishFrame picks the operation up and reports progress through the
  // object returned here.
  pendingOp_ = op;
  return op;
}

void World::ClearScene() {
  for (const auto& root : roots_) {
    // A root already destroyed is in the queue and must not be added again.
    if (!root->kept_ && !root->destroyed_) {
      MarkDestroyed(*root);
      dyingNodes_.push_back(root.get());
    }
  }
  if (MayFreeNow()) DestroyNow();
}

void World::PerformSceneLoad(const std::string& name, SceneLoadOperation* op) {
  bool ok = false;
  if (!sceneLoader_) {
    Log("Scene load without a scene loader: " + name);
  } else {
    ok = sceneLoader_(*this, name);
  }
  if (op != nullptr) {
    // Set after a failure too, so that code waiting for the end does not wait on; failed tells the
    // two apart.
    op->isDone = true;
    op->failed = !ok;
    op->progress = 1.0f;
  }
  // After a failure the scene name stays as it was and no component is told.
  if (!ok) return;
  sceneName_ = name;
  // The size is read at each turn, so components added by a handler are reached as well, provided
  // they woke.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->destroyed_ && c->awoken_) Guarded(*c, "OnSceneLoaded", [&] { c->OnSceneLoaded(name); });
  }
}

// --- application notifications ---------------------------------------------

void World::NotifyPause(bool paused) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->destroyed_ && c->awoken_) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void World::NotifyQuit() {
  // Set before the handlers run, so they already see the world as quitting.
  quitting_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->destroyed_ && c->awoken_) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

Component* World::SingletonInstance(std::type_index type) const {
  const auto it = singletons_.find(type);
  return it == singletons_.end() ? nullptr : it->second;
}

void World::SetSingletonInstance(std::type_index type, Component* instance) {
  // Null removes the entry, so a type without an instance and an unknown type look the same.
  if (instance == nullptr) {
    singletons_.erase(type);
  } else {
    singletons_[type] = instance;
  }
}

// --- frame phases -----------------------------------------------------------

void World::BeginFrame(double unscaledDeltaTime, double realTime) {
  // From here to FinishFrame destruction only marks, which keeps the plain pointers in the phase
  // loops valid.
  inFrame_ = true;
  clock_.BeginFrame(unscaledDeltaTime, realTime);
  // Handed over after the clock has moved on, so tasks see the time of this frame.
  tasks_.SetClock(TaskClock{clock_.Time(), clock_.RealtimeSinceStartup(), clock_.FrameCount()});
  input_.BeginFrame();
}

void World::RunStarts() {
  // Taken over first, so a component that a Start brings up is queued for the next call and not
  // added to the list being walked.
  std::vector<Component*> pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (Component* c : pending) {
    if (c->destroyed_) continue;
    if (!c->enabled_ || !c->node_->activeInHierarchy_) {
      c->startQueued_ = false;  // queued again when it becomes active
      continue;
    }
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
}

void World::RunFixedUpdates() {
  const int steps = clock_.TakeFixedSteps();
  for (int s = 0; s < steps; ++s) {
    // Fixed at the start of the step: a component added during it gets its first FixedUpdate in
    // the next step.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (Runs(*c)) Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
  }
}

void World::TickOnce(float gameDeltaTime) {
  bool stale = false;
  const std::size_t n = ticked_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = ticked_[i];
    if (!c->ticks_) {
      // Only noted here, because erasing in the loop would shift the entries still to come.
      stale = true;
    } else if (Runs(*c)) {
      Guarded(*c, "Tick", [&] { c->Tick(gameDeltaTime); });
    }
  }
  if (stale) {
    std::erase_if(ticked_, [](Component* c) {
      if (c->ticks_) return false;
      // Lets ListTick put the component back if it wants ticks again.
      c->tickListed_ = false;
      return true;
    });
  }
}

void World::RunTicks() {
  const int ticks = clock_.TakeTicks();
  for (int t = 0; t < ticks; ++t) TickOnce(clock_.TickDeltaTime());
}

void World::StepTicks(int count) {
  const bool wasInFrame = inFrame_;
  // Counts as a frame for the time of the ticks, so that what they destroy is only marked. The
  // earlier state is put back below, and outside a frame the marked objects are then freed.
  inFrame_ = true;
  for (int t = 0; t < count; ++t) TickOnce(clock_.TickDeltaTime());
  // A negative count runs no tick and is counted as none.
  clock_.CountTicks(std::max(0, count));
  inFrame_ = wasInFrame;
  if (MayFreeNow()) DestroyNow();
}

void World::RunUpdates() {
  // Components added during the pass lie beyond n and wait for the next frame.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (Runs(*c)) Guarded(*c, "Update", [&] { c->Update(); });
  }
}

void World::RunTasks() { tasks_.ResumeFramePass(); }

void World::RunAnimate() {
  const float dt = clock_.DeltaTime();
  const std::size_t n = animated_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = animated_[i];
    if (Runs(*c)) Guarded(*c, "Animate", [&] { c->Animate(dt); });
  }
}

void World::RunLateUpdates() {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (Runs(*c)) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
  }
}

void World::RunEndOfFrame() { tasks_.ResumeEndOfFramePass(); }

void World::FinishFrame() {
  const double now = clock_.Time();
  std::vector<Node*> due;
  std::erase_if(delayed_, [&](const Delayed& d) {
    // The margin absorbs rounding: 0.1 + 0.2 comes out slightly above 0.3 and is still due at 0.3.
    if (d.dueTime > now + 1e-9) return false;
    due.push_back(d.node);
    return true;
  });
  // Done after the list is sorted out and while the frame is still open, so this only marks. A
  // node listed twice is thus still there for the second call, which returns at once.
  for (Node* n : due) Destroy(*n);
  inFrame_ = false;
  DestroyNow();
  tasks_.Reap();
  if (pendingOp_) {
    std::shared_ptr<SceneLoadOperation> op = pendingOp_;
    // 0.9 stands for ready but not activated; PerformSceneLoad sets 1.
    if (op->progress < 0.9f) op->progress = 0.9f;
    // Until this is allowed the operation stays pending and is looked at again at the end of each
    // frame.
    if (op->allowSceneActivation) {
      // Cleared before the load, so a new request made during it is not lost. The local pointer
      // keeps the operation alive.
      pendingOp_.reset();
      PerformSceneLoad(op->sceneName, op.get());
    }
  }
  // Comes after the asynchronous load, so if both are due the scene named here is the one that
  // remains.
  if (!pendingScene_.empty()) {
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    PerformSceneLoad(name, nullptr);
  }
}

}  // namespace tomira::platform
