// SisimaiYokogiriAnim ("SisimaiYokokuBase"): the small lion dancer that
// crosses the screen while the reels start.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {
class ComponentRegistry;
class Node;
}  // namespace tomira::platform

namespace tomira {

class SisimaiYokogiriAnim : public platform::Component {
 public:
  platform::Ref<platform::Node> sisimai;  // "mini_shishi" below this object
  bool isActive = false;
  bool activeAnimation = true;  // cleared to cut the crossing short

  void Start() override;
  void SisimaiMove();
  void DeactivateShishimai() { activeAnimation = false; }

 private:
  platform::Task Watch();
};

void RegisterSisimaiYokogiriAnim(platform::ComponentRegistry& registry);

}  // namespace tomira
