// MikoshiYokokuAnim ("UI_waku_and_drum"): the portable-shrine reel frame
// and drum. Its animator plays the fan, drum and free-spin patterns; their
// animation events call PlaySe/StopSe and ShowBackEffect/HideBackEffect
// (the petal effect behind the frame).
#pragma once

#include <vector>

#include "platform/gfx/draw_list.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {
class Animator;
class AudioSource;
class ComponentRegistry;
class Node;
class ParticleSystem;
}  // namespace tomira::platform

namespace tomira {

class MikoshiYokokuAnim : public platform::Component {
 public:
  static constexpr double kFadeSeconds = 0.5;
  static constexpr std::size_t kParts = 5;

  // Configured: the back effect's five parts (parts 3 and 4 are the flowers);
  // taken from the children of "ef_mikosi" when not set.
  std::vector<platform::Ref<platform::ParticleSystem>> efChild;

  void Awake() override;
  void Start() override;

  void PlayPatternSensu() { Fire("PlaySensu"); }
  void PlayPatternTaiko() { Fire("PlayTaiko"); }
  void PlayPatternFreeSpin() { Fire("PlayFreespin"); }
  void Stop();
  void FreespinStop();
  // Called by the animations' events.
  void PlaySe();
  void StopSe();
  void ShowBackEffect();
  void HideBackEffect();

  bool BackEffectShown() const;
  bool FadingOut() const { return IsTaskRunning(stopParticle_); }

 private:
  void Fire(const char* trigger);
  platform::Task FadeOut();
  void SetLoop(bool loop);
  platform::Animator* mikoshiAnimator_ = nullptr;
  platform::AudioSource* sePlayer_ = nullptr;
  platform::Ref<platform::Node> backNode_;
  platform::Ref<platform::ParticleSystem> backEffect_;
  std::vector<platform::gfx::Color> partColors_;  // part 0's configured start colour, for the fade
  platform::TaskHandle stopParticle_;
};

void RegisterMikoshiYokokuAnim(platform::ComponentRegistry& registry);

}  // namespace tomira
