// SisimaiHendouYokokuAnim ("SisimaihendouBase"): two lion heads clack
// their jaws while the reels stop, then one or both bite (or fake a bite).
// Only the first request of a spin starts the show; a skip stops it.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {
class Animator;
class AudioSource;
class ComponentRegistry;
}  // namespace tomira::platform

namespace tomira {

class SisimaiHendouYokokuAnim : public platform::Component {
 public:
  enum class ChancePattern : int { None = 0, Pattern1 = 1, Pattern2 = 2, Pattern3 = 3 };

  // Configured in the scene.
  platform::Ref<platform::Animator> leftAnimator;
  platform::Ref<platform::Animator> rightAnimator;
  platform::Ref<platform::AudioSource> seSpeaker;
  std::vector<std::string> se;  // 0 the clacking, 1 the final bite

  ChancePattern chancePattern = ChancePattern::None;

  void Awake() override;
  void Start() override;
  void Play(ChancePattern pattern);
  void Stop();

 private:
  platform::Task Show();
  void EndShow();
  void PlaySe(std::size_t index);
  void ShowHeads(bool shown);
  platform::TaskHandle show_;
};

void RegisterSisimaiHendouYokokuAnim(platform::ComponentRegistry& registry);

}  // namespace tomira
