// NoticeBinder: hands the notice components to the reel machine. At scene
// start it finds each notice on its object ("TomiraBase",
// "GameUI_Canvas_front/UI_waku_and_drum", "CutInBase", "SisimaiYokokuBase",
// "SisimaihendouBase", "HanabiBase", "SyoutouBase") and fills the reel
// machine's notice calls with them; a missing one is logged once and its
// calls stay empty (the reel machine skips them). Every frame it tells the
// heroine whether a reel act still runs.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {
class ComponentRegistry;
}

namespace tomira::reels {
class ReelRollComponent;
struct ReelNotices;
}  // namespace tomira::reels

namespace tomira {

class CutInAnim;
class HanabiAnim;
class MikoshiYokokuAnim;
class ShoutouAnim;
class SisimaiHendouYokokuAnim;
class SisimaiYokogiriAnim;
class TomiraAnim;

class NoticeBinder : public platform::Component {
 public:
  void Start() override;
  void Update() override;

  // The reel machine's notice calls for the components found in `world`.
  static reels::ReelNotices MakeNotices(platform::World& world);

 private:
  reels::ReelRollComponent* machine_ = nullptr;
  platform::Ref<TomiraAnim> tomira_;
};

// Every notice component under its scene-file name, and the binder.
void RegisterNoticeComponents(platform::ComponentRegistry& registry);

}  // namespace tomira
