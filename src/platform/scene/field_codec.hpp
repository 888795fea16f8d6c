// How a scene file's JSON value becomes a component field. FieldCodec<M>
// reads one value of type M; Remap points references at copies when a
// template is instantiated. Specialise FieldCodec for new field types.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"
#include "platform/gfx/draw_list.hpp"
#include "platform/resource/material.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {

class World;

// What a field reader may consult: the world (for scene paths) and the
// pictures. Scene files resolve every reference after all objects exist.
struct FieldContext {
  World& world;
  PictureCache* pictures = nullptr;
  const ResourceProvider* resources = nullptr;
};

// Original -> copy, for nodes and components of an instantiated tree.
struct RefMap {
  std::unordered_map<const Node*, Node*> nodes;
  std::unordered_map<const Component*, Component*> components;
};

// Reads an integer JSON value into I when it fits (nlohmann's get<> would
// wrap silently).
template <class I>
bool IntegerInRange(const nlohmann::json& j, I& out) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<I>::max())) return false;
    out = static_cast<I>(v);
    return true;
  }
  if (!j.is_number_integer()) return false;
  const auto v = j.get<long long>();
  if constexpr (std::is_unsigned_v<I>) {
    if (v < 0 || static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<I>::max()))
      return false;
  } else {
    if (v < static_cast<long long>(std::numeric_limits<I>::min()) || v > static_cast<long long>(std::numeric_limits<I>::max()))
      return false;
  }
  out = static_cast<I>(v);
  return true;
}

// Resolves "A/B/C" from the world's roots; nullptr for JSON null.
bool ReadNodeRef(const nlohmann::json& j, World& world, Node*& out, std::string& error);
std::string JsonTypeName(const nlohmann::json& j);

// Whether a value that was read only in part is still stored (lists keep
// their good elements, events their good bindings).
template <class M>
struct KeepsPartial : std::false_type {};
template <class E>
struct KeepsPartial<std::vector<E>> : std::true_type {};

template <class M, class Enable = void>
struct FieldCodec {
  static bool Read(const nlohmann::json& j, FieldContext&, M& out, std::string& error) {
    if constexpr (std::is_same_v<M, bool>) {
      if (!j.is_boolean()) return Fail(j, "a boolean", error);
      out = j.get<bool>();
    } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) {
      if (!j.is_number_integer()) return Fail(j, "an integer", error);
      using I = typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>::type;
      I value{};
      if (!IntegerInRange(j, value)) return Fail(j, "an integer in range", error);
      out = static_cast<M>(value);
    } else if constexpr (std::is_floating_point_v<M>) {
      if (!j.is_number()) return Fail(j, "a number", error);
      const double d = j.get<double>();
      if (!std::isfinite(static_cast<M>(d))) return Fail(j, "a number in range", error);
      out = static_cast<M>(d);
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (!j.is_string()) return Fail(j, "a string", error);
      out = j.get<std::string>();
    } else {
      static_assert(sizeof(M) == 0, "no FieldCodec for this field type");
    }
    return true;
  }
  static void Remap(M&, const RefMap&) {}
  static bool Fail(const nlohmann::json& j, const char* wanted, std::string& error) {
    error = std::string("expected ") + wanted + ", found " + JsonTypeName(j);
    return false;
  }
};

bool ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount, std::string& error);

template <>
struct FieldCodec<Vec2> {
  static bool Read(const nlohmann::json& j, FieldContext&, Vec2& v, std::string& e) { return ReadFloats(j, &v.x, 2, 2, e); }
  static void Remap(Vec2&, const RefMap&) {}
};
template <>
struct FieldCodec<Vec3> {
  static bool Read(const nlohmann::json& j, FieldContext&, Vec3& v, std::string& e) { return ReadFloats(j, &v.x, 3, 3, e); }
  static void Remap(Vec3&, const RefMap&) {}
};
template <>
struct FieldCodec<gfx::Color> {
  // [r, g, b] or [r, g, b, a], 0..1.
  static bool Read(const nlohmann::json& j, FieldContext&, gfx::Color& c, std::string& e) {
    c.a = 1.0f;
    return ReadFloats(j, &c.r, 3, 4, e);
  }
  static void Remap(gfx::Color&, const RefMap&) {}
};
template <>
struct FieldCodec<gfx::Rect> {
  // [x, y, w, h].
  static bool Read(const nlohmann::json& j, FieldContext&, gfx::Rect& r, std::string& e) {
    return ReadFloats(j, &r.x, 4, 4, e);
  }
  static void Remap(gfx::Rect&, const RefMap&) {}
};
template <>
struct FieldCodec<Sprite> {
  // A picture path; null for no picture.
  static bool Read(const nlohmann::json& j, FieldContext& ctx, Sprite& s, std::string& e);
  static void Remap(Sprite&, const RefMap&) {}
};
// A material: the name of one in the world's library (shared), or an
// object {"texture", "color", "textureOffset", "textureScale", "blend"}
// (a new one of its own).
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::shared_ptr<Material>& m, std::string& e);
  static void Remap(std::shared_ptr<Material>&, const RefMap&) {}
};
bool ReadMaterial(const nlohmann::json& j, PictureCache* pictures, Material& out, std::string& error);

