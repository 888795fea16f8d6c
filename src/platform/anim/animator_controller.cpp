/*
 * Turns controller JSON into shared read-only data and evaluates the numeric curves in it. Parsing
 * runs in a fixed order because later parts look up earlier ones: parameters, named clips, the
 * base layer, then further layers, with states before transitions inside each layer. Names are
 * resolved on the way, so states hold clip pointers and transitions hold state indices. Bad input
 * adds a message to one shared list while the rest is still read, and the field codec at the end
 * folds that list into a single error.
 */
#include "platform/anim/animator_controller.hpp"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "platform/resource/resources.hpp"

namespace tomira::platform {

// Unsigned arithmetic lets the multiplication wrap modulo 2^32, and the byte cast keeps characters
// above 127 from being sign-extended into the upper bits. The result may be negative.
std::int32_t StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

bool IsStepProperty(AnimProperty p) {
  return p == AnimProperty::Active || p == AnimProperty::Picture || p == AnimProperty::Frame;
}

// Needs keys sorted by time, which ParseClip ensures. A curve without keys, such as a picture
// curve, gives 0.
float AnimCurve::Sample(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The end checks above leave a time strictly between the first and last key, so both neighbours
  // exist. Among keys that share a time, a is the last: keys at 0, 1, 1, 2 sampled at 1 start from
  // the second key at 1.
  const auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
  const AnimKey& b = *it;
  const AnimKey& a = *(it - 1);
  if (IsStepProperty(property) || a.step) return a.value;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (time - a.time) / span;
  // One Bezier end is enough to make the segment Hermite; a plain key at the other end contributes
  // its default slope of 0, and the ease of a is ignored.
  if (a.bezier || b.bezier) {
    // Cubic Hermite: the slopes are per second, the segment runs over `span`.
    const float s2 = s * s, s3 = s2 * s;
    // Multiplying by span turns slopes per second into slopes per segment. From 0 to 10 over 2
    // seconds with an outTangent of 4 and an inTangent of 0, s = 0.5 gives 0.125 * 2 * 4 + 0.5 *
    // 10 = 6.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
  }
  // From 0 to 100 with OutQuad, s = 0.5 gives 0.75 * 100 = 75. Back and elastic eases can leave
  // the range between the two values.
  return a.value + (b.value - a.value) * ApplyEase(a.ease, s);
}

const AnimLayer* AnimatorController::Layer(int index) const {
  if (index == 0) return this;
  if (index < 0 || index > static_cast<int>(extraLayers.size())) return nullptr;
  // Further layers are shifted by one: index 1 is extraLayers[0], and an index equal to
  // extraLayers.size() is still valid.
  return &extraLayers[static_cast<std::size_t>(index - 1)];
}

// With duplicate names the first state wins. The -1 for a miss is also the mark of a transition
// from any state, so callers must tell the two apart.
int AnimLayer::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Splits a property name into the property and its component index. Names without components leave
// axis as the caller set it, which is 0 for a fresh AnimCurve.
bool ParseProperty(const std::string& text, AnimProperty& prop, int& axis) {
  static const std::map<std::string, AnimProperty, std::less<>> kBases = {
      {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation}, {"scale", AnimProperty::Scale},
      {"size", AnimProperty::Size},         {"color", AnimProperty::Color}};
  if (text == "alpha") {
    prop = AnimProperty::Alpha;
    axis = 3;
    return true;
  }
  if (text == "active") {
    prop = AnimProperty::Active;
    return true;
  }
  if (text == "sprite") {
    prop = AnimProperty::Picture;
    return true;
  }
  if (text == "frame" || text == "fillAmount") {
    prop = text == "frame" ? AnimProperty::Frame : AnimProperty::FillAmount;
    return true;
  }
  // These prefixes are tried before the general split at the first dot, which would reject
  // material.color.r because more than one character follows that dot.
  for (const auto& [name, p, axes] : {std::tuple{"material.color.", AnimProperty::MaterialColor, "rgba"},
                                      std::tuple{"material.offset.", AnimProperty::MaterialOffset, "xy"},
                                      std::tuple{"uvOffset.", AnimProperty::MaterialOffset, "xy"},
                                      std::tuple{"material.scale.", AnimProperty::MaterialScale, "xy"}}) {
    const std::string_view prefix = name;
    // Exactly one character must follow the prefix, and its place in axes becomes the index:
    // material.color.b gives 2.
    if (text.size() != prefix.size() + 1 || text.compare(0, prefix.size(), prefix) != 0) continue;
    const char* at = std::strchr(axes, text.back());
    if (at == nullptr) return false;
    prop = p;
    axis = static_cast<int>(at - axes);
    return true;
  }
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos || dot + 2 != text.size()) return false;
  const auto base = kBases.find(text.substr(0, dot));
  if (base == kBases.end()) return false;
  prop = base->second;
  const char c = text[dot + 1];
  const std::string axes = prop == AnimProperty::Color ? "rgba" : "xyz";
  const std::size_t a = axes.find(c);
  if (a == std::string::npos) return false;
  axis = static_cast<int>(a);
  return true;
}

