// Scene files: a scene as JSON data.
//
//   { "atlases": ["ui/atlas.json"],   // frame tables, loaded first (frames by name)
//     "materials": { "glow": { "texture": "pics/glow.png", "color": [1, 1, 1, 0.5],
//                              "textureOffset": [0, 0], "textureScale": [1, 1],
//                              "blend": "additive" } },
//     "objects": [
//       { "name": "System", "active": true, "layer": 0, "keep": false,
//         "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//         "size": [100, 40],
//         "components": [
//           { "type": "LotteryManager", "enabled": true,
//             "fields": { "speed": 1.5, "target": "Canvas/Panel",
//                         "logo": "pictures/logo.png" } } ],
//         "children": [ ... ] } ] }
//
// Field values follow the field's type (see scene/registry.hpp); object
// references are scene paths from the roots and are resolved after every
// object exists; a material field names one of "materials" (shared). "keep": true on a root keeps it across scene changes.
//
// Loading replaces the current scene (kept objects stay). What cannot be
// read (an unknown type, a field of the wrong type, a broken reference) is
// left out and reported with its path; the rest loads. Only a file that is
// not JSON at all leaves the current scene untouched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tomira::platform {

class World;
class Node;

struct SceneLoadReport {
  bool loaded = false;
  std::vector<std::string> problems;  // "path: what is wrong"
};

SceneLoadReport LoadSceneText(World& world, std::string_view text, const std::string& sceneName);
SceneLoadReport LoadSceneJson(World& world, const nlohmann::json& scene, const std::string& sceneName);

// Builds one object description (as in "objects") under `parent`, for
// templates kept as data. nullptr when nothing could be built.
Node* InstantiateObject(World& world, const nlohmann::json& object, Node* parent, SceneLoadReport& report);

}  // namespace tomira::platform
