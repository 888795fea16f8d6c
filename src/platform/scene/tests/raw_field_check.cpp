// Compiled only by the RawObjectField checks (tests/CMakeLists.txt): a
// component field that points at another object builds as a Ref and fails
// to build as a raw pointer.
#include <vector>

#include "platform/scene/registry.hpp"

namespace tomira::platform {

struct Holder : Component {
#if TOMIRA_RAW_FIELD == 1
  Node* target = nullptr;
#elif TOMIRA_RAW_FIELD == 2
  std::vector<Component*> target;
#else
  Ref<Node> target;
#endif
};

void RegisterHolder(ComponentRegistry& registry) { registry.Register<Holder>("Holder").Field("target", &Holder::target); }

}  // namespace tomira::platform
