// Event<Args...>: a list of things to call when something happens (a
// button click, a toggle or slider change). Code adds listeners; scene
// files add bindings that call a registered method on a scene object:
//
//   "onClick": [ { "target": "System/ReelRoll", "method": "PushSpinButton" },
//                { "target": "Canvas/Auto", "method": "PushAutoMenu", "arg": 10 } ]
//
// A binding without "arg" passes the event's own value when the method
// takes one. The target is looked up when the event fires, so a binding to
// an object that has since gone only writes a log line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/field_codec.hpp"

namespace tomira::platform {

struct MethodBinding {
  std::string target;  // scene path
  std::string method;
  nlohmann::json arg;  // null: none
};

// Calls the first component on the target that has the method.
void InvokeBinding(World& world, const MethodBinding& binding, const nlohmann::json& eventValue);

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // A copy (an instantiated template) keeps the scene bindings only: code
  // listeners usually capture the original object.
  Event(const Event& other) : bindings_(other.bindings_) {}
  Event& operator=(const Event& other) {
    bindings_ = other.bindings_;
    listeners_.clear();
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::vector<MethodBinding>& Bindings() { return bindings_; }
  const std::vector<MethodBinding>& Bindings() const { return bindings_; }

  // `world` is needed for scene bindings only. Listeners added while the
  // event runs are called from the next time on.
  void Invoke(World* world, Args... args) const {
    const std::vector<Listener> listeners = listeners_;
    for (const auto& l : listeners) l(args...);
    if (world == nullptr) return;
    nlohmann::json value;
    if constexpr (sizeof...(Args) == 1) value = nlohmann::json((args, ...));
    for (const MethodBinding& b : bindings_) InvokeBinding(*world, b, value);
  }

 private:
  std::vector<Listener> listeners_;
  std::vector<MethodBinding> bindings_;
};

bool ReadBindings(const nlohmann::json& j, std::vector<MethodBinding>& out, std::string& error);

// Checks that every target exists now (a broken one is reported, and
// the others are kept).
bool CheckBindingTargets(World& world, const std::vector<MethodBinding>& bindings, std::string& error);

template <class... Args>
struct KeepsPartial<Event<Args...>> : std::true_type {};

template <class... Args>
struct FieldCodec<Event<Args...>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, Event<Args...>& e, std::string& error) {
    std::string readError, targetError;
    const bool read = ReadBindings(j, e.Bindings(), readError);
    const bool targets = CheckBindingTargets(ctx.world, e.Bindings(), targetError);
    error = readError + (!read && !targets ? "; " : "") + targetError;
    return read && targets;
  }
  static void Remap(Event<Args...>&, const RefMap&) {}
};

}  // namespace tomira::platform
