/*
 * Joins the reel simulation to the scene. Start builds one ReelStage and looks up the lamp and
 * image objects; Tick then advances the stage, while Update copies the lamp and grey values the
 * stage holds onto those objects. ReelDrumView finds the reel component on its own node or above
 * it and turns the same stage into triangles whenever it draws. Before Start there is no stage, so
 * stepping, skipping and drawing do nothing and StartRotate returns false.
 */
#include "reels/reel_components.hpp"

#include "platform/log/log.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"

namespace tomira::reels {

// Passes every call to the sound manager once one is set; silent before.
class ReelRollComponent::ForwardingSound final : public ReelSound {
 public:
  // The target is asked for anew on each call, so a sound manager set or replaced after Start is
  // used at once, without rebuilding the stage.
  explicit ForwardingSound(const ReelRollComponent& owner) : owner_(owner) {}
  void PlayGameSound(AUDIO_CLIPS clip, bool loop) override {
    if (ReelSound* target = owner_.Sound()) target->PlayGameSound(clip, loop);
  }
  void PlayReelSound(int reel, AUDIO_CLIPS clip, int ch, bool loop) override {
    if (ReelSound* target = owner_.Sound()) target->PlayReelSound(reel, clip, ch, loop);
  }
  void StopReelSound(int reel, int ch) override {
    if (ReelSound* target = owner_.Sound()) target->StopReelSound(reel, ch);
  }
  void StopSound(AUDIO_SOURCES source) override {
    if (ReelSound* target = owner_.Sound()) target->StopSound(source);
  }
  void TimeSetSoundPlay(AUDIO_CLIPS clip, bool loop, float waitSeconds) override {
    if (ReelSound* target = owner_.Sound()) target->TimeSetSoundPlay(clip, loop, waitSeconds);
  }
  void SetReelMoveState(int reel, bool moving) override {
    if (ReelSound* target = owner_.Sound()) target->SetReelMoveState(reel, moving);
  }
  void BGMVolumeChange(float volume) override {
    if (ReelSound* target = owner_.Sound()) target->BGMVolumeChange(volume);
  }
  void PlayVoice(SERIF_TYPE voice) override {
    if (ReelSound* target = owner_.Sound()) target->PlayVoice(voice);
  }

