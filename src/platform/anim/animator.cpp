/*
 * Steps a state machine over a parsed controller and writes the resulting pose into scene nodes.
 * Advance does the work in a fixed order: move the time, fire the events passed, take at most one
 * transition, apply the pose. Parameters of all types sit as floats in values_, in the same order
 * as the controller's parameter list, so one index serves both. bound_ remembers which controller
 * those values were built for. Values compares it with the public controller field and resets on a
 * difference, so code that writes values goes through Values first.
 */
#include "platform/anim/animator.hpp"

#include <cmath>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira::platform {
namespace {

// Returns a reference so that the pose code can assign through it. An axis other than 0 or 1
// selects z, and in Channel one beyond 2 selects alpha.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float& Channel(gfx::Color& c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : axis == 2 ? c.b : c.a; }

}  // namespace

// The copy shares the controller, so the copied bound_ still matches it and the copied values,
// state and time stay in force until something resets them.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      speed(other.speed),
      useUnscaledTime(other.useUnscaledTime),
      bound_(other.bound_),
      values_(other.values_),
      state_(other.state_),
      normalizedTime_(other.normalizedTime_) {}

// Rebuilds everything that depends on the controller. Afterwards values_ has exactly one entry per
// parameter, which the unchecked indexing elsewhere relies on. Without a controller or without
// states, state_ stays -1, and Advance and ApplyPose then do nothing.
void Animator::Reset() {
  bound_ = controller.get();
  values_.clear();
  state_ = -1;
  normalizedTime_ = 0.0f;
  if (bound_ == nullptr) return;
  for (const AnimParameter& p : bound_->parameters) values_.push_back(p.defaultValue);
  // A default index past the end falls back to the last state: index 5 with 3 states gives 2.
  if (!bound_->states.empty()) state_ = std::min<int>(bound_->defaultState, static_cast<int>(bound_->states.size()) - 1);
}

std::vector<float>& Animator::Values() {
  if (bound_ != controller.get()) Reset();
  return values_;
}

// Returns an index that fits both the parameter list and values_, or -1. A parameter of another
// type counts as missing, so SetBool cannot write a trigger. A missing controller gives -1 without
// a log line.
int Animator::Param(std::string_view name, ParamType type) const {
  if (controller == nullptr) return -1;
  const int i = controller->FindParameter(name);
  if (i < 0 || controller->parameters[static_cast<std::size_t>(i)].type != type) {
    Log("Animator on " + GetNode().Path() + ": no parameter " + std::string(name) + " of that type");
    return -1;
  }
  return i;
}

void Animator::SetTrigger(std::string_view name) {
  // Values must run before the index is used: after a controller change the old vector may be
  // shorter than the new parameter list. The other setters follow the same order.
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
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, ParamType::Int);
  if (i < 0) return 0;
  // A const getter cannot rebind, so while values_ still belongs to another controller it answers
  // with the new one's default, which is what Reset would store.
  if (bound_ != controller.get()) return static_cast<int>(controller->parameters[static_cast<std::size_t>(i)].defaultValue);
  return static_cast<int>(values_[static_cast<std::size_t>(i)]);
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, ParamType::Float);
  if (i < 0) return 0.0f;
  if (bound_ != controller.get()) return controller->parameters[static_cast<std::size_t>(i)].defaultValue;
  return values_[static_cast<std::size_t>(i)];
}

// Falls back to 1 second for a missing or zero-length clip, which keeps the division in Advance
// and the wrapping in ApplyPose away from zero.
float Animator::Length() const {
  if (state_ < 0) return 1.0f;
  const AnimState& s = controller->states[static_cast<std::size_t>(state_)];
  return s.clip && s.clip->length > 0.0f ? s.clip->length : 1.0f;
}

// Needs a valid state_ and bound values. With speed 1, state speed 2 and a parameter of -0.5 the
// result is -1, so the clip runs backwards at normal pace. A parameter of 0 halts it, and an
// unknown parameter name leaves the product unchanged.
float Animator::StateSpeed() const {
  const AnimState& s = controller->states[static_cast<std::size_t>(state_)];
  float k = speed * s.speed;
  if (!s.speedParameter.empty()) {
    const int i = controller->FindParameter(s.speedParameter);
    if (i >= 0) k *= values_[static_cast<std::size_t>(i)];
  }
  return k;
}

