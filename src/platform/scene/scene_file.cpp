/*
 * Builds a world's objects from JSON in two passes. The first creates nodes and attaches
 * components while queueing their field values; the second sets the fields, once any object they
 * may name exists. A full scene load clears the old scene and reads atlases and materials before
 * that, while a template goes straight to the two passes. Problems are gathered in the report and
 * logged at the end, and a bad part is skipped rather than ending the load.
 */
#include "platform/scene/scene_file.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {
namespace {

// Deeper objects are left out: the builder and the object tree's own walks
// recurse once per level, and no scene of ours comes near this.
constexpr int kMaxObjectDepth = 100;

// One component's "fields" object, waiting for ApplyFields. fields points into the caller's JSON,
// so that document has to outlive the Builder's work; both users build and apply within one call.
struct PendingFields {
  Component* component;
  const TypeInfo* type;
  const nlohmann::json* fields;
  Node* node;
};

// Where an object description sits, spelled out only when a problem is
// reported: building every path up front made deep files quadratic.
struct Place {
  const Node* container = nullptr;  // the object whose "children" hold it
  std::size_t index = 0;
  bool isTemplate = false;

  // Gives "Canvas.children[2]" for a nested object, "objects[2]" for a root of a scene file and
  // "template" for an instantiated description.
  std::string Text() const {
    if (container != nullptr) return container->Path() + ".children[" + std::to_string(index) + "]";
    return isTemplate ? std::string("template") : "objects[" + std::to_string(index) + "]";
  }
};

// Counts the node itself: null gives 0, a root 1, a root's child 2. A template placed under a root
// is therefore built at level 2.
int DepthOf(const Node* node) {
  int depth = 0;
  for (; node != nullptr; node = node->Parent()) ++depth;
  return depth;
}

// State of one load. Build has to finish for the whole tree before ApplyFields runs, and the keep
// list is read after that.
struct Builder {
  World& world;
  SceneLoadReport& report;
  std::vector<PendingFields> pending;
  // Nodes that asked for "keep"; the flag is true for one built without a parent, which LoadInto
  // requires.
  std::vector<std::pair<Node*, bool>> keep;

  void Problem(const std::string& path, const std::string& what) { report.problems.push_back(path + ": " + what); }

  template <class T>
  void ReadValue(const nlohmann::json& object, const char* key, T& out, const Node& node) {
    // An absent key keeps the node's default. So does a failed read, since the value is parsed
    // into a local and copied over on success.
    const auto it = object.find(key);
    if (it == object.end()) return;
    FieldContext ctx{world, nullptr, nullptr};
    std::string error;
    T value{};
    if (FieldCodec<T>::Read(*it, ctx, value, error)) {
      out = value;
    } else {
      Problem(node.Path() + "." + key, error);
    }
  }

  // `depth` is the level the object would take (roots are 1).
  Node* Build(const nlohmann::json& object, Node* parent, const Place& place, int depth) {
    if (!object.is_object()) {
      Problem(place.Text(), "an object description must be a JSON object");
      return nullptr;
    }
    const auto nameIt = object.find("name");
    const bool named = nameIt != object.end() && nameIt->is_string();
    // Checked before the node is created, so at level 101 the description and its whole subtree
    // are dropped without further recursion.
    if (depth > kMaxObjectDepth) {
      const std::string base = parent != nullptr ? parent->Path() + "/" : std::string();
      // No node exists yet, so the path is put together from the parent and the name; without a
      // name the position in the file has to do.
      Problem(named ? base + nameIt->get_ref<const std::string&>() : place.Text(),
              "more than " + std::to_string(kMaxObjectDepth) + " levels deep; left out with everything below it");
      return nullptr;
    }
    // A nameless object is reported but still built under this name, so its components and
    // children are not lost.
    std::string name = "Object";
    if (named) {
      name = nameIt->get<std::string>();
    } else {
      Problem(place.Text(), "missing or non-text \"name\"");
    }
    Node& node = world.CreateNode(name, parent);
    // Paths are split at '/', so "A/B" would be searched as B below A. The node is kept all the
    // same.
    if (name.find('/') != std::string::npos) Problem(node.Path(), "a name with '/' cannot be found by path");

    ReadValue(object, "position", node.transform.position, node);
    ReadValue(object, "rotation", node.transform.rotation, node);
    ReadValue(object, "scale", node.transform.scale, node);
    ReadValue(object, "size", node.transform.size, node);
    ReadValue(object, "layer", node.layer, node);
    bool active = true;
    ReadValue(object, "active", active, node);
    bool kept = false;
    ReadValue(object, "keep", kept, node);
    if (kept) keep.emplace_back(&node, parent == nullptr);

    if (const auto it = object.find("components"); it != object.end()) {
      if (!it->is_array()) {
        Problem(node.Path() + ".components", "must be an array");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) BuildComponent((*it)[i], node, i);
      }
    }
    if (const auto it = object.find("children"); it != object.end()) {
      if (!it->is_array()) {
        Problem(node.Path() + ".children", "must be an array");
      } else {
        // The result is ignored, so one bad child does not stop its siblings. i is the position in
        // the file, which stays right in messages even when earlier children were left out.
        for (std::size_t i = 0; i < it->size(); ++i) Build((*it)[i], &node, Place{&node, i, false}, depth + 1);
      }
    }
    // Deactivate last, so the children inherit it without notifications.
    if (!active) node.SetActive(false);
    return &node;
  }

