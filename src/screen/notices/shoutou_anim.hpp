// ShoutouAnim ("SyoutouBase"): the blackout. The screen goes dark while
// the reels line up; when its animation ends during the spin the music
// falls silent and the tense blackout loop plays. A skip only hides it and
// leaves the music playing.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {
class ComponentRegistry;
class Node;
}  // namespace tomira::platform

namespace tomira::reels {
class ReelRollComponent;
class ReelSound;
}  // namespace tomira::reels

namespace tomira {

class SoundManager;

class ShoutouAnim : public platform::Component {
 public:
  platform::Ref<platform::Node> shoutouObj;  // configured; "Shoutou" below this object otherwise
  platform::Ref<SoundManager> soundManager;  // configured; "System/SoundManager" otherwise
  bool stop = false;
  bool isActive = false;

  void Start() override;
  void ShoutouAnimationPlay();
  void ShoutouStop() { stop = true; }
  // Tests hand in their own sound recorder.
  void SetSound(reels::ReelSound* sound) { sound_ = sound; }

 private:
  platform::Task Watch();
  reels::ReelSound* sound_ = nullptr;
  reels::ReelRollComponent* reelRoll_ = nullptr;
};

void RegisterShoutouAnim(platform::ComponentRegistry& registry);

}  // namespace tomira
