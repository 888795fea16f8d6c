#include "platform/scene/lookup_index.hpp"

#include "platform/scene/node.hpp"

namespace tomira::platform {

void LookupIndex::Build(const std::vector<std::unique_ptr<Node>>& roots, std::uint64_t version) {
  version_ = version;
  paths_.clear();
  firstRoot_.clear();
  firstAnywhere_.clear();
  for (const auto& root : roots) {
    if (!root->IsDestroyed()) firstRoot_.try_emplace(root->Name(), root.get());
  }
  struct Visit {
    Node* node;
    std::size_t prefix;  // length of its path in `text`; npos: not reachable by a path
  };
  constexpr std::size_t kNoPath = std::string::npos;
  std::vector<Visit> stack;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({it->get(), 0});
  // Paths of the objects on the way down, one after the other.
  std::string text;
  std::vector<std::size_t> ends;
  while (!stack.empty()) {
    const Visit v = stack.back();
    stack.pop_back();
    Node* n = v.node;
    if (n->IsDestroyed()) continue;
    firstAnywhere_.try_emplace(n->Name(), n);
    // An empty name or one with '/' is never met on a path's way down.
    std::size_t end = kNoPath;
    if (v.prefix != kNoPath && !n->Name().empty() && n->Name().find('/') == std::string::npos) {
      text.resize(v.prefix);
      if (n->Parent() != nullptr) {
        text += '/';
        text += n->Name();
        paths_.try_emplace(text, n);
      } else {
        text += n->Name();
      }
      end = text.size();
    }
    const auto& children = n->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({it->get(), end});
  }
}

Node* LookupIndex::Lookup(std::string_view path, bool& found) const {
  found = false;
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    found = true;
    const std::string name(path);
    if (const auto it = firstRoot_.find(name); it != firstRoot_.end()) return it->second;
    const auto it = firstAnywhere_.find(name);
    return it == firstAnywhere_.end() ? nullptr : it->second;
  }
  if (path.back() == '/' || path.find("//") != std::string_view::npos) return nullptr;
  found = true;
  const auto it = paths_.find(std::string(path));
  return it == paths_.end() ? nullptr : it->second;
}

}  // namespace tomira::platform