// An object or component reference: the scene path of the object (that
// carries the component), held as a safe handle. Copies of a template
// point at the copies.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, Ref<T>& out, std::string& error) {
    Node* node = nullptr;
    out = nullptr;
    if (!ReadNodeRef(j, ctx.world, node, error)) return false;
    if constexpr (std::is_same_v<T, Node>) {
      out = node;
    } else if (node != nullptr) {
      T* component = node->GetComponent<T>();
      if (component == nullptr) {
        error = "object " + node->Path() + " has no component of the field's type";
        return false;
      }
      out = component;
    }
    return true;
  }
  static void Remap(Ref<T>& ref, const RefMap& map) {
    if constexpr (std::is_same_v<T, Node>) {
      if (const auto it = map.nodes.find(ref.Peek()); it != map.nodes.end()) ref = it->second;
    } else {
      if (const auto it = map.components.find(ref.Peek()); it != map.components.end()) {
        ref = static_cast<T*>(it->second);
      }
    }
  }
};

// Raw object pointers dangle once their target is destroyed, so a field
// that points at another object is a Ref<T>; TypeBuilder::Field refuses
// raw ones at build time. These two readers serve only the components on
// the allow-list below.
template <>
struct FieldCodec<Node*> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, Node*& n, std::string& e) {
    return ReadNodeRef(j, ctx.world, n, e);
  }
  static void Remap(Node*& n, const RefMap& map) {
    if (const auto it = map.nodes.find(n); it != map.nodes.end()) n = it->second;
  }
};

template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, C*& out, std::string& error) {
    Node* node = nullptr;
    if (!ReadNodeRef(j, ctx.world, node, error)) return false;
    out = node != nullptr ? node->GetComponent<C>() : nullptr;
    if (node != nullptr && out == nullptr) {
      error = "object " + node->Path() + " has no component of the field's type";
      return false;
    }
    return true;
  }
  static void Remap(C*& c, const RefMap& map) {
    if (const auto it = map.components.find(c); it != map.components.end()) c = static_cast<C*>(it->second);
  }
};

// Whether a field type holds a raw Node or component pointer.
template <class M>
struct IsRawObjectField
    : std::bool_constant<std::is_pointer_v<M> && (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<M>>, Node> ||
                                                  std::is_base_of_v<Component, std::remove_pointer_t<M>>)> {};
template <class E>
struct IsRawObjectField<std::vector<E>> : IsRawObjectField<E> {};

// Components still allowed raw object fields while they are being reworked;
// each drops off this list once its fields are Ref<T>. Keep it short.
template <class T>
struct KeepsRawObjectFields : std::false_type {};

template <class E>
struct FieldCodec<std::vector<E>> {
  // Reads every element it can; the first bad element is reported.
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::vector<E>& out, std::string& error) {
    if (!j.is_array()) {
      error = "expected an array, found " + JsonTypeName(j);
      return false;
    }
    out.clear();
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      E value{};
      std::string e;
      if (!FieldCodec<E>::Read(j[i], ctx, value, e) && ok) {
        error = "[" + std::to_string(i) + "]: " + e;
        ok = false;
      }
      out.push_back(std::move(value));
    }
    return ok;
  }
  static void Remap(std::vector<E>& v, const RefMap& map) {
    for (E& e : v) FieldCodec<E>::Remap(e, map);
  }
};

}  // namespace tomira::platform
