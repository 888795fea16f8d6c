// A particle system: emits particles from its object (local space), moves
// them, fades them by their colour over lifetime and draws them as
// camera-facing quads. Simulated in Animate with game time. Deterministic:
// the same seed gives the same particles.
//
// Play(withChildren) starts emitting (also the particle systems below it);
// Stop(withChildren) stops emitting and lets living particles run out;
// Clear removes them. IsAlive(withChildren) holds while any of them emits
// or has living particles. GetParticles/SetParticles read and write the
// living particles (their colours, for example).
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/resource/material.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {

struct Particle {
  Vec3 position;  // local to the system's object
  Vec3 velocity;
  float remainingLifetime = 0.0f;
  float startLifetime = 1.0f;
  float size = 1.0f;
  gfx::Color startColor;  // colour at birth; fades towards endColor
};

struct ParticleBurst {
  float time = 0.0f;
  int count = 1;
};

class ParticleSystem : public Drawable {
 public:
  ParticleSystem() { RequestAnimate(); }

  // Main settings.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  gfx::Color startColor;
  gfx::Color endColor{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies at the end of life
  float gravityModifier = 0.0f;                  // world units/s^2 downwards
  int maxParticles = 1000;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape: particles start inside a sphere of this radius and fly along the
  // object's +Y axis, spread over a cone of this half angle (degrees).
  float shapeRadius = 0.0f;
  float shapeAngle = 25.0f;
  // Look.
  Sprite texture;
  std::shared_ptr<Material> material;
  gfx::BlendMode blend = gfx::BlendMode::Additive;
  std::uint32_t seed = 1;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // For animation events and bindings.
  void PlayWithChildren() { Play(true); }
  void StopWithChildren() { Stop(true); }
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Copies the living particles into `out`; returns how many.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the first `count` living particles (count <= ParticleCount()).
  void SetParticles(const std::vector<Particle>& in, int count);
  // The colour a particle shows now.
  gfx::Color CurrentColor(const Particle& p) const;
  // Advances the simulation by dt seconds (Animate calls it each frame).
  void Simulate(float dt);

  void Awake() override;
  void Animate(float deltaTime) override { Simulate(deltaTime); }
  void Draw(DrawContext& context) override;

 private:
  void Emit(int count);

  std::vector<Particle> particles_;
  std::mt19937 rng_{1};
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  std::size_t nextBurst_ = 0;
};

}  // namespace tomira::platform