  // Attaches the component at once but queues its fields, because a field may name an object that
  // comes later in the file.
  void BuildComponent(const nlohmann::json& desc, Node& node, std::size_t index) {
    // The order matters: operator[] on a const object requires the key to exist, so contains() has
    // to come first.
    if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
      Problem(node.Path() + ".components[" + std::to_string(index) + "]", "a component needs a text \"type\"");
      return;
    }
    const std::string& type = desc["type"].get_ref<const std::string&>();
    std::unique_ptr<Component> component = world.Registry().Create(type);
    if (!component) {
      Problem(node.Path() + ".components[" + std::to_string(index) + "]", "unknown component type " + type);
      return;
    }
    // Not null here: Create has just found the same name in the same registry.
    const TypeInfo* info = world.Registry().Find(type);
    Component& c = node.Attach(std::move(component));
    if (const auto it = desc.find("enabled"); it != desc.end()) {
      if (it->is_boolean()) {
        c.SetEnabled(it->get<bool>());
      } else {
        Problem(node.Path() + "." + type + ".enabled", "expected a boolean");
      }
    }
    if (const auto it = desc.find("fields"); it != desc.end()) {
      if (it->is_object()) {
        pending.push_back(PendingFields{&c, info, &*it, &node});
      } else {
        Problem(node.Path() + "." + type + ".fields", "must be an object");
      }
    }
  }

  static std::string FieldPath(const PendingFields& p, const std::string& key) {
    return p.node->Path() + "." + p.type->name + "." + key;
  }

  // Call once, after the last Build. A field that is unknown or does not fit is reported and the
  // loop goes on, so the remaining fields are still set.
  void ApplyFields() {
    FieldContext ctx{world, world.Pictures(), world.Resources()};
    // Every reference is looked up now: one index of the scene instead of a
    // walk of it per reference (many references naming nothing were quadratic).
    world.BeginIndexedLookups();
    for (const PendingFields& p : pending) {
      // The library's default object type is sorted by key, so a component's fields are set in
      // name order, not in the order of the file.
      for (const auto& [key, value] : p.fields->items()) {
        const auto field = p.type->fields.find(key);
        if (field == p.type->fields.end()) {
          Problem(FieldPath(p, key), "no such field");
          continue;
        }
        std::string error;
        // A false result does not prove the field unchanged: types with KeepsPartial store what
        // could be read.
        if (!field->second.set(*p.component, value, ctx, error)) Problem(FieldPath(p, key), error);
      }
    }
    world.EndIndexedLookups();
  }
};

// Values nested deeper than this are read as null: copying or printing a
// JSON value recurses once per level, so a hostile "[[[[..." must not reach
// the rest of the engine. Far above what the object depth limit lets through.
constexpr std::size_t kMaxJsonDepth = 256;

// Builds the document like the library's own parser (which keeps its own
// stack and needs no recursion), but without anything below kMaxJsonDepth.
class DepthLimitedDocument {
 public:
  using json = nlohmann::json;

