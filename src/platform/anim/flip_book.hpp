// Plays a flip-book on the object's Image: the atlas frames (or folder
// pictures) whose names start with `frames`, in natural name order, at
// `framesPerSecond`. Without loop it stops on the last frame. The frames
// are looked up when it starts playing; an empty flip-book logs once.
#pragma once

#include <string>
#include <vector>

#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {

class SpriteFlipBook : public Component {
 public:
  SpriteFlipBook() { RequestAnimate(); }

  std::string frames;  // name prefix, e.g. "fx/coin/coin_"
  float framesPerSecond = 12.0f;
  bool loop = true;
  bool playOnAwake = true;
  bool ignoreTimeScale = false;

  void Play();
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  int FrameIndex() const { return index_; }
  int FrameCount() const { return static_cast<int>(sprites_.size()); }

  void Awake() override;
  void Animate(float deltaTime) override;

 private:
  void Show();

  std::vector<Sprite> sprites_;
  bool playing_ = false;
  float time_ = 0.0f;
  int index_ = 0;
};

}  // namespace tomira::platform