 private:
  const ReelRollComponent& owner_;
};

// forward_ is declared before stage_, so it is destroyed after the stage that was handed a
// reference to it.
ReelRollComponent::ReelRollComponent() : forward_(std::make_unique<ForwardingSound>(*this)) { SubscribeTick(); }

// A sound object that is not a platform component leaves soundComponent_ null. Its lifetime is
// then not tracked here, and it must stay alive for as long as the reels may call it.
void ReelRollComponent::SetSound(ReelSound* sound) {
  sound_ = sound;
  soundComponent_ = dynamic_cast<platform::Component*>(sound);
}

ReelSound* ReelRollComponent::Sound() const {
  // A sound manager that is a component may be destroyed before the reels.
  if (soundComponent_.IsSet() && soundComponent_.Get() == nullptr) return nullptr;
  return sound_;
}

// Works in either order with Start: the notices are kept for a stage built later and passed
// straight on to one that already exists.
void ReelRollComponent::SetNotices(ReelNotices notices) {
  notices_ = std::move(notices);
  if (stage_) stage_->machine.SetNotices(notices_);
}

void ReelRollComponent::Start() {
  if (sound_ == nullptr) platform::Log("ReelRoll: no sound manager; the reels run silent");
  platform::PictureCache* pictures = GetWorld().Pictures();
  if (pictures == nullptr) platform::Log("ReelRoll: no pictures; the symbols are not drawn");
  // Counts the frames named path/folder_, so "a" and "b" look up "a/b_"; without pictures every
  // count is 0. The pointer is captured by value, so the counter stays usable after Start returns.
  auto counter = [pictures](const std::string& path, const std::string& folder) {
    return pictures != nullptr ? static_cast<int>(pictures->FlipBook(path + "/" + folder + "_").size()) : 0;
  };
  stage_ = std::make_unique<ReelStage>(*forward_, counter);
  // Notices go in before machine.Start, so one raised while it runs would reach its listener. The
  // lamps follow it because they choose their cells by where each reel stands.
  stage_->machine.SetNotices(notices_);
  stage_->machine.Start(savedStops);
  stage_->lamps.InitOverDrawReelZgrLamp();
  FindSceneObjects();
}

// Looked up once; a missing object is logged once and its visuals skipped.
void ReelRollComponent::FindSceneObjects() {
  // The order must match the values of REEL_GAWA_TYPE, because Update casts the same index t to
  // that type. For the first reel, t = 0 gives ".../Reel_gawa_ver1/Reel_gawa_1" and t = 1 gives
  // ".../Reel_gawa_ver2_up/Reel_gawa_1_v2".
  static constexpr const char* kFolders[] = {"ReelGawaObjects/Reel_gawa_ver1/Reel_gawa_",
                                             "ReelGawaObjects/Reel_gawa_ver2_up/Reel_gawa_",
                                             "ReelGawaObjects/Reel_gawa_ver2_ce/Reel_gawa_",
                                             "ReelGawaObjects/Reel_gawa_ver2_un/Reel_gawa_"};
  int missing = 0;
  for (int r = 0; r < REEL_NUM; ++r) {
    for (int t = 0; t < 4; ++t) {
      const std::string path = kFolders[t] + std::to_string(r + 1) + (t == 0 ? "" : "_v2");
      LampObject& lamp = lampObjects_[static_cast<std::size_t>(r)][static_cast<std::size_t>(t)];
      platform::Node* node = GetWorld().Find(path);
      lamp.node = node;
      if (node == nullptr) {
        ++missing;
        continue;
      }
      lamp.animator = node->GetComponent<platform::Animator>();
      // Lamps start hidden; the next Update shows those whose GawaLamp is visible.
      node->SetActive(false);
    }
  }
  if (missing > 0) platform::Log("ReelRoll: " + std::to_string(missing) + " reel-side lamp objects not found; not shown");
  // A missing node and a node without an Image both end as null, which the grey step in Update
  // skips.
  const auto graphic = [this](const char* path) -> platform::Graphic* {
    platform::Node* node = GetWorld().Find(path);
    platform::Graphic* g = node != nullptr ? node->GetComponent<platform::Image>() : nullptr;
    if (g == nullptr) platform::Log(std::string("ReelRoll: no image at ") + path + "; its emphasis is not shown");
    return g;
  };
  background_ = graphic("GameUI_Canvas_back/UI_top");
  waku_ = graphic("GameUI_Canvas_front/UI_waku_and_drum/waku");
}

// The stage decides what is shown: activity, clip or speed set on these nodes from elsewhere is
// overwritten here on the next update.
void ReelRollComponent::Update() {
  if (!stage_) return;
  for (int r = 0; r < REEL_NUM; ++r) {
    for (int t = 0; t < 4; ++t) {
      const LampObject& object = lampObjects_[static_cast<std::size_t>(r)][static_cast<std::size_t>(t)];
      platform::Node* node = object.node;
      if (node == nullptr) continue;
      const GawaLamp& lamp = stage_->zgr.Lamp(r, static_cast<REEL_GAWA_TYPE>(t));
      if (node->ActiveSelf() != lamp.visible) node->SetActive(lamp.visible);
      platform::Animator* animator = object.animator;
      if (animator == nullptr) continue;
      if (animator->GetInteger("GawaAnimationType") != lamp.clip) animator->SetInteger("GawaAnimationType", lamp.clip);
      animator->speed = lamp.speed;
    }
  }
  // Sets the three colour channels alike and keeps the graphic's own alpha, so a fade on alpha is
  // not disturbed.
  const auto grey = [](platform::Graphic* g, float v) {
    if (g != nullptr) g->color = {v, v, v, g->color.a};
  };
  grey(background_, stage_->lamps.BackgroundGrey());
  grey(waku_, stage_->lamps.WakuGrey());
}

void ReelRollComponent::Tick(float gameDeltaTime) {
  if (stage_) stage_->Tick(gameDeltaTime);
}

bool ReelRollComponent::StartRotate(const SpinPlan& plan) { return stage_ != nullptr && stage_->StartRotate(plan); }

// A press is ignored once all reels have stopped, so it cannot start a skip on a finished spin.
void ReelRollComponent::PushSkipButton() {
  if (stage_ && !stage_->machine.StoppedAllReels()) stage_->machine.ReelActSkip();
}

// Walks from this node toward the root and stops at the first match, so the nearest reel component
// wins.
void ReelDrumView::Start() {
  for (const platform::Node* n = &GetNode(); n != nullptr && reels_ == nullptr; n = n->Parent()) {
    reels_ = n->GetComponent<ReelRollComponent>();
  }
  if (reels_ == nullptr) platform::Log("ReelDrumView: no ReelRoll on this object or above; nothing drawn");
}

// Misses are cached too, as an invalid sprite, so a name that was not found is not searched for
// again, even if its picture turns up later. The returned pointer stays good while other names are
// added, since unordered_map does not move its elements on insertion.
const platform::Sprite* ReelDrumView::Lookup(const std::string& name) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    platform::PictureCache* pictures = GetWorld().Pictures();
    const std::optional<platform::Sprite> frame = pictures != nullptr ? pictures->FindFrame(name) : std::nullopt;
    it = sprites_.emplace(name, frame.value_or(platform::Sprite{})).first;
  }
  return it->second.Valid() ? &it->second : nullptr;
}