  json root;
  // Set once something was replaced by null, so that LoadSceneText can report it.
  bool cut = false;

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(json::number_integer_t value) { return Put(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
  bool string(json::string_t& value) { return Put(std::move(value)); }
  bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool key(json::string_t& key) {
    if (skipping_ == 0) key_ = std::move(key);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // Returning false makes sax_parse return false as well, instead of throwing.
  bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

 private:
  // Stores the value at the current position and returns its final address, which Open needs for
  // its stack. A repeated key overwrites: {"a":1,"a":2} ends with a as 2.
  json* Place(json&& value) {
    if (open_.empty()) {
      root = std::move(value);
      return &root;
    }
    json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    json& slot = container[key_];
    slot = std::move(value);
    return &slot;
  }
  bool Put(json&& value) {
    if (skipping_ == 0) Place(std::move(value));
    return true;
  }
  // With 256 containers open, the next one becomes null and skipping_ goes to 1. A container
  // inside it raises that to 2, and the matching Close calls bring it back to 0, where storing
  // resumes.
  bool Open(json&& container) {
    if (skipping_ > 0 || open_.size() >= kMaxJsonDepth) {
      if (skipping_++ == 0) {
        // Place is called directly because Put would drop the null now that skipping_ is no longer
        // 0.
        Place(nullptr);
        cut = true;
      }
      return true;
    }
    // Only the innermost container grows, so pointers to the open ones hold.
    open_.push_back(Place(std::move(container)));
    return true;
  }
  // Has to mirror Open: a skipped container was counted but not pushed, so popping for it would
  // close one that is still in use.
  bool Close() {
    if (skipping_ > 0) {
      --skipping_;
    } else {
      open_.pop_back();
    }
    return true;
  }

  std::vector<json*> open_;
  std::size_t skipping_ = 0;
  // One slot is enough for any depth: the parser reports a key right before its value, and Place
  // uses it at once.
  json::string_t key_;
};

void LogReport(const std::string& sceneName, const SceneLoadReport& report) {
  for (const std::string& problem : report.problems) Log("Scene " + sceneName + ": " + problem);
}

void LoadInto(World& world, const nlohmann::json& scene, const std::string& sceneName, SceneLoadReport& report) {
  // Checked before ClearScene, so JSON of the wrong overall shape leaves the current scene in
  // place and loaded false.
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    report.problems.push_back(sceneName + ": expected an object with an \"objects\" array");
    LogReport(sceneName, report);
    return;
  }
  world.ClearScene();
  world.SetSceneName(sceneName);
  if (const auto it = scene.find("atlases"); it != scene.end()) {
    // Before anything that names a frame.
    for (const auto& table : it->is_array() ? *it : nlohmann::json::array()) {
      // Without a picture cache no atlas can load, so each entry is reported. The string test
      // comes first because get would throw on another type.
      if (!table.is_string() || world.Pictures() == nullptr || !world.Pictures()->LoadAtlas(table.get<std::string>())) {
        // Strings only: printing a whole JSON value could be huge.
        report.problems.push_back("atlases: cannot load " + (table.is_string() ? table.dump() : "a " + JsonTypeName(table)));
      }
    }
    if (!it->is_array()) report.problems.push_back("atlases: must be an array of frame table paths");
  }
  // Has to precede ApplyFields, where material fields look these up by name. A material that fails
  // to read is not added, so fields naming it are reported too.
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
  // The batch spans building, fields and the keep list. Nothing in between returns early, so
  // EndBatch is reached.
  world.BeginBatch();
  Builder builder{world, report, {}, {}};
  const auto& objects = scene["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) builder.Build(objects[i], nullptr, Place{nullptr, i, false}, 1);
  builder.ApplyFields();
  for (auto [node, isRoot] : builder.keep) {
    if (isRoot) {
      world.KeepAcrossScenes(*node);
    } else {
      builder.Problem(node->Path(), "only root objects can be kept across scenes");
    }
  }
  world.EndBatch();
  // Means that the scene was replaced, not that it is free of problems.
  report.loaded = true;
  LogReport(sceneName, report);
}

}  // namespace

SceneLoadReport LoadSceneText(World& world, std::string_view text, const std::string& sceneName) {
  DepthLimitedDocument document;
  if (!nlohmann::json::sax_parse(text, &document)) {
    SceneLoadReport report;
    report.problems.push_back(sceneName + ": not valid JSON");
    LogReport(sceneName, report);
    return report;
  }
  // The cut is noted before LoadInto, which logs the whole report, so it appears ahead of the
  // problems it may have caused.
  SceneLoadReport report;
  if (document.cut) {
    report.problems.push_back(sceneName + ": values nested more than " + std::to_string(kMaxJsonDepth) +
                              " levels deep read as null");
  }
  LoadInto(world, document.root, sceneName, report);
  return report;
}

SceneLoadReport LoadSceneJson(World& world, const nlohmann::json& scene, const std::string& sceneName) {
  SceneLoadReport report;
  LoadInto(world, scene, sceneName, report);
  return report;
}

// The depth limit counts from the root, not from the template: under a parent at level 99 the
// object itself fits at 100, but its children are left out. The report is added to, not cleared.
Node* InstantiateObject(World& world, const nlohmann::json& object, Node* parent, SceneLoadReport& report) {
  world.BeginBatch();
  Builder builder{world, report, {}, {}};
  Node* node = builder.Build(object, parent, Place{nullptr, 0, true}, DepthOf(parent) + 1);
  builder.ApplyFields();
  world.EndBatch();
  report.loaded = node != nullptr;
  LogReport("template", report);
  return node;
}

}  // namespace tomira::platform
