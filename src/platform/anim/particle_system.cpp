/*
 * Runs a particle emitter frame by frame and turns its particles into screen-aligned quads.
 * Simulate ages and moves the living particles, then calls Emit for due bursts and for the steady
 * rate while the system emits. Play and Stop steer it through playing_ and emitting_; after
 * emission ends, playing_ stays set until a later step finds the list empty. Draw only reads the
 * particles, taking them from local space through the node's matrix to the screen.
 */
#include "platform/anim/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/node.hpp"

namespace tomira::platform {
namespace {

gfx::Color Mix(gfx::Color a, gfx::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The const_cast lets the const IsAlive share this helper with the calls that change systems;
// IsAlive only reads through the pointers.
std::vector<ParticleSystem*> Systems(const ParticleSystem& self, bool withChildren) {
  std::vector<ParticleSystem*> out;
  if (withChildren) {
    self.GetNode().GetComponentsInChildren(out, true);
  } else {
    out.push_back(const_cast<ParticleSystem*>(&self));
  }
  return out;
}

}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Systems(*this, withChildren)) {
    // A system that is still emitting keeps its clock, so a repeated Play does not fire its bursts
    // again. Particles left over from before a Stop stay alive.
    if (!s->playing_ || !s->emitting_) {
      s->time_ = 0.0f;
      s->emitDebt_ = 0.0f;
      s->nextBurst_ = 0;
    }
    s->playing_ = true;
    s->emitting_ = true;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* s : Systems(*this, withChildren)) {
    s->emitting_ = false;
    if (clear) s->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Systems(*this, withChildren)) s->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (const ParticleSystem* s : Systems(*this, withChildren)) {
    if (s->IsEmitting() || !s->particles_.empty()) return true;
  }
  return false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  // The number of living particles stays as it is: count 10 with 8 given and 5 living copies 5,
  // and a negative count copies none.
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(0, count)), in.size(), particles_.size()});
  std::copy(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n), particles_.begin());
}

gfx::Color ParticleSystem::CurrentColor(const Particle& p) const {
  // With a lifetime of 5 and 2 left, age is 0.6. A zero lifetime counts as fully aged, which
  // avoids the division.
  const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
  return Mix(p.startColor, p.startColor * endColor, std::clamp(age, 0.0f, 1.0f));
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) {  // late, so a seed set after creation still counts
    rng_.seed(seed);
    seeded_ = true;
  }
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> turn(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float maxTilt = shapeAngle * std::numbers::pi_v<float> / 180.0f;
  // Particles over maxParticles are dropped, not postponed: Simulate has already taken them off
  // emitDebt_.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = Vec3{unit(rng_), unit(rng_), unit(rng_)} * shapeRadius;
    const float tilt = maxTilt * std::abs(unit(rng_));
    const float around = turn(rng_);
    p.velocity = Vec3{std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)} * startSpeed;
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.size = startSize;
    p.startColor = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity.y -= gravityModifier * 9.81f * dt;
    p.position = p.position + p.velocity * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles. New particles first
  // move in the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  if (!IsEmitting()) {
    if (particles_.empty()) playing_ = false;
    return;
  }
  time_ += dt;
  if (emissionEnabled) {
    // Stops at the first burst that is not due, so bursts must be sorted by time.
    for (; nextBurst_ < bursts.size(); ++nextBurst_) {
      const ParticleBurst& b = bursts[nextBurst_];
      if (b.time > time_ || (loop && b.time > duration)) break;
      Emit(b.count);
    }
    // The fraction is carried over: 90 per second at 1/60 s adds 1.5, so one step emits 1 and
    // keeps 0.5, and the next emits 2.
    emitDebt_ += rateOverTime * dt;
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
  }
  if (time_ >= duration) {
    if (loop) {
      // Keeps the overshoot, so 5.02 with duration 5 goes on at 0.02. The fallback of 1 avoids
      // fmod by zero, which gives NaN.
      time_ = std::fmod(time_, duration > 0.0f ? duration : 1.0f);
      nextBurst_ = 0;
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::Draw(DrawContext& context) {
  if (particles_.empty()) return;
  const Node& node = GetNode();
  const Mat4 m = node.WorldMatrix();
  gfx::TrianglesCommand cmd;
  Sprite sprite = texture;
  gfx::Color tint;
  tint.a = context.Alpha();
  if (material) {
    if (!sprite.Valid()) sprite = material->texture;
    tint = tint * material->color;
  }
  cmd.texture = sprite.texture;
  cmd.blend = material ? material->blend : blend;
  const gfx::Rect uv = material ? material->MapUv(sprite.uv) : sprite.uv;
  const Vec3 right = m.TransformVector(Vec3{1, 0, 0});
  const float scale = Length(right);
  for (const Particle& p : particles_) {
    const Vec3 centre = m.TransformPoint(p.position);
    const auto c = context.Project(centre);
    // The screen radius is measured by projecting a second point half a scaled size away along
    // world X.
    const auto edge = context.Project(centre + Vec3{p.size * 0.5f * scale, 0, 0});
    if (!c || !edge) continue;
    const float r = std::hypot(edge->x - c->x, edge->y - c->y);
    const gfx::Color col = CurrentColor(p) * tint;
    const gfx::Vertex tl{c->x - r, c->y - r, uv.x, uv.y, col}, tr{c->x + r, c->y - r, uv.x + uv.w, uv.y, col};
    const gfx::Vertex br{c->x + r, c->y + r, uv.x + uv.w, uv.y + uv.h, col}, bl{c->x - r, c->y + r, uv.x, uv.y + uv.h, col};
    cmd.vertices.insert(cmd.vertices.end(), {tl, tr, br, tl, br, bl});
  }
  if (!cmd.vertices.empty()) context.Add(std::move(cmd), node);
}

}  // namespace tomira::platform