// "OutBack" and the other easing names, or "step".
bool ParseEase(const nlohmann::json& j, AnimKey& key) {
  static const std::map<std::string, Ease, std::less<>> kEases = {
      {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad}, {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
      {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce}};
  if (!j.is_string()) return false;
  if (j == "step") {
    key.step = true;
    return true;
  }
  const auto it = kEases.find(j.get<std::string>());
  // Names must match in case. On failure the key keeps its default linear ease, and ParseClip
  // still stores it while reporting the curve.
  if (it == kEases.end()) return false;
  key.ease = it->second;
  return true;
}

// The result is never null: input that is not an object gives an empty clip with the default
// length of 1 second. Unreadable curves, keys and events are skipped with a message.
std::shared_ptr<const AnimationClip> ParseClip(const std::string& name, const nlohmann::json& j, PictureCache* pictures,
                                               std::vector<std::string>& problems) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  const std::string where = "clip " + name;
  if (!j.is_object()) {
    problems.push_back(where + ": must be an object");
    return clip;
  }
  if (j.contains("length") && j["length"].is_number()) clip->length = std::max(0.0f, j["length"].get<float>());
  if (j.contains("loop") && j["loop"].is_boolean()) clip->loop = j["loop"].get<bool>();
  for (const auto& c : j.value("curves", nlohmann::json::array())) {
    AnimCurve curve;
    if (!c.is_object() || !c.contains("property") || !c["property"].is_string() ||
        !ParseProperty(c["property"].get<std::string>(), curve.property, curve.axis)) {
      problems.push_back(where + ": curve with a missing or unknown property");
      continue;
    }
    if (c.contains("path") && c["path"].is_string()) curve.path = c["path"].get<std::string>();
    if (curve.property == AnimProperty::Frame) {
      curve.frames = c.value("frames", std::string());
      if (curve.frames.empty()) {
        problems.push_back(where + ": a frame curve needs \"frames\", a flip-book name");
        continue;
      }
      if (pictures != nullptr) curve.frameSprites = pictures->FlipBook(curve.frames);
      // The curve is still stored without sprites, as it is when no picture cache is given, and
      // keeps the flip-book name.
      if (pictures != nullptr && curve.frameSprites.empty()) problems.push_back(where + ": no frames named " + curve.frames + "*");
    }
    bool ok = true;
    for (const auto& k : c.value("keys", nlohmann::json::array())) {
      // The object form is for numeric keys; on a picture curve it falls through to the array
      // check and counts as bad.
      if (k.is_object() && curve.property != AnimProperty::Picture) {
        AnimKey key;
        if (!k.contains("time") || !k["time"].is_number() || !k.contains("value") || !k["value"].is_number()) {
          ok = false;
          continue;
        }
        key.time = k["time"].get<float>();
        key.value = k["value"].get<float>();
        if (k.contains("inTangent") || k.contains("outTangent")) {
          key.bezier = true;
          key.inTangent = k.value("inTangent", 0.0f);
          key.outTangent = k.value("outTangent", 0.0f);
        }
        if (k.contains("ease") && !ParseEase(k["ease"], key)) ok = false;
        curve.keys.push_back(key);
        continue;
      }
      if (!k.is_array() || (k.size() != 2 && k.size() != 3) || !k[0].is_number()) {
        ok = false;
        continue;
      }
      const float t = k[0].get<float>();
      if (curve.property == AnimProperty::Picture) {
        if (!k[1].is_string()) {
          ok = false;
          continue;
        }
        Sprite s;
        s.path = k[1].get<std::string>();
        if (pictures != nullptr) s = pictures->Load(s.path);
        curve.pictures.emplace_back(t, s);
      } else if (k[1].is_number() || k[1].is_boolean()) {
        AnimKey key;
        key.time = t;
        // Booleans become 1 or 0, so an active curve may be written as [[0, true], [1, false]].
        key.value = k[1].is_boolean() ? (k[1].get<bool>() ? 1.0f : 0.0f) : k[1].get<float>();
        if (k.size() == 3 && !ParseEase(k[2], key)) ok = false;
        curve.keys.push_back(key);
      } else {
        ok = false;
      }
    }
    if (!ok) problems.push_back(where + ": bad key in curve " + c["property"].get<std::string>());
    // Sample's binary search relies on this order. The sort is stable, so keys with equal times
    // stay in file order and make a jump: with [0, 0], [1, 5], [1, 9], [2, 9] the value climbs
    // towards 5 and is 9 from time 1 on.
    std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    std::stable_sort(curve.pictures.begin(), curve.pictures.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    clip->curves.push_back(std::move(curve));
  }
  for (const auto& e : j.value("events", nlohmann::json::array())) {
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
        !e["function"].is_string()) {
      problems.push_back(where + ": event needs a number \"time\" and a text \"function\"");
      continue;
    }
    clip->events.push_back(AnimEvent{e["time"].get<float>(), e["function"].get<std::string>(),
                                     e.contains("arg") ? e["arg"] : nlohmann::json()});
  }
  std::stable_sort(clip->events.begin(), clip->events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return clip;
}

// The parameters must already be in ctl, as the name is checked against them. On false, out may be
// partly filled and has to be thrown away.
bool ParseCondition(const nlohmann::json& c, const AnimatorController& ctl, AnimCondition& out, std::string& error) {
  static const std::map<std::string, ConditionMode, std::less<>> kModes = {
      {"if", ConditionMode::If},         {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
      {"less", ConditionMode::Less},     {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
  if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string()) {
    error = "condition needs a text \"parameter\"";
    return false;
  }
  out.parameter = c["parameter"].get<std::string>();
  if (ctl.FindParameter(out.parameter) < 0) {
    error = "condition on unknown parameter " + out.parameter;
    return false;
  }
  const std::string mode = c.value("mode", std::string("if"));
  const auto m = kModes.find(mode);
  if (m == kModes.end()) {
    error = "unknown condition mode " + mode;
    return false;
  }
  out.mode = m->second;
  if (c.contains("threshold") && c["threshold"].is_number()) out.threshold = c["threshold"].get<float>();
  return true;
}

// Serves the base layer and the further ones with the same parameters and clips. States come first
// because the default state and the transitions are stored as indices into layer.states, which
// must not be reordered afterwards.
void ParseLayer(const nlohmann::json& j, const AnimatorController& ctl,
                const std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& clips,
                PictureCache* pictures, std::vector<std::string>& problems, AnimLayer& layer) {
  const std::string in = layer.name == "Base Layer" ? std::string() : " (layer " + layer.name + ")";
  for (const auto& s : j.value("states", nlohmann::json::array())) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      problems.push_back("state needs a text \"name\"" + in);
      continue;
    }
    AnimState state;
    state.name = s["name"].get<std::string>();
    state.nameHash = StringToHash(state.name);
    // Uses the layer's own name, so a state In hashes as Base Layer.In in the base layer and as
    // Face.In in a layer named Face.
    state.fullPathHash = StringToHash(layer.name + "." + state.name);
    if (s.contains("clip")) {
      if (s["clip"].is_string()) {
        const auto it = clips.find(s["clip"].get<std::string>());
        if (it == clips.end()) {
          // The state is kept without a clip, so transitions that name it still resolve.
          problems.push_back("state " + state.name + in + ": unknown clip " + s["clip"].get<std::string>());
        } else {
          state.clip = it->second;
        }
      } else {
        state.clip = ParseClip(state.name, s["clip"], pictures, problems);
      }
    }
    if (s.contains("speed") && s["speed"].is_number()) state.speed = s["speed"].get<float>();
    if (s.contains("speedParameter") && s["speedParameter"].is_string()) state.speedParameter = s["speedParameter"].get<std::string>();
    layer.states.push_back(std::move(state));
  }
  if (j.contains("defaultState") && j["defaultState"].is_string()) {
    const int d = layer.FindState(j["defaultState"].get<std::string>());
    // On a miss defaultState stays 0, the first state that was kept.
    if (d < 0) {
      problems.push_back("unknown default state " + j["defaultState"].get<std::string>() + in);
    } else {
      layer.defaultState = d;
    }
  }
  for (const auto& t : j.value("transitions", nlohmann::json::array())) {
    AnimTransition tr;
    const std::string from = t.is_object() ? t.value("from", std::string()) : std::string();
    const std::string to = t.is_object() ? t.value("to", std::string()) : std::string();
    tr.from = from == "Any" ? -1 : layer.FindState(from);
    tr.to = layer.FindState(to);
    // Both Any and an unknown name give -1 in tr.from, so the text decides which it was. The word
    // Any is thus reserved and cannot name a source state.
    if ((tr.from < 0 && from != "Any") || tr.to < 0) {
      problems.push_back("transition " + from + " -> " + to + in + ": unknown state");
      continue;
    }
    bool ok = true;
    for (const auto& c : t.value("conditions", nlohmann::json::array())) {
      AnimCondition cond;
      std::string error;
      if (!ParseCondition(c, ctl, cond, error)) {
        problems.push_back("transition " + from + " -> " + to + in + ": " + error);
        ok = false;
        // One bad condition drops the whole transition, so it is not stored with just part of its
        // conditions.
        break;
      }
      tr.conditions.push_back(cond);
    }
    if (!ok) continue;
    tr.hasExitTime = t.value("hasExitTime", false);
    if (t.contains("exitTime") && t["exitTime"].is_number()) tr.exitTime = t["exitTime"].get<float>();
    if (t.contains("duration") && t["duration"].is_number()) tr.duration = std::max(0.0f, t["duration"].get<float>());
    if (t.contains("offset") && t["offset"].is_number()) tr.offset = t["offset"].get<float>();
    layer.transitions.push_back(std::move(tr));
  }
}

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& j, PictureCache* pictures,
                                                                  std::vector<std::string>& problems) {
  auto ctl = std::make_shared<AnimatorController>();
  if (!j.is_object()) {
    problems.push_back("controller must be a JSON object");
    return ctl;
  }
  static const std::map<std::string, ParamType, std::less<>> kTypes = {
      {"float", ParamType::Float}, {"int", ParamType::Int}, {"bool", ParamType::Bool}, {"trigger", ParamType::Trigger}};
  for (const auto& p : j.value("parameters", nlohmann::json::array())) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
      problems.push_back("parameter needs a text \"name\"");
      continue;
    }
    AnimParameter param;
    param.name = p["name"].get<std::string>();
    const auto t = kTypes.find(p.value("type", std::string("float")));
    if (t == kTypes.end()) {
      // Leaving a parameter out also makes ParseCondition reject the conditions that name it, so
      // one bad type can yield several messages.
      problems.push_back("parameter " + param.name + ": unknown type");
      continue;
    }
    param.type = t->second;
    if (p.contains("default") && p["default"].is_number()) param.defaultValue = p["default"].get<float>();
    if (p.contains("default") && p["default"].is_boolean()) param.defaultValue = p["default"].get<bool>() ? 1.0f : 0.0f;
    ctl->parameters.push_back(param);
  }
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
  if (j.contains("clips") && j["clips"].is_object()) {
    // Named clips are parsed once and shared by pointer among the states that use them, in
    // whichever layer those are.
    for (const auto& [name, clip] : j["clips"].items()) clips[name] = ParseClip(name, clip, pictures, problems);
  }
  // The controller is passed twice, as the source of parameters and as the layer to fill. That
  // works because ParseLayer reads just the finished parameter list through ctl while it writes
  // the layer's own fields.
  ParseLayer(j, *ctl, clips, pictures, problems, *ctl);
  for (const auto& l : j.value("layers", nlohmann::json::array())) {
    AnimLayer layer;
    layer.name = l.is_object() ? l.value("name", std::string()) : std::string();
    if (layer.name.empty()) {
      problems.push_back("a layer needs a \"name\"");
      continue;
    }
    if (l.contains("weight") && l["weight"].is_number()) layer.weight = std::clamp(l["weight"].get<float>(), 0.0f, 1.0f);
    ParseLayer(l, *ctl, clips, pictures, problems, layer);
    ctl->extraLayers.push_back(std::move(layer));
  }
  return ctl;
}

