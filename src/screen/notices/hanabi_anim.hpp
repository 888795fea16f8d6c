// HanabiAnim ("HanabiBase"): the fireworks notice. One to five rockets go
// up one after another and bloom as peonies (white, blue, green, red,
// purple); five rockets then keep blooming and cycling through six colours
// until the reels stop. The sixth pattern is a glittering waterfall. The
// show is cleared once all reels have stopped, or at once on a skip.
// A request while a show runs is ignored (every reel asks for the same show).
#pragma once

#include <array>
#include <vector>

#include "platform/gfx/draw_list.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {
class ComponentRegistry;
class Node;
class ParticleSystem;
}  // namespace tomira::platform

namespace tomira::reels {
class ReelRollComponent;
class ReelSound;
}  // namespace tomira::reels

namespace tomira {

class HanabiAnim : public platform::Component {
 public:
  enum class COLOR_KIND : int { WHITE = 0, BLUE = 1, GREEN = 2, RED = 3, purple = 4, yellow = 5, MAX = 6 };
  static constexpr int ColorMax = 255;
  static constexpr int kRockets = 5;
  static constexpr int kWaterfall = 5;  // the type number of the waterfall
  static constexpr double kFinishWaitLimit = 6.0;
  static constexpr std::array<std::array<int, 3>, 6> ColorTgt{
      {{255, 255, 255}, {0, 202, 255}, {62, 255, 0}, {255, 37, 0}, {220, 0, 255}, {255, 230, 0}}};
  static platform::gfx::Color TargetColor(int kind);

  std::array<platform::Ref<platform::Node>, 6> HanabiObj;      // rockets 1..5, the waterfall
  std::array<platform::Ref<platform::Node>, 5> NmlHanabiBase;  // blooms 1..5
  // Groups 0..4: bloom 1..5's system; group 5: the waterfall's five systems.
  std::array<std::vector<platform::Ref<platform::ParticleSystem>>, 6> particleSystem;
  std::array<std::vector<platform::gfx::Color>, 6> defaultParticleColor;
  std::array<int, 5> oldParticleColorIdx{};
  std::array<int, 5> nowParticleColorIdx{};

  bool isActive = false;
  bool skipState = false;
  bool ParticleColorChangeActive = false;
  bool AnimationLoopPermitte = false;

  void Start() override;
  void HanabiPlay(int typeNum, float waitSecond);
  void SkipHanabi();
  // Tests hand in their own sound recorder; the scene's sound manager otherwise.
  void SetSound(reels::ReelSound* sound) { sound_ = sound; }
  // Colour-cycle steps taken since the show began.
  int ColourSteps() const { return colourSteps_; }

 private:
  void ResetAll(bool keepFinishWatch);
  void ShowSystem(platform::Node* node);
  bool AnyAlive() const;
  bool GroupAlive(std::size_t group) const;
  void ColourStep();
  platform::Task Launch(int rockets, float waitSecond);
  platform::Task Bloom(int index, int rockets);
  platform::Task LoopControl(bool fiveRockets);
  platform::Task ColourCycle();
  platform::Task Waterfall(float waitSecond);
  platform::Task WaterfallSound();
  platform::Task FinishWatch();

  int colourSteps_ = 0;
  reels::ReelSound* sound_ = nullptr;
  reels::ReelRollComponent* reelRoll_ = nullptr;
  platform::TaskHandle start_, waterfall_, waterfallSound_, finish_, loop_, colour_;
  std::array<platform::TaskHandle, 5> bloom_{};
};

void RegisterHanabiAnim(platform::ComponentRegistry& registry);

}  // namespace tomira
