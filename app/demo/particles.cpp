/*
 * Keeps one pool of sparks for all bursts: Burst adds to it, Update moves and ages them and drops
 * the dead, and Append writes the rest out as quads. Append adds vertices only; texture and
 * blending are the caller's.
 */
#include "particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tomira::demo {

float SparkBurst::Random() {
  // xorshift64*: small, fast, good enough for sparks.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // The top 24 bits over 2^24 fit a float exactly, so the result stays below 1. The state must not
  // be zero, which the constructor ensures.
  return static_cast<float>((state_ * 0x2545F4914F6CDD1DULL) >> 40) / static_cast<float>(1 << 24);
}

void SparkBurst::Burst(float x, float y, int count) {
  static constexpr platform::gfx::Color kColours[] = {
      {1.0f, 0.78f, 0.25f, 1.0f}, {1.0f, 0.35f, 0.25f, 1.0f}, {1.0f, 0.5f, 0.85f, 1.0f}, {0.55f, 0.85f, 1.0f, 1.0f}};
  for (int i = 0; i < count; ++i) {
    const float angle = Random() * 2.0f * std::numbers::pi_v<float>;
    const float speed = 150.0f + Random() * 450.0f;
    sparks_.push_back({x, y, std::cos(angle) * speed, std::sin(angle) * speed, 0.0f, 0.8f + Random() * 0.6f,
                       kColours[static_cast<std::size_t>(i) % std::size(kColours)]});
  }
}

void SparkBurst::Update(float dt) {
  for (Spark& s : sparks_) {
    s.age += dt;
    s.vy += 420.0f * dt;  // gravity, design pixels per second squared
    // Exponential, so two half steps slow a spark as much as one whole step.
    const float drag = std::exp(-1.6f * dt);
    s.vx *= drag;
    s.vy *= drag;
    s.x += s.vx * dt;
    s.y += s.vy * dt;
  }
  std::erase_if(sparks_, [](const Spark& s) { return s.age >= s.life; });
}

void SparkBurst::Append(platform::gfx::TrianglesCommand& out) const {
  using platform::gfx::Vertex;
  for (const Spark& s : sparks_) {
    const float left = 1.0f - s.age / s.life;
    const float r = 6.0f + 14.0f * left;
    platform::gfx::Color c = s.color;
    // Opaque for the first third of its life, then a straight fade.
    c.a = std::clamp(left * 1.5f, 0.0f, 1.0f);
    const Vertex a{s.x - r, s.y - r, 0, 0, c}, b{s.x + r, s.y - r, 1, 0, c}, d{s.x + r, s.y + r, 1, 1, c}, e{s.x - r, s.y + r, 0, 1, c};
    out.vertices.insert(out.vertices.end(), {a, b, d, a, d, e});
  }
}

}  // namespace tomira::demo