bool FieldCodec<std::shared_ptr<const AnimatorController>>::Read(const nlohmann::json& j, FieldContext& ctx,
                                                                 std::shared_ptr<const AnimatorController>& out,
                                                                 std::string& error) {
  // Cleared first so that a failed read cannot leave an earlier controller in place. A JSON null
  // then succeeds and means no controller.
  out.reset();
  if (j.is_null()) return true;
  std::vector<std::string> problems;
  if (j.is_object()) {
    out = ParseAnimatorController(j, ctx.pictures, problems);
  } else if (j.is_string()) {
    const std::string path = j.get<std::string>();
    std::optional<Bytes> bytes = ctx.resources != nullptr ? ctx.resources->Read(path) : std::nullopt;
    if (!bytes) {
      error = "animator controller not found: " + path;
      return false;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that is tested next.
    const nlohmann::json parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (parsed.is_discarded()) {
      error = "animator controller is not valid JSON: " + path;
      return false;
    }
    out = ParseAnimatorController(parsed, ctx.pictures, problems);
  } else {
    error = "expected a controller path or object, found " + JsonTypeName(j);
    return false;
  }
  if (!problems.empty()) {
    // Returns false although out is already set, which fits the KeepsPartial mark on this type.
    // With three problems the text is the first one followed by "(and 2 more)".
    error = problems.front() + (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
    return false;
  }
  return true;
}

}  // namespace tomira::platform
