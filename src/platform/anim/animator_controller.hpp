// Animator controllers as data: parameters, states with clips, and
// transitions; clips animate properties of the animator's object and of
// objects below it (by relative path), and carry animation events.
//
// JSON form (a file in the resources, named by the animator's field):
//   { "parameters": [ {"name": "Out", "type": "trigger"},
//                     {"name": "Speed", "type": "float", "default": 1} ],
//     "defaultState": "In",
//     "states": [ {"name": "In", "clip": "in", "speed": 1,
//                  "speedParameter": "Speed"} ],
//     "transitions": [ {"from": "In", "to": "Out",            // "Any" for any state
//                       "conditions": [ {"parameter": "Out", "mode": "if"} ],
//                       "hasExitTime": false, "exitTime": 1,
//                       "duration": 0.25, "offset": 0} ],   // cross-fade seconds; start time of "to"
//     "layers": [ {"name": "Face", "weight": 1, "defaultState": "Smile",
//                  "states": [...], "transitions": [...]} ],  // more layers over the base one
//     "clips": { "in": { "length": 1, "loop": false,
//                        "curves": [ {"path": "Logo", "property": "position.y",
//                                     "keys": [[0, -100], [1, 0]]},
//                                    {"path": "", "property": "sprite",
//                                     "keys": [[0, "pics/a"], [0.5, "pics/b"]]},
//                                    {"path": "Coin", "property": "frame", "frames": "coin_",
//                                     "keys": [[0, 0], [1, 8]]} ],
//                        "events": [ {"time": 0.5, "function": "PlaySe", "arg": 1} ] } } }
//
// Properties: position.x|y|z, rotation.x|y|z, scale.x|y|z, size.x|y,
// color.r|g|b|a (of the object's Graphic), alpha (of its CanvasGroup when
// it has one, else of its Graphic), active (0/1, steps),
// sprite (picture paths, steps), frame (index into the flip-book named by
// "frames", steps), fillAmount (of its Image), material.color.r|g|b|a,
// material.offset.x|y (also uvOffset.x|y), material.scale.x|y (of its
// Graphic's material, shared with everything that uses it).
// Keys: [time, value] eases linearly to the next key; [time, value, "OutBack"]
// with any easing name (or "step" to hold); {"time": t, "value": v,
// "inTangent": a, "outTangent": b} makes a Bezier (Hermite) segment with
// those slopes. Condition modes: if, ifNot (bool and trigger), greater,
// less (int and float), equals, notEqual (int).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/easing.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/scene/field_codec.hpp"

namespace tomira::platform {

// 32-bit hash of a state name (FNV-1a), as state infos report it.
std::int32_t StringToHash(std::string_view name);

enum class AnimProperty : std::uint8_t {
  Position,
  Rotation,
  Scale,
  Size,
  Color,
  Alpha,
  Active,
  Picture,
  Frame,
  FillAmount,
  MaterialColor,
  MaterialOffset,
  MaterialScale,
};

// True for properties that jump from key to key.
bool IsStepProperty(AnimProperty p);

struct AnimKey {
  float time = 0.0f;
  float value = 0.0f;
  Ease ease = Ease::Linear;  // of the segment that starts here
  bool step = false;         // hold this value to the next key
  bool bezier = false;       // Hermite segment with the tangents below
  float inTangent = 0.0f;    // value per second, arriving at this key
  float outTangent = 0.0f;   // leaving it
};

struct AnimCurve {
  std::string path;  // relative to the animator's object; "" for itself
  AnimProperty property = AnimProperty::Position;
  int axis = 0;  // x/r = 0, y/g = 1, z/b = 2, a = 3
  std::vector<AnimKey> keys;  // sorted by time
  std::vector<std::pair<float, Sprite>> pictures;  // for Picture
  std::string frames;                  // for Frame: the flip-book's name prefix
  std::vector<Sprite> frameSprites;    // its frames, when pictures were at hand

  float Sample(float time) const;  // eased between keys, held at the ends
};

struct AnimEvent {
  float time = 0.0f;
  std::string function;
  nlohmann::json arg;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;  // sorted by time
};

enum class ParamType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimParameter {
  std::string name;
  ParamType type = ParamType::Float;
  float defaultValue = 0.0f;
};

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimState {
  std::string name;
  std::int32_t nameHash = 0;      // of name
  std::int32_t fullPathHash = 0;  // of "Base Layer." + name
  std::shared_ptr<const AnimationClip> clip;  // may be empty (length 1 s)
  float speed = 1.0f;
  std::string speedParameter;  // multiplies speed when set
};

struct AnimTransition {
  int from = -1;  // state index; -1 = any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;  // cross-fade, seconds
  float offset = 0.0f;    // normalised time the new state starts at
};

// States and transitions that play together; layers over the base one
// animate at the same time (the heroine's body and face), later ones
// winning where they touch the same property, by their weight.
struct AnimLayer {
  std::string name = "Base Layer";
  float weight = 1.0f;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  int defaultState = 0;

  int FindState(std::string_view stateName) const;
};

// The controller is its base layer plus parameters and further layers.
struct AnimatorController : AnimLayer {
  std::vector<AnimParameter> parameters;
  std::vector<AnimLayer> extraLayers;

  int LayerCount() const { return 1 + static_cast<int>(extraLayers.size()); }
  // Layer 0 is the base; nullptr past the last.
  const AnimLayer* Layer(int index) const;
  int FindParameter(std::string_view parameterName) const;
};

// Reads a controller; problems are appended (a broken state or transition
// is left out, the rest is kept). Pictures come from `pictures` when given.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& j, PictureCache* pictures,
                                                                  std::vector<std::string>& problems);

// A controller with some broken parts is still used (the rest works).
template <>
struct KeepsPartial<std::shared_ptr<const AnimatorController>> : std::true_type {};

template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
  // A resource path of a controller file, or an inline controller object.
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::shared_ptr<const AnimatorController>& out,
                   std::string& error);
  static void Remap(std::shared_ptr<const AnimatorController>&, const RefMap&) {}
};

}  // namespace tomira::platform
