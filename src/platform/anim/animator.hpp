// The Animator plays an AnimatorController on its object, once per frame
// after the frame tasks (Animate):
//  1. the current state's normalised time advances by
//     frame time x animator speed x state speed x its speed parameter
//     / clip length (a negative "Speed" parameter plays it backwards;
//     normalised time then falls below 0; it is not clamped either way);
//  2. animation events passed in this step call the methods of that name
//     (registered in the component registry) on the object's components;
//  3. the first transition (in file order) from this state or from any
//     state whose conditions hold fires: the new state starts at its
//     offset; triggers it used are consumed; with a duration the old state
//     keeps playing and its pose fades into the new one over that time;
//  4. the pose of the current state is applied (non-looping clips hold
//     their first and last frames outside 0..1); steps (active, sprites,
//     frames) switch half way through a cross-fade.
// Every layer does this at once, in order; a later layer's pose wins, by
// its weight, where layers touch the same property.
// An animator that is enabled again (or whose object is shown again)
// starts over: default states, time 0, parameters at their defaults.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {

struct AnimatorStateInfo {
  std::int32_t fullPathHash = 0;   // StringToHash("Base Layer." + name)
  std::int32_t shortNameHash = 0;  // StringToHash(name)
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  std::string name;
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
 public:
  Animator() { RequestAnimate(); }

  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;
  bool useUnscaledTime = false;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Jumps to a state at once (pose applied now); logs an unknown name.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  // Fades into a state over `duration` seconds.
  void CrossFade(std::string_view stateName, float duration, int layer = 0);
  // The same for button bindings and animation events: "State" in the
  // first layer, or "Layer.State" in the layer of that name.
  void PlayPath(std::string_view statePath);
  void CrossFadePath(std::string_view statePath, float duration);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  int LayerCount() const { return controller ? controller->LayerCount() : 0; }
  // Advances by `deltaTime` seconds now (the engine calls it every frame).
  void Advance(float deltaTime);
  // Sets the object's pose for the current state and time.
  void ApplyPose();

  void OnEnable() override { Reset(); }
  void Animate(float deltaTime) override;
  Animator(const Animator& other);
  Animator& operator=(const Animator&) = delete;

 private:
  // Where one layer is: its state and time, and while cross-fading the
  // state it leaves.
  struct LayerRun {
    int state = -1;
    float time = 0.0f;  // normalised
    int from = -1;
    float fromTime = 0.0f;
    float fade = 0.0f;  // seconds into the cross-fade
    float fadeLength = 0.0f;
  };

  void Reset();
  // The layer a "Layer.State" path names (0 without a known layer prefix)
  // and the state's name in it.
  int LayerOf(std::string_view statePath, std::string_view& state) const;
  bool Conditions(const AnimTransition& t) const;
  // False when the animator ended or changed controller during the events.
  bool FireEvents(const AnimState& state, float fromTime, float toTime);
  float StateSpeed(const AnimState& s) const;
  static float Length(const AnimState& s);
  std::vector<float>& Values();
  int Param(std::string_view name, ParamType type) const;
  bool AdvanceLayer(int layer, float deltaTime);
  void StartFade(LayerRun& run, int to, float duration, float offset);
  void ApplyState(const AnimState& s, float normalizedTime, float weight, bool stepsToo);

  const AnimatorController* bound_ = nullptr;  // values_ and runs_ belong to this one
  std::vector<float> values_;
  std::vector<LayerRun> runs_;
};

}  // namespace tomira::platform
