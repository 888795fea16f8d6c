// Small picture effects of the slot screen:
// - GameBackGround: scales its picture to cover the view of an orthographic
//   camera and keeps it centred on it;
// - Bg_UVScroll: scrolls its picture's texture sideways;
// - GifTextureScript: a flip-book over a list of pictures;
// - TapEffectCanvas: a copy of an effect at every touch, gone 0.4 s later.
// A zero size (screen, picture, frame time) skips the step it would divide.
#pragma once

#include <vector>

#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {
class ComponentRegistry;
class Image;
}  // namespace tomira::platform

namespace tomira {

class GameBackGround : public platform::Component {
 public:
  platform::Ref<platform::Node> backgroundCamera;  // holds an orthographic Camera

  void Start() override;
  void Update() override;
  // False, with nothing changed, when there is no camera or a size is zero.
  bool Fill();

 private:
  platform::Ref<platform::Image> bgSpriteRenderer_;
  bool reported_ = false;
};

class BgUVScroll : public platform::Component {
 public:
  float offsetSpeed = 0.02f;  // texture widths per second
  float offsetX = 0.0f;

  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::Image> image_;
};

class GifTextureScript : public platform::Component {
 public:
  std::vector<platform::Sprite> textures;
  float changeFrameSecond = 0.1f;

  void Start() override;
  void Update() override;
  int FrameNum() const { return frameNum_; }

 private:
  platform::Ref<platform::Image> image_;
  float dTime_ = 0.0f;
  int frameNum_ = 0;
};

class TapEffectCanvas : public platform::Component {
 public:
  static constexpr double kEffectSeconds = 0.4;
  platform::Ref<platform::Node> effect;  // the object copied at each touch

  // One tap effect for the whole run: a later one removes its own object.
  void Awake() override;
  void Update() override;
  int Shown() const { return shown_; }

 private:
  int shown_ = 0;
};

void RegisterScreenEffects(platform::ComponentRegistry& registry);

}  // namespace tomira
