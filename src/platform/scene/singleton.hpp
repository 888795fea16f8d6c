// Singleton<T>: the base of components that must exist once (the server
// client). Instance(world):
//  - gives nothing once the app has begun to quit (World::IsQuitting);
//  - otherwise the remembered instance;
//  - or an existing T found in the scene, which it remembers;
//  - or, under a lock, a new object named "<T's registry name> (singleton)"
//    with a new T, kept across scene changes and remembered.
// When the component is destroyed the remembered instance is cleared (a
// derived OnDestroy must call Singleton<T>::OnDestroy()).
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>

#include "platform/scene/world.hpp"

namespace tomira::platform {

template <class T>
class Singleton : public Component {
 public:
  static T* Instance(World& world) {
    if (world.IsQuitting()) return nullptr;
    if (Component* known = world.SingletonInstance(typeid(T))) return static_cast<T*>(known);
    if (T* found = world.FindObjectOfType<T>(true)) {
      world.SetSingletonInstance(typeid(T), found);
      return found;
    }
    std::lock_guard lock(world.SingletonMutex());
    if (Component* known = world.SingletonInstance(typeid(T))) return static_cast<T*>(known);
    Node& node = world.CreateNode(TypeName(world) + " (singleton)");
    T& created = node.AddComponent<T>();
    world.KeepAcrossScenes(node);
    world.SetSingletonInstance(typeid(T), &created);
    return &created;
  }

  void OnDestroy() override {
    World& world = GetWorld();
    if (world.SingletonInstance(typeid(T)) == this) world.SetSingletonInstance(typeid(T), nullptr);
  }

 private:
  static std::string TypeName(World& world) {
    if (const TypeInfo* info = world.Registry().Find(std::type_index(typeid(T)))) return info->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : typeid(T).name();
    const std::size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
  }
};

}  // namespace tomira::platform
