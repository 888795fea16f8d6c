#include "platform/scene/scene_file.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {
namespace {

struct PendingFields {
  Component* component;
  const TypeInfo* type;
  const nlohmann::json* fields;
  std::string path;
};

struct Builder {
  World& world;
  SceneLoadReport& report;
  std::vector<PendingFields> pending;
  std::vector<std::pair<Node*, bool>> keep;

  void Problem(const std::string& path, const std::string& what) { report.problems.push_back(path + ": " + what); }

  template <class T>
  void ReadValue(const nlohmann::json& object, const char* key, T& out, const std::string& path) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    FieldContext ctx{world, nullptr, nullptr};
    std::string error;
    T value{};
    if (FieldCodec<T>::Read(*it, ctx, value, error)) {
      out = value;
    } else {
      Problem(path + "." + key, error);
    }
  }

  Node* Build(const nlohmann::json& object, Node* parent, const std::string& where) {
    if (!object.is_object()) {
      Problem(where, "an object description must be a JSON object");
      return nullptr;
    }
    std::string name = "Object";
    if (const auto it = object.find("name"); it != object.end() && it->is_string()) {
      name = it->get<std::string>();
    } else {
      Problem(where, "missing or non-text \"name\"");
    }
    Node& node = world.CreateNode(name, parent);
    const std::string path = node.Path();
    if (name.find('/') != std::string::npos) Problem(path, "a name with '/' cannot be found by path");

    ReadValue(object, "position", node.transform.position, path);
    ReadValue(object, "rotation", node.transform.rotation, path);
    ReadValue(object, "scale", node.transform.scale, path);
    ReadValue(object, "size", node.transform.size, path);
    ReadValue(object, "layer", node.layer, path);
    bool active = true;
    ReadValue(object, "active", active, path);
    bool kept = false;
    ReadValue(object, "keep", kept, path);
    if (kept) keep.emplace_back(&node, parent == nullptr);

    if (const auto it = object.find("components"); it != object.end()) {
      if (!it->is_array()) {
        Problem(path + ".components", "must be an array");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) BuildComponent((*it)[i], node, path + ".components[" + std::to_string(i) + "]");
      }
    }
    if (const auto it = object.find("children"); it != object.end()) {
      if (!it->is_array()) {
        Problem(path + ".children", "must be an array");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) Build((*it)[i], &node, path + ".children[" + std::to_string(i) + "]");
      }
    }
    // Deactivate last, so the children inherit it without notifications.
    if (!active) node.SetActive(false);
    return &node;
  }

  void BuildComponent(const nlohmann::json& desc, Node& node, const std::string& where) {
    if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
      Problem(where, "a component needs a text \"type\"");
      return;
    }
    const std::string type = desc["type"].get<std::string>();
    std::unique_ptr<Component> component = world.Registry().Create(type);
    if (!component) {
      Problem(where, "unknown component type " + type);
      return;
    }
    const TypeInfo* info = world.Registry().Find(type);
    Component& c = node.Attach(std::move(component));
    const std::string path = node.Path() + "." + type;
    if (const auto it = desc.find("enabled"); it != desc.end()) {
      if (it->is_boolean()) {
        c.SetEnabled(it->get<bool>());
      } else {
        Problem(path + ".enabled", "expected a boolean");
      }
    }
    if (const auto it = desc.find("fields"); it != desc.end()) {
      if (it->is_object()) {
        pending.push_back(PendingFields{&c, info, &*it, path});
      } else {
        Problem(path + ".fields", "must be an object");
      }
    }
  }

  void ApplyFields() {
    FieldContext ctx{world, world.Pictures(), world.Resources()};
    for (const PendingFields& p : pending) {
      for (const auto& [key, value] : p.fields->items()) {
        const auto field = p.type->fields.find(key);
        if (field == p.type->fields.end()) {
          Problem(p.path + "." + key, "no such field");
          continue;
        }
        std::string error;
        if (!field->second.set(*p.component, value, ctx, error)) Problem(p.path + "." + key, error);
      }
    }
  }
};

void LogReport(const std::string& sceneName, const SceneLoadReport& report) {
  for (const std::string& problem : report.problems) Log("Scene " + sceneName + ": " + problem);
}

}  // namespace

SceneLoadReport LoadSceneText(World& world, std::string_view text, const std::string& sceneName) {
  nlohmann::json scene = nlohmann::json::parse(text, nullptr, false);
  if (scene.is_discarded()) {
    SceneLoadReport report;
    report.problems.push_back(sceneName + ": not valid JSON");
    LogReport(sceneName, report);
    return report;
  }
  return LoadSceneJson(world, scene, sceneName);
}

SceneLoadReport LoadSceneJson(World& world, const nlohmann::json& scene, const std::string& sceneName) {
  SceneLoadReport report;
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    report.problems.push_back(sceneName + ": expected an object with an \"objects\" array");
    LogReport(sceneName, report);
    return report;
  }
  world.ClearScene();
  world.SetSceneName(sceneName);
  if (const auto it = scene.find("atlases"); it != scene.end()) {
    // Before anything that names a frame.
    for (const auto& table : it->is_array() ? *it : nlohmann::json::array()) {
      if (!table.is_string() || world.Pictures() == nullptr || !world.Pictures()->LoadAtlas(table.get<std::string>())) {
        report.problems.push_back("atlases: cannot load " + table.dump());
      }
    }
    if (!it->is_array()) report.problems.push_back("atlases: must be an array of frame table paths");
  }
  if (const auto it = scene.find("materials"); it != scene.end()) {
    if (!it->is_object()) {
      report.problems.push_back("materials: must be an object of named materials");
    } else {
      for (const auto& [name, desc] : it->items()) {
        auto material = std::make_shared<Material>();
        std::string error;
        if (ReadMaterial(desc, world.Pictures(), *material, error)) {
          world.AddMaterial(name, std::move(material));
        } else {
          report.problems.push_back("materials." + name + ": " + error);
        }
      }
    }
  }
  world.BeginBatch();
  Builder builder{world, report, {}, {}};
  const auto& objects = scene["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) builder.Build(objects[i], nullptr, "objects[" + std::to_string(i) + "]");
  builder.ApplyFields();
  for (auto [node, isRoot] : builder.keep) {
    if (isRoot) {
      world.KeepAcrossScenes(*node);
    } else {
      builder.Problem(node->Path(), "only root objects can be kept across scenes");
    }
  }
  world.EndBatch();
  report.loaded = true;
  LogReport(sceneName, report);
  return report;
}

Node* InstantiateObject(World& world, const nlohmann::json& object, Node* parent, SceneLoadReport& report) {
  world.BeginBatch();
  Builder builder{world, report, {}, {}};
  Node* node = builder.Build(object, parent, "template");
  builder.ApplyFields();
  world.EndBatch();
  report.loaded = node != nullptr;
  LogReport("template", report);
  return node;
}

}  // namespace tomira::platform
