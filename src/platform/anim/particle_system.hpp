// A particle system: emits particles from its object, moves them and draws
// them as camera-facing quads. Simulated in Animate with game time.
// Deterministic: the same seed gives the same particles.
//
// - Start values are random within ranges (lifetime, speed, size,
//   rotation, colour between two colours).
// - Over each particle's life: size, colour (a gradient, or towards
//   endColor), alpha, rotation speed and speed follow curves of life 0..1.
// - Forces: gravity and drag.
// - Shapes: point (every direction), circle (outwards in the object's XY
//   plane), edge (along X, flying +Y), box, cone (the default: along +Y,
//   spread by shapeAngle from a disc of shapeRadius), sphere (outwards).
// - Emission: a rate over time and bursts (repeating when cycles > 1).
// - Simulation space: local (particles move with the object) or world
//   (they stay where they were born).
// - Look: a sprite, or a flip-book of atlas frames (spinning coins) played
//   at flipBookFps, or spread over the life when that is 0.
// - Sub-emitters: at the birth or death of each particle, or along its
//   trail, a particle system below this object (by relative path) emits at
//   the particle's place (peony fireworks with trails).
// - maxParticles caps the living particles; emission past it is dropped.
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
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"
#include "platform/resource/material.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/scene/field_codec.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {

// A value picked uniformly between min and max (equal for a constant).
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
  MinMax() = default;
  MinMax(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a plain number
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Pick(std::mt19937& rng) const;
  friend bool operator==(const MinMax&, const MinMax&) = default;
};

// Keys (life 0..1, value), linear between them, held at the ends; empty
// means 1 everywhere.
using LifeCurve = std::vector<std::pair<float, float>>;
using LifeGradient = std::vector<std::pair<float, gfx::Color>>;
float SampleCurve(const LifeCurve& curve, float life);

struct Particle {
  Vec3 position;  // in the system's space (its object's, or the world's)
  Vec3 velocity;
  float remainingLifetime = 0.0f;
  float startLifetime = 1.0f;
  float size = 1.0f;       // start size
  float rotation = 0.0f;   // degrees, on screen
  float angularVelocity = 0.0f;  // degrees per second
  gfx::Color startColor;   // colour at birth
  int frame = 0;           // flip-book start frame
  float trailDebt = 0.0f;  // trail sub-emission owed
};

struct ParticleBurst {
  float time = 0.0f;
  int count = 1;
  int cycles = 1;         // how many times it fires
  float interval = 0.0f;  // between cycles
};

enum class ParticleShape : int { Point = 0, Circle = 1, Edge = 2, Box = 3, Cone = 4, Sphere = 5 };
enum class SimulationSpace : int { Local = 0, World = 1 };
enum class SubEmitterWhen : int { Birth = 0, Death = 1, Trail = 2 };

struct SubEmitter {
  std::string path;  // of a particle system below this object
  SubEmitterWhen when = SubEmitterWhen::Death;
  int count = 1;           // per birth or death; per second along a trail
  bool inheritColor = false;
};

class ParticleSystem : public Drawable {
 public:
  ParticleSystem() { RequestAnimate(); }

  // Main settings.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  MinMax startLifetime = 5.0f;
  MinMax startSpeed = 5.0f;
  MinMax startSize = 1.0f;
  MinMax startRotation = 0.0f;
  MinMax angularVelocity = 0.0f;
  gfx::Color startColor;
  bool randomColor = false;  // pick between startColor and startColor2
  gfx::Color startColor2;
  gfx::Color endColor{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies at the end of life (without a gradient)
  float gravityModifier = 0.0f;                  // world units/s^2 downwards
  float drag = 0.0f;                             // share of the velocity lost per second
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  // Over the life of each particle.
  LifeCurve sizeOverLifetime;
  LifeGradient colorOverLifetime;
  LifeCurve alphaOverLifetime;
  LifeCurve rotationOverLifetime;  // multiplies the angular velocity
  LifeCurve speedOverLifetime;     // multiplies the velocity
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.0f;
  float shapeAngle = 25.0f;
  Vec3 boxSize{1.0f, 1.0f, 1.0f};
  // Look.
  Sprite texture;
  std::shared_ptr<Material> material;
  gfx::BlendMode blend = gfx::BlendMode::Additive;
  std::string flipBook;  // frame name prefix
  float flipBookFps = 0.0f;
  bool randomStartFrame = false;
  std::vector<SubEmitter> subEmitters;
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
  float CurrentSize(const Particle& p) const;
  // Emits `count` particles now, from the shape.
  void Emit(int count);
  // Emits at a world point (sub-emitters); `color` replaces the start
  // colour when given.
  void EmitAt(Vec3 worldPoint, int count, const gfx::Color* color = nullptr);
  // Advances the simulation by dt seconds (Animate calls it each frame).
  void Simulate(float dt);

  void Awake() override;
  void Animate(float deltaTime) override { Simulate(deltaTime); }
  void Draw(DrawContext& context) override;

 private:
  void Seed();
  Particle Spawn(Vec3 localPosition, Vec3 localDirection);
  void Push(Particle p);
  void FireSubEmitters(SubEmitterWhen when, Particle& p, float dt);
  ParticleSystem* SubSystem(const SubEmitter& sub);
  Vec3 ToWorld(Vec3 p) const;

  std::vector<Particle> particles_;
  std::vector<Sprite> frames_;
  std::mt19937 rng_{1};
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  std::vector<int> burstsFired_;
};

template <>
struct FieldCodec<MinMax> {
  // A number, or [min, max].
  static bool Read(const nlohmann::json& j, FieldContext& ctx, MinMax& out, std::string& error);
  static void Remap(MinMax&, const RefMap&) {}
};
template <>
struct FieldCodec<ParticleBurst> {
  // {"time": 0, "count": 30, "cycles": 1, "interval": 0}
  static bool Read(const nlohmann::json& j, FieldContext& ctx, ParticleBurst& out, std::string& error);
  static void Remap(ParticleBurst&, const RefMap&) {}
};
template <>
struct FieldCodec<SubEmitter> {
  // {"path": "Sparks", "when": "death", "count": 20, "inheritColor": true}
  static bool Read(const nlohmann::json& j, FieldContext& ctx, SubEmitter& out, std::string& error);
  static void Remap(SubEmitter&, const RefMap&) {}
};
template <>
struct FieldCodec<std::pair<float, float>> {
  // [life, value]
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::pair<float, float>& out, std::string& error);
  static void Remap(std::pair<float, float>&, const RefMap&) {}
};
template <>
struct FieldCodec<std::pair<float, gfx::Color>> {
  // [life, [r, g, b, a]]
  static bool Read(const nlohmann::json& j, FieldContext& ctx, std::pair<float, gfx::Color>& out, std::string& error);
  static void Remap(std::pair<float, gfx::Color>&, const RefMap&) {}
};

}  // namespace tomira::platform
