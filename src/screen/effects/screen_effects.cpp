/*
 * Four independent scene components that share no state, plus the function that makes them known
 * to the registry. Three of them look up their Image in Start and then work frame by frame in
 * Update. The tap effect instead settles in Awake which instance stays, and answers new touches in
 * Update. A missing camera or effect object leads to a skipped step.
 */
#include "screen/effects/screen_effects.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"

namespace tomira {

void GameBackGround::Start() {
  bgSpriteRenderer_ = GetNode().GetComponent<platform::Image>();
  Fill();
}

void GameBackGround::Update() { Fill(); }

// Runs again each frame, so a changed screen shape or a moved camera is followed. reported_ is not
// reset, so a missing camera is logged once per component, not once per frame.
bool GameBackGround::Fill() {
  platform::Camera* camera = backgroundCamera != nullptr ? backgroundCamera->GetComponent<platform::Camera>() : nullptr;
  if (camera == nullptr || !camera->orthographic) {
    if (!reported_) platform::Log("GameBackGround: no orthographic background camera on " + GetNode().Path());
    reported_ = true;
    return false;
  }
  const platform::World& world = GetWorld();
  const float screenW = static_cast<float>(world.ScreenWidth()), screenH = static_cast<float>(world.ScreenHeight());
  const platform::Vec2 size = GetNode().transform.size;
  if (screenW <= 0.0f || screenH <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return false;
  // orthographicSize is half the view height. With 320 on a 960x640 screen the view is 960 by 640,
  // so a 1000x500 picture needs 0.96 across and 1.28 up. The larger factor wins: the sides
  // overhang and no gap is left.
  const float h = 2.0f * camera->orthographicSize;
  const float w = h * screenW / screenH;
  const float scale = std::max(w / size.x, h / size.y);
  GetNode().transform.scale = {scale, scale, 1.0f};
  const platform::Vec3 at = camera->GetNode().transform.position;
  GetNode().transform.position = {at.x, at.y, 0.0f};
  return true;
}

void BgUVScroll::Start() {
  image_ = GetNode().GetComponent<platform::Image>();
  if (image_ == nullptr) platform::Log("Bg_UVScroll: no picture on " + GetNode().Path());
}

void BgUVScroll::Update() {
  offsetX += offsetSpeed * GetWorld().Clock().DeltaTime();
  // The cast truncates toward zero, so 1.25 becomes 0.25 and, with a negative speed, -1.25 becomes
  // -0.25.
  offsetX -= static_cast<float>(static_cast<int>(offsetX));  // the texture repeats; keep the number small
  platform::Image* image = image_;
  if (image == nullptr) return;
  if (image->material == nullptr) image->material = std::make_shared<platform::Material>();
  image->material->textureOffset = {offsetX, 0.0f};
}

void GifTextureScript::Start() {
  image_ = GetNode().GetComponent<platform::Image>();
  if (image_ == nullptr) platform::Log("GifTextureScript: no picture on " + GetNode().Path());
  if (image_ != nullptr && !textures.empty()) image_->sprite = textures.front();
}

void GifTextureScript::Update() {
  if (textures.empty()) return;
  dTime_ += GetWorld().Clock().DeltaTime();
  // The time left over is dropped at a change, and a long frame still advances by one picture, so
  // playback can run slower than changeFrameSecond but does not skip pictures.
  if (dTime_ <= changeFrameSecond) return;
  dTime_ = 0.0f;
  frameNum_ = (frameNum_ + 1) % static_cast<int>(textures.size());
  if (image_ != nullptr) image_->sprite = textures[static_cast<std::size_t>(frameNum_)];
}

void TapEffectCanvas::Awake() {
  platform::World& world = GetWorld();
  // The first one made stays (it may be kept from an earlier scene).
  bool another = false;
  world.ForEachComponent([&](platform::Component& c) {
    // The lower serial wins, so two instances can't remove each other.
    if (&c != this && !c.IsDestroyed() && c.Serial() < Serial() && dynamic_cast<TapEffectCanvas*>(&c) != nullptr) {
      another = true;
    }
  });
  if (another) {
    world.Destroy(GetNode());
    return;
  }
  platform::Node* root = &GetNode();
  while (root->Parent() != nullptr) root = root->Parent();
  world.KeepAcrossScenes(*root);
  if (effect != nullptr) effect->SetActive(false);
}

void TapEffectCanvas::Update() {
  platform::Node* original = effect;
  if (original == nullptr) return;
  platform::World& world = GetWorld();
  const float w = static_cast<float>(world.ScreenWidth()), h = static_cast<float>(world.ScreenHeight());
  for (const auto& p : world.Input().Pointers()) {
    if (p.phase != platform::input::PointerPhase::Began) continue;
    // Touches that begin in the same frame get a copy each. On a 1136x640 screen a touch at (0, 0)
    // lands at (-568, 320).
    platform::Node& copy = world.Instantiate(*original, &GetNode());
    // Screen points are y down from the corner; the canvas is centred, y up.
    copy.transform.position = {p.x - w * 0.5f, h * 0.5f - p.y, 0.0f};
    copy.SetActive(true);
    world.Destroy(copy, kEffectSeconds);
    ++shown_;
  }
}

void RegisterScreenEffects(platform::ComponentRegistry& registry) {
  registry.Register<GameBackGround>("GameBackGround").Field("backgroundCamera", &GameBackGround::backgroundCamera);
  // The registered name is the type string used in scene data and differs from the class name.
  registry.Register<BgUVScroll>("Bg_UVScroll").Field("offsetSpeed", &BgUVScroll::offsetSpeed);
  registry.Register<GifTextureScript>("GifTextureScript")
      .Field("textures", &GifTextureScript::textures)
      .Field("changeFrameSecond", &GifTextureScript::changeFrameSecond);
  registry.Register<TapEffectCanvas>("TapEffectCanvas").Field("effect", &TapEffectCanvas::effect);
}

}  // namespace tomira
