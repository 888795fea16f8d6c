/*
 * Turns JSON values into engine types, and creates components and calls their methods by name. The
 * readers share one contract: true on success, or false with an error text that says what is wrong
 * but not where, so the caller adds the location. Creation and calls run the functions stored in
 * TypeInfo at registration, so a type has to be registered first.
 */
#include "platform/scene/registry.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {

std::string JsonTypeName(const nlohmann::json& j) {
  if (j.is_number_integer()) return "integer";
  return j.type_name();
}

// Elements are checked in a first pass and written in a second, so a failed read leaves out
// untouched. out needs room for maxCount floats; a shorter array leaves the rest as they were.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount, std::string& error) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    error = "expected an array of " + std::to_string(minCount) +
            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, found " + JsonTypeName(j);
    return false;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      error = "element " + std::to_string(i) + " is " + JsonTypeName(j[i]) + ", not a number";
      return false;
    }
  }
  for (std::size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  return true;
}

// JSON null is a valid empty reference and succeeds with out null. The path is looked up at once,
// so the target has to exist by the time of the call.
bool ReadNodeRef(const nlohmann::json& j, World& world, Node*& out, std::string& error) {
  out = nullptr;
  if (j.is_null()) return true;
  if (!j.is_string()) {
    error = "expected an object path, found " + JsonTypeName(j);
    return false;
  }
  out = world.TryFind(j.get<std::string>());
  if (out == nullptr) {
    error = "no object at " + j.get<std::string>();
    return false;
  }
  return true;
}

bool FieldCodec<Sprite>::Read(const nlohmann::json& j, FieldContext& ctx, Sprite& s, std::string& e) {
  s = Sprite{};
  if (j.is_null()) return true;
  if (!j.is_string()) {
    e = "expected a picture path, found " + JsonTypeName(j);
    return false;
  }
  if (ctx.pictures == nullptr) {
    s.path = j.get<std::string>();
    return true;
  }
  s = ctx.pictures->Load(j.get<std::string>());
  // s still holds the placeholder when this fails; KeepsPartial in TypeBuilder::Field decides
  // whether the field receives it.
  if (s.placeholder) {
    e = "picture " + j.get<std::string>() + " not available";
    return false;
  }
  return true;
}

// Absent keys keep the Material defaults. A failure part way leaves out half filled, so callers
// read into a fresh material and drop it on false.
bool ReadMaterial(const nlohmann::json& j, PictureCache* pictures, Material& out, std::string& error) {
  if (!j.is_object()) {
    error = "a material must be an object, found " + JsonTypeName(j);
    return false;
  }
  out = Material{};
  if (const auto it = j.find("texture"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) {
      error = "material texture must be a picture path";
      return false;
    }
    out.texture = pictures != nullptr ? pictures->Load(it->get<std::string>()) : Sprite{};
    out.texture.path = it->get<std::string>();
  }
  if (const auto it = j.find("color"); it != j.end()) {
    // A three-number color such as [1, 0.5, 0] gets alpha 1; a fourth number replaces it.
    out.color.a = 1.0f;
    if (!ReadFloats(*it, &out.color.r, 3, 4, error)) return false;
  }
  if (const auto it = j.find("textureOffset"); it != j.end() && !ReadFloats(*it, &out.textureOffset.x, 2, 2, error))
    return false;
  if (const auto it = j.find("textureScale"); it != j.end() && !ReadFloats(*it, &out.textureScale.x, 2, 2, error))
    return false;
  if (const auto it = j.find("glow"); it != j.end()) {
    // The negated >= refuses NaN too, which a plain "less than 0" test would let through.
    if (!it->is_number() || !(it->get<float>() >= 0.0f)) {
      error = "material glow must be a number of 0 or more";
      return false;
    }
    out.glow = it->get<float>();
  }
  if (const auto it = j.find("blend"); it != j.end()) {
    if (*it == "additive") {
      out.blend = gfx::BlendMode::Additive;
    } else if (*it == "alpha") {
      out.blend = gfx::BlendMode::Alpha;
    } else if (*it == "multiply") {
      out.blend = gfx::BlendMode::Multiply;
    } else if (*it == "screen") {
      out.blend = gfx::BlendMode::Screen;
    } else {
      error = "material blend must be \"alpha\", \"additive\", \"multiply\" or \"screen\"";
      return false;
    }
  }
  return true;
}

// A string picks a material by name from the world; an object describes a new one made for this
// value. m stays empty on failure because it is assigned after ReadMaterial succeeds.
bool FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& j, FieldContext& ctx, std::shared_ptr<Material>& m,
                                                 std::string& e) {
  m.reset();
  if (j.is_null()) return true;
  if (j.is_string()) {
    m = ctx.world.FindMaterial(j.get<std::string>());
    if (!m) e = "no material named " + j.get<std::string>();
    return m != nullptr;
  }
  auto material = std::make_shared<Material>();
  if (!ReadMaterial(j, ctx.pictures, *material, e)) return false;
  m = std::move(material);
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const TypeInfo* info = Find(name);
  if (info == nullptr || !info->create) return nullptr;
  std::unique_ptr<Component> c = info->create();
  c->typeName_ = info->name;
  return c;
}

// The lookup uses the object's dynamic type, so a subclass needs its own registration; its base's
// entry is not consulted.
bool ComponentRegistry::HasMethod(const Component& component, std::string_view method) const {
  const TypeInfo* info = Find(component);
  return info != nullptr && info->methods.find(method) != info->methods.end();
}

bool ComponentRegistry::CallMethod(Component& component, std::string_view method, const nlohmann::json& arg) const {
  const TypeInfo* info = Find(component);
  if (info == nullptr) {
    Log("Method call on an unregistered component: " + std::string(method));
    return false;
  }
  const auto it = info->methods.find(method);
  if (it == info->methods.end()) {
    Log("No method " + std::string(method) + " on " + info->name);
    return false;
  }
  if (!it->second.call(component, arg)) {
    // The replace handler substitutes invalid UTF-8; the default one would throw while the message
    // is being built.
    Log("Argument " + arg.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + " does not fit " + info->name + "." + std::string(method));
    return false;
  }
  return true;
}

}  // namespace tomira::platform
