#pragma once
// Names and paths of a whole object tree, for answering many look-ups in a
// row (a scene file's references): one probe each instead of a walk of the
// scene. It gives what World's walk gives; it is right only for the tree
// it was built from, so its owner rebuilds it after any change.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tomira::platform {

class Node;

class LookupIndex {
 public:
  void Build(const std::vector<std::unique_ptr<Node>>& roots, std::uint64_t version);
  std::uint64_t Version() const { return version_; }
  // `path` without leading slashes; `found` is false when the index cannot
  // answer it (an empty segment: the walk has its own rules for those).
  Node* Lookup(std::string_view path, bool& found) const;

 private:
  std::uint64_t version_ = 0;
  // First in tree order (roots in order, each depth first), keyed by every
  // object's path of two levels or more.
  std::unordered_map<std::string, Node*> paths_;
  std::unordered_map<std::string, Node*> firstRoot_;
  std::unordered_map<std::string, Node*> firstAnywhere_;
};

}  // namespace tomira::platform