// All conditions must hold, so an empty list passes at once. An unknown parameter fails the
// transition, and Advance depends on this when it indexes the same parameters to clear triggers.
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

// Takes unwrapped times in seconds. The start of the step is excluded and its end included, so an
// event lying exactly on a frame boundary fires in one of the two steps and not in both.
void Animator::FireEvents(float from, float to) {
  const AnimState& s = controller->states[static_cast<std::size_t>(state_)];
  if (!s.clip || s.clip->events.empty() || from == to) return;
  const std::shared_ptr<const AnimationClip> clip = s.clip;  // survives a controller swap by an event
  const float len = Length();
  std::vector<const AnimEvent*> due;
  const float lo = std::min(from, to), hi = std::max(from, to);
  const bool forward = to > from;
  if (!clip->loop) {
    for (const AnimEvent& e : clip->events) {
      if (forward ? (e.time > lo && e.time <= hi) : (e.time >= lo && e.time < hi)) due.push_back(&e);
    }
  } else {
    // Each pass of a loop shifts the events by one clip length. With length 1 and a step from 0.9
    // to 1.2, passes 0 and 1 are examined, and an event at 0.1 is due at 1.1. The limit bounds the
    // work of one huge step to 65 passes.
    const long first = static_cast<long>(std::floor(lo / len));
    const long last = std::min(first + 64, static_cast<long>(std::floor(hi / len)));
    for (long k = first; k <= last; ++k) {
      for (const AnimEvent& e : clip->events) {
        const float t = e.time + static_cast<float>(k) * len;
        if (forward ? (t > lo && t <= hi) : (t >= lo && t < hi)) due.push_back(&e);
      }
    }
    if (!forward) std::reverse(due.begin(), due.end());
  }
  // Events were collected in rising time; backward play meets them in falling order.
  if (!forward && !clip->loop) std::reverse(due.begin(), due.end());
  Node& node = GetNode();
  ComponentRegistry& registry = GetWorld().Registry();
  for (const AnimEvent* e : due) {
    bool received = false;
    // The index loop reads the component count again each round because a called method may add or
    // remove components, which could invalidate iterators.
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
      Component& c = *node.Components()[i];
      if (c.IsDestroyed() || !registry.HasMethod(c, e->function)) continue;
      registry.CallMethod(c, e->function, e->arg);
      received = true;
    }
    if (!received) Log("Animation event " + e->function + " on " + node.Path() + " has no receiver");
    // A handler may have destroyed this animator or replaced its controller, so the events still
    // due are dropped.
    if (IsDestroyed() || bound_ != controller.get()) return;
  }
}

void Animator::Animate(float deltaTime) {
  if (!controller) return;
  Advance(useUnscaledTime ? GetWorld().Clock().UnscaledDeltaTime() : deltaTime);
}

void Animator::Advance(float deltaTime) {
  // Rebinds before state_ is read, so a controller assigned since the last step starts in its own
  // default state.
  Values();
  if (!controller || state_ < 0) return;
  const float len = Length();
  const float before = normalizedTime_;
  // With 0.5 s, a speed of 2 and a 4 s clip the normalised time grows by 0.25, and the events
  // between 0 and 1 s are examined.
  normalizedTime_ += deltaTime * StateSpeed() / len;
  const int stateBefore = state_;
  FireEvents(before * len, normalizedTime_ * len);
  // Event methods can call back into this animator. If one of them changed the state through Play,
  // the pose is already applied, and testing transitions now would act on a state that has not
  // advanced yet.
  if (IsDestroyed() || !controller || state_ != stateBefore || bound_ != controller.get()) return;
  for (const AnimTransition& t : controller->transitions) {
    // An any-state transition is ignored when it leads to the current state; otherwise a condition
    // that stays true would restart that state on each step.
    const bool fromHere = t.from == state_ || (t.from < 0 && t.to != state_);
    if (!fromHere) continue;
    // The time is not wrapped here, so in a looping clip an exit time of 1 is reached after the
    // first pass and stays reached while the clip plays forwards.
    if (t.hasExitTime && normalizedTime_ < t.exitTime) continue;
    if (!Conditions(t)) continue;
    // Only the triggers of the transition taken are cleared. A trigger that no transition used
    // stays set for later steps.
    for (const AnimCondition& c : t.conditions) {
      const int i = controller->FindParameter(c.parameter);
      if (controller->parameters[static_cast<std::size_t>(i)].type == ParamType::Trigger) values_[static_cast<std::size_t>(i)] = 0.0f;
    }
    state_ = t.to;
    normalizedTime_ = 0.0f;
    break;
  }
  ApplyPose();
}