void ReelDrumView::Draw(platform::DrawContext& context) {
  ReelRollComponent* reels = reels_;
  if (reels == nullptr || reels->Stage() == nullptr) return;
  const ReelStage& stage = *reels->Stage();
  const platform::Mat4 world = GetNode().WorldMatrix();
  // Reel 2 sits on the node's own x and the others spread evenly: with a spacing of 200, reel 0 is
  // at -400 and reel 4 at +400. The offset is applied before the world matrix, so the row follows
  // the node's rotation and scale.
  const DrumProjector project = [&](int reel, platform::Vec3 p) -> std::optional<platform::Vec4> {
    const float x = (static_cast<float>(reel) - 2.0f) * reelSpacing;
    return context.ProjectPerspective(world.TransformPoint({p.x + x, p.y, p.z}));
  };
  const SpriteLookup lookup = [this](const std::string& name) { return Lookup(name); };
  const DrumGeometry geometry{radius, width, maxElevation};
  // Between two ticks the drums are drawn where they are on the way.
  const float alpha = GetWorld().Clock().TickFraction();
  // The vector is kept between draws to reuse its storage. The loop below moves its commands out,
  // so what remains is spent and must be cleared before the next build.
  commands_.clear();
  for (int r = 0; r < REEL_NUM; ++r) BuildReelDrum(stage.machine, stage.zgr, r, alpha, geometry, lookup, project, commands_);
  for (platform::gfx::TrianglesCommand& c : commands_) context.Add(std::move(c), GetNode());
}

}  // namespace tomira::reels

namespace tomira::reels {

// These strings are what scene files refer to, so they must not change with the C++ names:
// "ReelMachine" stands for ReelRollComponent here.
void RegisterReelComponents(platform::ComponentRegistry& registry) {
  registry.Register<ReelRollComponent>("ReelMachine").Method("PushSkipButton", &ReelRollComponent::PushSkipButton);
  registry.Register<ReelDrumView>("ReelDrumView")
      .Field("radius", &ReelDrumView::radius)
      .Field("width", &ReelDrumView::width)
      .Field("reelSpacing", &ReelDrumView::reelSpacing)
      .Field("maxElevation", &ReelDrumView::maxElevation)
      .Field("sortingOrder", &ReelDrumView::sortingOrder);
  registry.Register<ResultLogo>("ResultLogo").Method("DeactivateLogo", &ResultLogo::DeactivateLogo);
}

}  // namespace tomira::reels
