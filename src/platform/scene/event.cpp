/*
 * Reads event bindings from JSON, checks their targets and calls the bound methods. Only paths and
 * method names are stored, so InvokeBinding resolves the target anew on each firing.
 */
#include "platform/scene/event.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {

void InvokeBinding(World& world, const MethodBinding& binding, const nlohmann::json& eventValue) {
  Node* node = world.TryFind(binding.target);
  if (node == nullptr) {
    Log("Binding target not found: " + binding.target + " (" + binding.method + ")");
    return;
  }
  // A JSON null arg counts as no arg: with arg 10 a toggle's true is replaced by 10, with null the
  // true goes through.
  const nlohmann::json& arg = binding.arg.is_null() ? eventValue : binding.arg;
  for (const auto& c : node->Components()) {
    if (!c->IsDestroyed() && world.Registry().HasMethod(*c, binding.method)) {
      // The search ends here even when CallMethod rejects the argument; later components are not
      // tried.
      world.Registry().CallMethod(*c, binding.method, arg);
      return;
    }
  }
  Log("No component on " + binding.target + " has method " + binding.method);
}

bool CheckBindingTargets(World& world, const std::vector<MethodBinding>& bindings, std::string& error) {
  for (const MethodBinding& b : bindings) {
    if (world.TryFind(b.target) == nullptr) {
      error = "binding target not found: " + b.target;
      return false;
    }
  }
  return true;
}

bool ReadBindings(const nlohmann::json& j, std::vector<MethodBinding>& out, std::string& error) {
  out.clear();
  if (!j.is_array()) {
    error = "expected an array of bindings";
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& b = j[i];
    if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("method") ||
        !b["method"].is_string()) {
      // Only the first bad entry sets the error, yet reading goes on: if the second of three is
      // malformed, out gets two bindings and the error names binding 1.
      if (ok) error = "binding " + std::to_string(i) + " needs text \"target\" and \"method\"";
      ok = false;
      continue;
    }
    out.push_back(MethodBinding{b["target"].get<std::string>(), b["method"].get<std::string>(),
                                b.contains("arg") ? b["arg"] : nlohmann::json()});
  }
  return ok;
}

}  // namespace tomira::platform
