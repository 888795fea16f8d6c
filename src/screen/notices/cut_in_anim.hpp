// CutInAnim ("CutInBase"): three full-screen cut-ins, each with its voice.
// A cut-in leaves when its animation reaches its end or the reel acts are
// skipped; a second request while one runs changes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {
class AudioSource;
class ComponentRegistry;
class Node;
}  // namespace tomira::platform

namespace tomira {

class CutInAnim : public platform::Component {
 public:
  static constexpr int kCutIns = 3;

  // Configured in the scene.
  platform::Ref<platform::AudioSource> voicePlayer;
  std::vector<std::string> voice;               // 3 clips
  std::vector<platform::Ref<platform::Node>> CutInObj;  // 3 objects

  bool isActive = false;
  bool CutInActive = false;

  void Start() override;
  void CutInPlay(int typeNum);
  void InvisibleCutIn();

 private:
  platform::Task Watch(int typeNum);
};

void RegisterCutInAnim(platform::ComponentRegistry& registry);

}  // namespace tomira
