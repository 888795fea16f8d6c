// The component registry: type name -> factory, configurable fields and
// callable methods. Scene files name components by these type names and
// set fields by these field names; button bindings and animation events
// call methods by name. Register every type once at start-up:
//
//   registry.Register<SpinButton>("SpinButton")
//       .Field("interval", &SpinButton::interval)
//       .Field("lamp", &SpinButton::lamp)          // Ref<Node>: a scene path
//       .Method("OnSpin", &SpinButton::OnSpin);
//
// Field types: bool, int, float, double, std::string, enums (as numbers),
// Vec2, Vec3, gfx::Color, Ref<Node> and Ref<component> (safe handles, from a
// scene path to the object carrying it; see scene/ref.hpp), Sprite (a
// picture path), std::vector of these, and
// any type with a FieldCodec specialisation (animator controllers, events).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/field_codec.hpp"

namespace tomira::platform {

struct FieldInfo {
  std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string& error)> set;
  std::function<void(Component&, const RefMap&)> remap;
};

struct MethodInfo {
  // False when the argument does not fit the method's parameter.
  std::function<bool(Component&, const nlohmann::json& arg)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;
};

namespace detail {

template <class A>
bool ArgFromJson(const nlohmann::json& j, A& out) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
    using I = typename std::conditional_t<std::is_enum_v<D>, std::underlying_type<D>, std::type_identity<D>>::type;
    I value{};
    if (!IntegerInRange(j, value)) return false;
    out = static_cast<D>(value);
  } else if constexpr (std::is_floating_point_v<D>) {
    if (!j.is_number() || !std::isfinite(static_cast<D>(j.get<double>()))) return false;
    out = static_cast<D>(j.get<double>());
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
  } else {
    static_assert(sizeof(D) == 0, "method parameter type not supported for bindings");
  }
  return true;
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  using Type = T;
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class Owner>
  TypeBuilder& Field(const std::string& name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    static_assert(!IsRawObjectField<M>::value || KeepsRawObjectFields<T>::value,
                  "a field that points at another object must be a Ref<T> (scene/ref.hpp)");
    info_.fields[name] = FieldInfo{
        [member](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string& error) {
          M value{};
          const bool ok = FieldCodec<M>::Read(j, ctx, value, error);
          if (ok || KeepsPartial<M>::value) static_cast<T&>(c).*member = std::move(value);
          return ok;
        },
        [member](Component& c, const RefMap& map) { FieldCodec<M>::Remap(static_cast<T&>(c).*member, map); }};
    return *this;
  }

  template <class Owner>
  TypeBuilder& Method(const std::string& name, void (Owner::*method)()) {
    info_.methods[name] = MethodInfo{[method](Component& c, const nlohmann::json&) {
      (static_cast<T&>(c).*method)();
      return true;
    }};
    return *this;
  }

  template <class Owner, class A>
  TypeBuilder& Method(const std::string& name, void (Owner::*method)(A)) {
    // A string_view parameter is fed from a string that lives for the call.
    using Stored = std::conditional_t<std::is_same_v<std::decay_t<A>, std::string_view>, std::string, std::decay_t<A>>;
    info_.methods[name] = MethodInfo{[method](Component& c, const nlohmann::json& arg) {
      Stored value{};
      if (!detail::ArgFromJson(arg, value)) return false;
      (static_cast<T&>(c).*method)(value);
      return true;
    }};
    return *this;
  }

  // Two or more parameters: the binding's argument is an array of that many
  // values, in order (["Face.Smile", 0.25]).
  template <class Owner, class... A>
    requires(sizeof...(A) >= 2)
  TypeBuilder& Method(const std::string& name, void (Owner::*method)(A...)) {
    info_.methods[name] = MethodInfo{[method](Component& c, const nlohmann::json& arg) {
      if (!arg.is_array() || arg.size() != sizeof...(A)) return false;
      return CallWithArray(static_cast<T&>(c), method, arg, std::index_sequence_for<A...>{});
    }};
    return *this;
  }

  // Takes over the fields and methods registered for a base type.
  TypeBuilder& Inherit(const TypeInfo* base) {
    if (base == nullptr) return *this;
    for (const auto& [k, v] : base->fields) info_.fields.emplace(k, v);
    for (const auto& [k, v] : base->methods) info_.methods.emplace(k, v);
    return *this;
  }

 private:
  template <class A>
  using BoundArg = std::conditional_t<std::is_same_v<std::decay_t<A>, std::string_view>, std::string, std::decay_t<A>>;

  template <class Owner, class... A, std::size_t... I>
  static bool CallWithArray(T& c, void (Owner::*method)(A...), const nlohmann::json& arg, std::index_sequence<I...>) {
    std::tuple<BoundArg<A>...> values;
    if (!(detail::ArgFromJson(arg[I], std::get<I>(values)) && ...)) return false;
    (c.*method)(std::get<I>(values)...);
    return true;
  }

  TypeInfo& info_;
};

class ComponentRegistry {
 public:
  template <class T>
  TypeBuilder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
      info->create = [] { return std::make_unique<T>(); };
    }
    if constexpr (std::is_copy_constructible_v<T>) {
      info->clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    }
    TypeInfo& ref = *info;
    byType_[info->type] = &ref;
    byName_[name] = std::move(info);
    return TypeBuilder<T>(ref);
  }

  const TypeInfo* Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
  }
  const TypeInfo* Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
  }
  const TypeInfo* Find(const Component& c) const { return Find(std::type_index(typeid(c))); }

  // Creates a component by type name; nullptr for an unknown name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  // Calls a registered method of the component's type. False (and a log
  // line) when the type has no such method or the argument does not fit.
  bool CallMethod(Component& component, std::string_view method, const nlohmann::json& arg) const;
  bool HasMethod(const Component& component, std::string_view method) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace tomira::platform
