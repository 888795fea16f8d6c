/*
 * Steps the layered state machines of an animation controller and writes the sampled curves into
 * the node tree. A step moves each layer's clock, calls the events it passed, looks for a
 * transition, and writes the pose once all layers have moved. The parameter values and the
 * per-layer play positions are parallel arrays, indexed by the controller's own parameter and
 * layer numbers, so they mean something only while bound_ equals controller. Code that changes
 * them calls Values() first, which rebuilds both after a controller swap; const readers compare
 * the two pointers instead. Events can run arbitrary component methods, so state is checked again
 * after them.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira::platform {
namespace {

// An axis outside the named range falls to the last component: z here, y for Vec2, alpha for a
// colour.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Channel(gfx::Color& c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : axis == 2 ? c.b : c.a; }

// The number a continuous curve drives on its target; null when the
// target lacks the part (no Graphic, no material, ...).
float* Driven(Node& target, const AnimCurve& curve) {
  Transform& t = target.transform;
  Graphic* g = nullptr;
  switch (curve.property) {
    case AnimProperty::Position: return &Axis(t.position, curve.axis);
    case AnimProperty::Rotation: return &Axis(t.rotation, curve.axis);
    case AnimProperty::Scale: return &Axis(t.scale, curve.axis);
    case AnimProperty::Size: return &Axis(t.size, curve.axis);
    case AnimProperty::Alpha:
      // A CanvasGroup takes precedence. Without one the curve drives the Graphic's colour at
      // curve.axis, so an alpha curve needs an axis other than 0 to 2 to reach the alpha channel.
      if (auto* group = target.GetComponent<CanvasGroup>()) return &group->alpha;
      [[fallthrough]];
    case AnimProperty::Color:
      g = target.GetComponent<Graphic>();
      return g != nullptr ? &Channel(g->color, curve.axis) : nullptr;
    case AnimProperty::FillAmount: {
      auto* image = target.GetComponent<Image>();
      return image != nullptr ? &image->fillAmount : nullptr;
    }
    case AnimProperty::MaterialColor:
    case AnimProperty::MaterialOffset:
    case AnimProperty::MaterialScale:
      g = target.GetComponent<Graphic>();
      if (g == nullptr || !g->material) return nullptr;
      if (curve.property == AnimProperty::MaterialColor) return &Channel(g->material->color, curve.axis);
      return &Axis(curve.property == AnimProperty::MaterialOffset ? g->material->textureOffset : g->material->textureScale,
                   curve.axis);
    // Step properties have no float to blend; ApplyState switches them itself.
    case AnimProperty::Active:
    case AnimProperty::Picture:
    case AnimProperty::Frame: return nullptr;
  }
  return nullptr;
}

}  // namespace

// The copy carries on from the same states, times and parameter values. bound_ is copied along
// with the shared controller, so Values() sees a matching pair and does not reset the copy.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      speed(other.speed),
      useUnscaledTime(other.useUnscaledTime),
      bound_(other.bound_),
      values_(other.values_),
      runs_(other.runs_) {}

// Rebuilds one value per parameter and one run per layer, in the controller's order, which is what
// lets FindParameter and layer numbers index them directly. Without a controller both stay empty.
void Animator::Reset() {
  bound_ = controller.get();
  values_.clear();
  runs_.clear();
  if (bound_ == nullptr) return;
  for (const AnimParameter& p : bound_->parameters) values_.push_back(p.defaultValue);
  for (int i = 0; i < bound_->LayerCount(); ++i) {
    const AnimLayer& layer = *bound_->Layer(i);
    LayerRun run;
    // A default state past the end is pulled back to the last one: 5 with three states gives 2. A
    // layer without states keeps state -1, which the stepping and posing code skips.
    if (!layer.states.empty()) run.state = std::min<int>(layer.defaultState, static_cast<int>(layer.states.size()) - 1);
    runs_.push_back(run);
  }
}

// Binds lazily: assigning controller does nothing by itself, and the first call here afterwards
// drops the old values and positions. Call it before using an index from the new controller.
std::vector<float>& Animator::Values() {
  if (bound_ != controller.get()) Reset();
  return values_;
}

// A name of another type counts as missing, so SetBool cannot write to a trigger. Without a
// controller it returns -1 and logs nothing.
int Animator::Param(std::string_view name, ParamType type) const {
  if (controller == nullptr) return -1;
  const int i = controller->FindParameter(name);
  if (i < 0 || controller->parameters[static_cast<std::size_t>(i)].type != type) {
    Log("Animator on " + GetNode().Path() + ": no parameter " + std::string(name) + " of that type");
    return -1;
  }
  return i;
}

// The trigger stays raised until a transition that names it fires, ResetTrigger lowers it, or the
// animator resets.
void Animator::SetTrigger(std::string_view name) {
  auto& v = Values();
  if (const int i = Param(name, ParamType::Trigger); i >= 0) v[static_cast<std::size_t>(i)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
  auto& v = Values();
  if (const int i = Param(name, ParamType::Trigger); i >= 0) v[static_cast<std::size_t>(i)] = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  auto& v = Values();
  if (const int i = Param(name, ParamType::Bool); i >= 0) v[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
// Stored as a float, so integers are exact up to 16,777,216; beyond that, Equals conditions may
// compare rounded numbers.
void Animator::SetInteger(std::string_view name, int value) {
  auto& v = Values();
  if (const int i = Param(name, ParamType::Int); i >= 0) v[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
  auto& v = Values();
  if (const int i = Param(name, ParamType::Float); i >= 0) v[static_cast<std::size_t>(i)] = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, ParamType::Bool);
  return i >= 0 && bound_ == controller.get() && values_[static_cast<std::size_t>(i)] != 0.0f;
}
// Being const it cannot rebind, so for a controller that is assigned but not yet bound it answers
// with the default that Reset would load.
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, ParamType::Int);
  if (i < 0) return 0;
  if (bound_ != controller.get()) return static_cast<int>(controller->parameters[static_cast<std::size_t>(i)].defaultValue);
  return static_cast<int>(values_[static_cast<std::size_t>(i)]);
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, ParamType::Float);
  if (i < 0) return 0.0f;
  if (bound_ != controller.get()) return controller->parameters[static_cast<std::size_t>(i)].defaultValue;
  return values_[static_cast<std::size_t>(i)];
}

// The fallback of 1 keeps divisions by the length defined, and makes normalised time count seconds
// in a state without a clip.
float Animator::Length(const AnimState& s) { return s.clip && s.clip->length > 0.0f ? s.clip->length : 1.0f; }

// Factors multiply: animator 1, state 2 and parameter -0.5 give -1, so the clip runs backwards at
// normal pace. An unknown parameter name leaves the product as it is. values_ must already be
// bound.
float Animator::StateSpeed(const AnimState& s) const {
  float k = speed * s.speed;
  if (!s.speedParameter.empty()) {
    const int i = controller->FindParameter(s.speedParameter);
    if (i >= 0) k *= values_[static_cast<std::size_t>(i)];
  }
  return k;
}

// All conditions must hold, so an empty list passes and leaves the decision to the exit time. An
// unknown parameter fails the transition; AdvanceLayer relies on that when it indexes the
// parameters without a check.
bool Animator::Conditions(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    const int i = controller->FindParameter(c.parameter);
    if (i < 0) return false;
    const float v = values_[static_cast<std::size_t>(i)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0.0f; break;
      case ConditionMode::IfNot: ok = v == 0.0f; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes clip seconds that are not wrapped, so a looping clip's times keep growing from pass to
// pass. Due events are gathered before any is called, because a call may change the animator's
// state.
bool Animator::FireEvents(const AnimState& s, float from, float to) {
  if (!s.clip || s.clip->events.empty() || from == to) return true;
  const std::shared_ptr<const AnimationClip> clip = s.clip;  // survives a controller swap by an event
  const float len = Length(s);
  std::vector<const AnimEvent*> due;
  const float lo = std::min(from, to), hi = std::max(from, to);
  const bool forward = to > from;
  if (!clip->loop) {
    for (const AnimEvent& e : clip->events) {
      // The starting end is open and the arriving end closed, so an event on the border of two
      // steps fires once: at 0.5 it belongs to the step 0 to 0.5, not to 0.5 to 1.
      if (forward ? (e.time > lo && e.time <= hi) : (e.time >= lo && e.time < hi)) due.push_back(&e);
    }
  } else {
    // Each pass shifts the events by whole clip lengths. With length 2 and a step from 1.8 to 2.6,
    // passes 0 and 1 are tried, and an event at 0.5 fires as 2.5. The limit of 64 further passes
    // bounds the work of a huge step.
    const long first = static_cast<long>(std::floor(lo / len));
    const long last = std::min(first + 64, static_cast<long>(std::floor(hi / len)));
    for (long k = first; k <= last; ++k) {
      for (const AnimEvent& e : clip->events) {
        const float t = e.time + static_cast<float>(k) * len;
        if (forward ? (t > lo && t <= hi) : (t >= lo && t < hi)) due.push_back(&e);
      }
    }
    // Playing backwards meets the events in the opposite order, later passes first.
    if (!forward) std::reverse(due.begin(), due.end());
  }
  if (!forward && !clip->loop) std::reverse(due.begin(), due.end());
  Node& node = GetNode();
  ComponentRegistry& registry = GetWorld().Registry();
  for (const AnimEvent* e : due) {
    bool received = false;
    // Goes by index and reads the size anew each time, since a called method may add components to
    // the node.
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
      Component& c = *node.Components()[i];
      if (c.IsDestroyed() || !registry.HasMethod(c, e->function)) continue;
      registry.CallMethod(c, e->function, e->arg);
      received = true;
    }
    if (!received) Log("Animation event " + e->function + " on " + node.Path() + " has no receiver");
    // The remaining events are dropped here, and the caller must not touch the layer or state it
    // was holding.
    if (IsDestroyed() || bound_ != controller.get()) return false;
  }
  return true;
}

void Animator::Animate(float deltaTime) {
  if (!controller) return;
  Advance(useUnscaledTime ? GetWorld().Clock().UnscaledDeltaTime() : deltaTime);
}

// The pose comes after every layer has moved, so a transition taken in this step already shows. If
// an event ends the step early, no pose is written; a new controller is bound by the next call
// that goes through Values().
void Animator::Advance(float deltaTime) {
  Values();
  if (!controller) return;
  for (int i = 0; i < controller->LayerCount() && i < static_cast<int>(runs_.size()); ++i) {
    if (!AdvanceLayer(i, deltaTime)) return;  // ended, or given another controller, by an event
  }
  ApplyPose();
}

bool Animator::AdvanceLayer(int index, float deltaTime) {
  const AnimLayer& layer = *controller->Layer(index);
  LayerRun& run = runs_[static_cast<std::size_t>(index)];
  if (run.state < 0) return true;
  const AnimState& s = layer.states[static_cast<std::size_t>(run.state)];
  const float len = Length(s);
  const float before = run.time;
  // Seconds become a share of the clip: 0.1 s at speed 2 in a 0.5 s clip adds 0.4.
  run.time += deltaTime * StateSpeed(s) / len;
  if (run.from >= 0) {
    const AnimState& old = layer.states[static_cast<std::size_t>(run.from)];
    run.fromTime += deltaTime * StateSpeed(old) / Length(old);
    // The fade runs on the step's plain seconds, not scaled by the state or animator speed. A 0.25
    // s fade at 0.1 s steps ends on the third step.
    run.fade += deltaTime;
    if (run.fade >= run.fadeLength) run.from = -1;
  }
  const int stateBefore = run.state;
  // Only the current state's events fire; a state being faded out stays silent.
  if (!FireEvents(s, before * len, run.time * len)) return false;
  // Fetched again because an event may have reset the animator, which rebuilds runs_ and leaves
  // the earlier reference dangling.
  LayerRun& now = runs_[static_cast<std::size_t>(index)];
  if (now.state != stateBefore) return true;  // an event jumped elsewhere
  for (const AnimTransition& t : layer.transitions) {
    // An any-state transition (from below 0) skips the state it leads to, or it would restart that
    // state on every step its conditions hold. A transition that names its own state as source may
    // still loop back.
    const bool fromHere = t.from == now.state || (t.from < 0 && t.to != now.state);
    if (!fromHere) continue;
    // The time is not wrapped, so in a looping clip played forwards an exit time of 0.9 stays met
    // in later passes too.
    if (t.hasExitTime && now.time < t.exitTime) continue;
    if (!Conditions(t)) continue;
    // Triggers are lowered only for the transition that fires. Layers share the values, so a
    // trigger used by one layer is already down when the next layer looks.
    for (const AnimCondition& c : t.conditions) {
      const int i = controller->FindParameter(c.parameter);
      if (controller->parameters[static_cast<std::size_t>(i)].type == ParamType::Trigger) values_[static_cast<std::size_t>(i)] = 0.0f;
    }
    StartFade(now, t.to, t.duration, t.offset);
    // At most one transition per layer and step.
    break;
  }
  return true;
}

// The old state and time must be saved before they are overwritten. Starting a fade during another
// one drops the older outgoing state at once. The offset is normalised: 0.5 starts half way
// through the clip.
void Animator::StartFade(LayerRun& run, int to, float duration, float offset) {
  if (duration > 0.0f && run.state >= 0) {
    run.from = run.state;
    run.fromTime = run.time;
    run.fade = 0.0f;
    run.fadeLength = duration;
  } else {
    run.from = -1;
  }
  run.state = to;
  run.time = offset;
}

// Restarts the state even if it is already current, and cancels a running fade. Events before
// normalizedTime are not called.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Values();
  if (!controller) return;
  const AnimLayer* l = controller->Layer(layer);
  const int i = l != nullptr ? l->FindState(stateName) : -1;
  if (i < 0) {
    Log("Animator on " + GetNode().Path() + ": no state " + std::string(stateName) + " in layer " + std::to_string(layer));
    return;
  }
  LayerRun& run = runs_[static_cast<std::size_t>(layer)];
  run.state = i;
  run.time = normalizedTime;
  run.from = -1;
  // Poses every layer, so later layers still lie over the one that jumped.
  ApplyPose();
}

// Leaves the pose alone; the change shows at the next Advance or ApplyPose.
void Animator::CrossFade(std::string_view stateName, float duration, int layer) {
  Values();
  if (!controller) return;
  const AnimLayer* l = controller->Layer(layer);
  const int i = l != nullptr ? l->FindState(stateName) : -1;
  if (i < 0) {
    Log("Animator on " + GetNode().Path() + ": no state " + std::string(stateName) + " in layer " + std::to_string(layer));
    return;
  }
  StartFade(runs_[static_cast<std::size_t>(layer)], i, duration, 0.0f);
}

// Splits at the first dot. If no layer has that name, the whole text, dot included, is looked up
// as a state in layer 0. The state is a view into statePath and lives no longer than that text.
int Animator::LayerOf(std::string_view statePath, std::string_view& state) const {
  state = statePath;
  const std::size_t dot = statePath.find('.');
  if (!controller || dot == std::string_view::npos) return 0;
  const std::string_view layerName = statePath.substr(0, dot);
  for (int i = 0; i < controller->LayerCount(); ++i) {
    if (controller->Layer(i)->name == layerName) {
      state = statePath.substr(dot + 1);
      return i;
    }
  }
  return 0;
}

void Animator::PlayPath(std::string_view statePath) {
  std::string_view state;
  const int layer = LayerOf(statePath, state);
  Play(state, layer);
}

void Animator::CrossFadePath(std::string_view statePath, float duration) {
  std::string_view state;
  const int layer = LayerOf(statePath, state);
  CrossFade(state, duration, layer);
}

bool Animator::IsInTransition(int layer) const {
  return bound_ == controller.get() && layer >= 0 && layer < static_cast<int>(runs_.size()) &&
         runs_[static_cast<std::size_t>(layer)].from >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  const AnimLayer* l = controller ? controller->Layer(layer) : nullptr;
  if (l == nullptr || l->states.empty()) return info;
  // Before the controller is bound there is no play position, so the default state at time 0 is
  // reported. During a cross-fade this is the state being entered.
  const bool live = bound_ == controller.get() && layer < static_cast<int>(runs_.size()) &&
                    runs_[static_cast<std::size_t>(layer)].state >= 0;
  const int index = live ? runs_[static_cast<std::size_t>(layer)].state : l->defaultState;
  const AnimState& s = l->states[static_cast<std::size_t>(index)];
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.name = s.name;
  // Not wrapped: 2.25 in a looping clip means two full passes and a quarter.
  info.normalizedTime = live ? runs_[static_cast<std::size_t>(layer)].time : 0.0f;
  info.length = Length(s);
  info.speed = s.speed * speed;
  info.loop = s.clip && s.clip->loop;
  return info;
}

void Animator::ApplyPose() {
  // The play positions index the bound controller's states, so they cannot be applied to another
  // one.
  if (!controller || bound_ != controller.get()) return;
  for (int i = 0; i < controller->LayerCount() && i < static_cast<int>(runs_.size()); ++i) {
    const AnimLayer& layer = *controller->Layer(i);
    const LayerRun& run = runs_[static_cast<std::size_t>(i)];
    if (run.state < 0) continue;
    const AnimState& s = layer.states[static_cast<std::size_t>(run.state)];
    if (run.from >= 0 && run.fadeLength > 0.0f) {
      const float f = std::clamp(run.fade / run.fadeLength, 0.0f, 1.0f);
      // The old state goes first at the full layer weight, then the new one is mixed over it by f.
      // With layer weight 1, old value 10, new value 20 and f 0.25 the result is 12.5. Just one of
      // the two calls gets the step properties.
      ApplyState(layer.states[static_cast<std::size_t>(run.from)], run.fromTime, layer.weight, f < 0.5f);
      ApplyState(s, run.time, layer.weight * f, f >= 0.5f);
    } else {
      ApplyState(s, run.time, layer.weight, true);
    }
  }
}

void Animator::ApplyState(const AnimState& s, float normalizedTime, float weight, bool stepsToo) {
  if (!s.clip || weight <= 0.0f) return;
  const AnimationClip& clip = *s.clip;
  const float len = Length(s);
  float t = normalizedTime * len;
  if (clip.loop) {
    // fmod keeps the sign, so negative time needs one more length: -0.5 in a clip of 2 becomes
    // 1.5.
    t = std::fmod(t, len);
    if (t < 0.0f) t += len;
  } else {
    t = std::clamp(t, 0.0f, len);
  }
  Node& self = GetNode();
  for (const AnimCurve& curve : clip.curves) {
    Node* target = curve.path.empty() ? &self : self.FindChild(curve.path);
    // A curve whose child is not found is skipped, and the others still apply.
    if (target == nullptr) continue;
    if (!IsStepProperty(curve.property)) {
      // A partial weight mixes into what the property holds now, such as the value an earlier
      // layer just wrote. That is why the order of the calls matters.
      if (float* v = Driven(*target, curve)) *v = weight >= 1.0f ? curve.Sample(t) : Lerp(*v, curve.Sample(t), weight);
      continue;
    }
    // Steps cannot be mixed, so a layer with any weight above 0 switches them completely.
    if (!stepsToo) continue;
    switch (curve.property) {
      case AnimProperty::Active: target->SetActive(curve.Sample(t) >= 0.5f); break;
      case AnimProperty::Picture: {
        if (curve.pictures.empty()) break;
        // Takes the last key at or before t, which needs the keys in rising time order. With keys
        // at 0, 0.5 and 1, t 0.7 picks the second. Before the first key, the first picture is
        // held.
        const Sprite* pick = &curve.pictures.front().second;
        for (const auto& [time, sprite] : curve.pictures) {
          if (time <= t) pick = &sprite;
        }
        if (auto* img = target->GetComponent<Image>()) img->sprite = *pick;
        break;
      }
      case AnimProperty::Frame: {
        if (curve.frameSprites.empty()) break;
        const int n = static_cast<int>(curve.frameSprites.size());
        // The small addition keeps rounding from showing the previous frame: 2.99995 counts as
        // frame 3. The clamp holds the end frames when the curve leaves the list.
        const int frame = std::clamp(static_cast<int>(std::floor(curve.Sample(t) + 1e-4f)), 0, n - 1);
        if (auto* img = target->GetComponent<Image>()) img->sprite = curve.frameSprites[static_cast<std::size_t>(frame)];
        break;
      }
      default: break;
    }
  }
}

}  // namespace tomira::platform