// An unknown name leaves the current state running. The given time is stored as it is, and events
// before it are not fired.
void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
  Values();
  if (!controller) return;
  const int i = controller->FindState(stateName);
  if (i < 0) {
    Log("Animator on " + GetNode().Path() + ": no state " + std::string(stateName));
    return;
  }
  state_ = i;
  normalizedTime_ = normalizedTime;
  ApplyPose();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  AnimatorStateInfo info;
  if (!controller || controller->states.empty()) return info;
  // Before the first step with a new controller there is no valid state index, so the default
  // state is reported at time 0.
  const int index = bound_ == controller.get() && state_ >= 0 ? state_ : controller->defaultState;
  const AnimState& s = controller->states[static_cast<std::size_t>(index)];
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.name = s.name;
  info.normalizedTime = bound_ == controller.get() ? normalizedTime_ : 0.0f;
  info.length = s.clip && s.clip->length > 0.0f ? s.clip->length : 1.0f;
  // The speed parameter is not included, so this can differ from the rate at which the time really
  // moves.
  info.speed = s.speed * speed;
  info.loop = s.clip && s.clip->loop;
  return info;
}

void Animator::ApplyPose() {
  if (!controller || state_ < 0) return;
  const AnimState& s = controller->states[static_cast<std::size_t>(state_)];
  if (!s.clip) return;
  const AnimationClip& clip = *s.clip;
  const float len = Length();
  float t = normalizedTime_ * len;
  if (clip.loop) {
    // fmod keeps the sign of its input, so backward play needs the extra length: with length 1, a
    // time of -0.25 becomes 0.75.
    t = std::fmod(t, len);
    if (t < 0.0f) t += len;
  } else {
    t = std::clamp(t, 0.0f, len);
  }
  Node& self = GetNode();
  for (const AnimCurve& curve : clip.curves) {
    Node* target = curve.path.empty() ? &self : self.FindChild(curve.path);
    // A path that finds no node skips just this curve; the others still apply.
    if (target == nullptr) continue;
    switch (curve.property) {
      case AnimProperty::Position: Axis(target->transform.position, curve.axis) = curve.Sample(t); break;
      case AnimProperty::Rotation: Axis(target->transform.rotation, curve.axis) = curve.Sample(t); break;
      case AnimProperty::Scale: Axis(target->transform.scale, curve.axis) = curve.Sample(t); break;
      case AnimProperty::Size:
        (curve.axis == 0 ? target->transform.size.x : target->transform.size.y) = curve.Sample(t);
        break;
      case AnimProperty::Alpha:
        if (auto* group = target->GetComponent<CanvasGroup>()) {
          group->alpha = curve.Sample(t);
          break;
        }
        // Without a CanvasGroup the value goes to the Graphic. The parser gives alpha curves axis
        // 3, so Channel picks the alpha component.
        [[fallthrough]];
      case AnimProperty::Color:
        if (auto* g = target->GetComponent<Graphic>()) Channel(g->color, curve.axis) = curve.Sample(t);
        break;
      case AnimProperty::Active: target->SetActive(curve.Sample(t) >= 0.5f); break;
      case AnimProperty::Picture: {
        if (curve.pictures.empty()) break;
        // The last picture whose time has been reached wins, which needs the list sorted by time.
        // Before the first key the first picture shows.
        const Sprite* pick = &curve.pictures.front().second;
        for (const auto& [time, sprite] : curve.pictures) {
          if (time <= t) pick = &sprite;
        }
        if (auto* img = target->GetComponent<Image>()) img->sprite = *pick;
        break;
      }
    }
  }
}

}  // namespace tomira::platform
