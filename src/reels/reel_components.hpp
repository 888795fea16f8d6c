// The engine side of the reel machine: a component that steps the reels on
// the engine's fixed real-time tick, and the drum view that draws them.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"
#include "reels/drum_geometry.hpp"
#include "reels/reel_stage.hpp"

namespace tomira::reels {

// The slot screen's reel machine ("ReelMachine"; the spin driver beside it
// is "ReelRoll"). The sound manager hands
// itself over with SetSound; without one the reels run silent (logged once).
class ReelRollComponent : public platform::Component {
 public:
  ReelRollComponent();

  void SetSound(ReelSound* sound);
  void SetNotices(ReelNotices notices);
  std::array<int, REEL_NUM> savedStops{};  // the saved stop cells shown at scene start

  void Start() override;
  void Tick(float gameDeltaTime) override;
  // Shows the reel-side lamps and the emphasis on their scene objects.
  void Update() override;

  bool StartRotate(const SpinPlan& plan);
  void PushSkipButton();
  ReelStage* Stage() { return stage_.get(); }

 private:
  class ForwardingSound;
  std::unique_ptr<ForwardingSound> forward_;
  // The sound manager, read only while the component that is it still lives.
  ReelSound* Sound() const;
  ReelSound* sound_ = nullptr;
  platform::Ref<platform::Component> soundComponent_;
  struct LampObject {
    platform::Ref<platform::Node> node;
    platform::Ref<platform::Animator> animator;
  };
  void FindSceneObjects();

  std::unique_ptr<ReelStage> stage_;
  ReelNotices notices_;
  std::array<std::array<LampObject, 4>, REEL_NUM> lampObjects_{};
  platform::Ref<platform::Graphic> background_;
  platform::Ref<platform::Graphic> waku_;
};

// On each win title: its out-animation hides it at its end.
class ResultLogo : public platform::Component {
 public:
  void DeactivateLogo() { GetNode().SetActive(false); }
};

// Draws the five drums of the ReelRollComponent found on the same object or
// above it; the reels sit `reelSpacing` apart across the node's x axis.
class ReelDrumView : public platform::Drawable {
 public:
  float radius = 150.0f;  // world units
  float width = 180.0f;
  float reelSpacing = 200.0f;
  float maxElevation = 90.0f;  // degrees above and below the pay row drawn

  void Start() override;
  void Draw(platform::DrawContext& context) override;

 private:
  const platform::Sprite* Lookup(const std::string& name);

  platform::Ref<ReelRollComponent> reels_;
  std::unordered_map<std::string, platform::Sprite> sprites_;
  std::vector<platform::gfx::TrianglesCommand> commands_;
};

// Scene-file names: "ReelMachine" (method "PushSkipButton"), "ReelDrumView"
// (fields "radius", "width", "reelSpacing", "maxElevation", "sortingOrder") and "ResultLogo"
// (method "DeactivateLogo").
void RegisterReelComponents(platform::ComponentRegistry& registry);

}  // namespace tomira::reels
