// A firework burst: sparks thrown out from a point, falling and fading,
// drawn as additive soft dots.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/draw_list.hpp"

namespace tomira::demo {

struct Spark {
  float x, y, vx, vy;
  float age, life;
  platform::gfx::Color color;
};

class SparkBurst {
 public:
  explicit SparkBurst(std::uint64_t seed = 0x7a3c9f11u) : state_(seed | 1u) {}

  void Burst(float x, float y, int count = 90);
  void Update(float dt);
  void Append(platform::gfx::TrianglesCommand& out) const;
  std::size_t Alive() const { return sparks_.size(); }

 private:
  float Random();  // 0..1

  std::vector<Spark> sparks_;
  std::uint64_t state_;
};

}  // namespace tomira::demo
