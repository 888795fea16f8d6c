/*
 * Plays a named run of sprites on the node's Image: Play loads the frames and restarts, and
 * Animate turns the summed time into a frame index for Show.
 */
#include "platform/anim/flip_book.hpp"

#include <cmath>

#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira::platform {

void SpriteFlipBook::Awake() {
  if (playOnAwake) Play();
}

void SpriteFlipBook::Play() {
  PictureCache* pictures = GetWorld().Pictures();
  sprites_ = pictures != nullptr ? pictures->FlipBook(frames) : std::vector<Sprite>{};
  if (sprites_.empty()) Log("Flip-book on " + GetNode().Path() + ": no frames named " + frames + "*");
  playing_ = !sprites_.empty();
  time_ = 0.0f;
  index_ = 0;
  Show();
}

void SpriteFlipBook::Animate(float deltaTime) {
  if (!playing_) return;
  time_ += ignoreTimeScale ? GetWorld().Clock().UnscaledDeltaTime() : deltaTime;
  const int count = FrameCount();
  // A hair of slack: summed frame times fall short of round frame edges.
  const int frame = static_cast<int>(std::floor(time_ * framesPerSecond + 1e-4f));
  if (loop) {
    // The second modulo keeps the index in range for negative frames: -1 of 4 becomes 3.
    index_ = count > 0 ? ((frame % count) + count) % count : 0;
  } else if (frame >= count - 1) {
    // Playback stops as soon as the last frame is reached, and that frame stays on the image.
    index_ = count - 1;
    playing_ = false;
  } else {
    index_ = std::max(frame, 0);
  }
  Show();
}

void SpriteFlipBook::Show() {
  if (sprites_.empty()) return;
  if (auto* image = GetNode().GetComponent<Image>()) image->sprite = sprites_[static_cast<std::size_t>(index_)];
}

}  // namespace tomira::platform
