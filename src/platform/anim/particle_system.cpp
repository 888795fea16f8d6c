/*
 * Keeps the living particles in one vector, moves them step by step and turns them into
 * screen-space triangles. Simulate ages and moves what already lives, lets sub-emitters react,
 * drops the dead and only then emits by burst and rate, so those newcomers first move in the next
 * step. Emission ends in Emit, which draws a place and direction from the shape, builds the
 * particle in Spawn and stores it through Push. The random values come from one generator, rng_,
 * so the order of the draws is part of the result. The codecs at the end read the settings from
 * JSON.
 */
#include "platform/anim/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

gfx::Color Mix(gfx::Color a, gfx::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Gives Play, Stop, Clear and IsAlive one list to walk, whether or not the systems below are
// included. The const_cast lets the const IsAlive share it; that caller only reads.
std::vector<ParticleSystem*> Systems(const ParticleSystem& self, bool withChildren) {
  std::vector<ParticleSystem*> out;
  if (withChildren) {
    self.GetNode().GetComponentsInChildren(out, true);
  } else {
    out.push_back(const_cast<ParticleSystem*>(&self));
  }
  return out;
}

// Share of the life already spent: with 5 s at birth and 4 s remaining it is 0.2. A start lifetime
// of zero or less counts as fully spent, which also avoids the division by zero.
float Life(const Particle& p) {
  return p.startLifetime > 0.0f ? std::clamp(1.0f - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f) : 1.0f;
}

// Keys must be in ascending order of life, because the first key at or past `life` ends the
// search. Two keys at the same life make a hard step: exactly there the earlier one counts, just
// after it the later one.
gfx::Color SampleGradient(const LifeGradient& g, float life) {
  if (g.empty()) return {};
  if (life <= g.front().first) return g.front().second;
  for (std::size_t i = 1; i < g.size(); ++i) {
    if (life <= g[i].first) {
      const float span = g[i].first - g[i - 1].first;
      return Mix(g[i - 1].second, g[i].second, span > 0.0f ? (life - g[i - 1].first) / span : 1.0f);
    }
  }
  return g.back().second;
}

// A vector too short to have a direction becomes +Y, so callers always get a unit vector back and
// never divide by zero.
Vec3 Normalized(Vec3 v) {
  const float l = Length(v);
  return l > 1e-6f ? v * (1.0f / l) : Vec3{0, 1, 0};
}

// Writes `out` before the finite check, so after a false return its value must not be used.
bool ReadFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return std::isfinite(out);
}

}  // namespace

// A constant range draws nothing from the generator, so turning a constant into a range shifts all
// later random values. Bounds given in the wrong order are sorted, as the distribution needs min
// <= max.
float MinMax::Pick(std::mt19937& rng) const {
  if (min == max) return min;
  return std::uniform_real_distribution<float>(std::min(min, max), std::max(min, max))(rng);
}

// Same search as SampleGradient, but an empty curve gives 1, so the multiplications it feeds leave
// their value unchanged. With keys (0, 1) and (0.5, 3), life 0.25 gives t = 0.5 and the value 2;
// life 0.8 holds 3.
float SampleCurve(const LifeCurve& curve, float life) {
  if (curve.empty()) return 1.0f;
  if (life <= curve.front().first) return curve.front().second;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    if (life <= curve[i].first) {
      const float span = curve[i].first - curve[i - 1].first;
      const float t = span > 0.0f ? (life - curve[i - 1].first) / span : 1.0f;
      return curve[i - 1].second + (curve[i].second - curve[i - 1].second) * t;
    }
  }
  return curve.back().second;
}

// The frames are looked up here only, so a flipBook name changed later has no effect on them.
// Play(false) leaves the systems below to their own playOnAwake.
void ParticleSystem::Awake() {
  if (!flipBook.empty() && GetWorld().Pictures() != nullptr) {
    frames_ = GetWorld().Pictures()->FlipBook(flipBook);
    if (frames_.empty()) Log("Particles on " + GetNode().Path() + ": no frames named " + flipBook + "*");
  }
  if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Systems(*this, withChildren)) {
    // Only a system that is idle or has stopped emitting restarts its clock, debt and burst
    // counts. Calling Play on one that is still emitting changes nothing, and living particles are
    // kept either way.
    if (!s->playing_ || !s->emitting_) {
      s->time_ = 0.0f;
      s->emitDebt_ = 0.0f;
      s->burstsFired_.assign(s->bursts.size(), 0);
    }
    s->playing_ = true;
    s->emitting_ = true;
  }
}

// Leaves playing_ set: Simulate clears it once no particle is left, so IsPlaying stays true while
// the last ones run out.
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
  // The smallest of the three sizes limits the copy, so a negative or too large count can't run
  // past either vector. The number of living particles never changes here.
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(0, count)), in.size(), particles_.size()});
  std::copy(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n), particles_.begin());
}

// Without a gradient the colour moves from startColor to startColor * endColor: start alpha 1 and
// end alpha 0 give 0.75 at life 0.25. The alpha curve is multiplied on top in both cases.
gfx::Color ParticleSystem::CurrentColor(const Particle& p) const {
  const float life = Life(p);
  gfx::Color c = colorOverLifetime.empty() ? Mix(p.startColor, p.startColor * endColor, life)
                                           : p.startColor * SampleGradient(colorOverLifetime, life);
  c.a *= SampleCurve(alphaOverLifetime, life);
  return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const { return p.size * SampleCurve(sizeOverLifetime, Life(p)); }

// Seeds once, at the first emission; a seed changed after that is ignored and the sequence runs
// on, also across a new Play.
void ParticleSystem::Seed() {
  if (!seeded_) {  // late, so a seed set after creation still counts
    rng_.seed(seed);
    seeded_ = true;
  }
}

Vec3 ParticleSystem::ToWorld(Vec3 p) const {
  return simulationSpace == SimulationSpace::World ? p : GetNode().WorldMatrix().TransformPoint(p);
}

// The draws happen in a fixed order, and the optional ones (colour, start frame) only when
// switched on, so reordering or adding a draw changes every effect built on the same seed.
Particle ParticleSystem::Spawn(Vec3 localPosition, Vec3 localDirection) {
  Particle p;
  // The floor of one millisecond keeps the start lifetime above zero, which Life divides by.
  p.startLifetime = p.remainingLifetime = std::max(startLifetime.Pick(rng_), 1e-3f);
  const float speed = startSpeed.Pick(rng_);
  p.size = startSize.Pick(rng_);
  p.rotation = startRotation.Pick(rng_);
  p.angularVelocity = angularVelocity.Pick(rng_);
  p.startColor = startColor;
  if (randomColor) p.startColor = Mix(startColor, startColor2, std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_));
  if (randomStartFrame && !frames_.empty()) {
    p.frame = std::uniform_int_distribution<int>(0, static_cast<int>(frames_.size()) - 1)(rng_);
  }
  if (simulationSpace == SimulationSpace::World) {
    const Mat4 m = GetNode().WorldMatrix();
    p.position = m.TransformPoint(localPosition);
    // Normalizing after the transform keeps the object's scale out of the speed. In local space
    // the velocity stays in object units and the scale comes in through the matrix when drawing.
    p.velocity = Normalized(m.TransformVector(localDirection)) * speed;
  } else {
    p.position = localPosition;
    p.velocity = localDirection * speed;
  }
  return p;
}

// The particle is stored before its birth sub-emitters fire, so they see it in its place in the
// vector. At the cap it is dropped without firing them.
void ParticleSystem::Push(Particle p) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  particles_.push_back(p);
  FireSubEmitters(SubEmitterWhen::Birth, particles_.back(), 0.0f);
}

// Works whether or not the system is playing, and a count of zero or less does nothing. The loop
// also tests the cap, so particles that would be dropped use up no random values.
void ParticleSystem::Emit(int count) {
  Seed();
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> turn(0.0f, 2.0f * kPi);
  const auto anyDirection = [&] {
    // An even height z and an even angle around the axis spread directions evenly over the sphere.
    // The max guards the square root against a slightly negative rounding result.
    const float z = unit(rng_), a = turn(rng_), r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3{r * std::cos(a), r * std::sin(a), z};
  };
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vec3 position, direction{0, 1, 0};
    switch (shape) {
      case ParticleShape::Point: direction = anyDirection(); break;
      case ParticleShape::Circle: {
        const float a = turn(rng_);
        direction = {std::cos(a), std::sin(a), 0.0f};
        // The square root spreads points evenly over the disc: a draw of 0.25 lands at half the
        // radius, and the inner half of the radius holds a quarter of the area.
        position = direction * (shapeRadius * std::sqrt(std::abs(unit(rng_))));
        break;
      }
      case ParticleShape::Edge: position = {unit(rng_) * shapeRadius, 0.0f, 0.0f}; break;
      case ParticleShape::Box:
        // Each axis runs from minus half to plus half the box size, so a size of 2 covers -1 to 1.
        position = Vec3{unit(rng_) * boxSize.x, unit(rng_) * boxSize.y, unit(rng_) * boxSize.z} * 0.5f;
        break;
      case ParticleShape::Cone: {
        // The tilt away from +Y is drawn evenly from 0 to shapeAngle, so shapeAngle is half the
        // opening of the cone. The place on the base disc is drawn separately and doesn't steer
        // the direction.
        const float tilt = shapeAngle * kPi / 180.0f * std::abs(unit(rng_));
        const float around = turn(rng_);
        direction = {std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
        const float r = shapeRadius * std::sqrt(std::abs(unit(rng_))), a = turn(rng_);
        position = {r * std::cos(a), 0.0f, r * std::sin(a)};
        break;
      }
      case ParticleShape::Sphere:
        direction = anyDirection();
        // Cube root for an even spread through the volume: a draw of 0.125 lands at half the
        // radius, which encloses an eighth of the sphere.
        position = direction * (shapeRadius * std::cbrt(std::abs(unit(rng_))));
        break;
    }
    Push(Spawn(position, direction));
  }
}

void ParticleSystem::EmitAt(Vec3 worldPoint, int count, const gfx::Color* color) {
  Seed();
  // The shape is laid round the point instead of round the object.
  const Vec3 local = simulationSpace == SimulationSpace::World
                         ? worldPoint
                         : GetNode().WorldMatrix().AffineInverse().TransformPoint(worldPoint);
  // Emit appends to the vector, so the new particles are those from this index on.
  const std::size_t before = particles_.size();
  const SimulationSpace space = simulationSpace;
  simulationSpace = SimulationSpace::Local;  // spawn in local terms, then move
  Emit(count);
  simulationSpace = space;
  const Mat4 m = GetNode().WorldMatrix();
  for (std::size_t i = before; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    if (space == SimulationSpace::World) {
      // Subtracting the transformed origin removes the object's position but keeps its rotation
      // and scale, so only the shape offset is added to the point. The next line turns the
      // velocity and keeps its speed.
      p.position = worldPoint + (m.TransformPoint(p.position) - m.TransformPoint(Vec3{}));
      p.velocity = Normalized(m.TransformVector(p.velocity)) * Length(p.velocity);
    } else {
      p.position = p.position + local;
    }
    // Replaces the start colour Spawn chose, a randomly mixed one included.
    if (color != nullptr) p.startColor = *color;
  }
}

// Looks the node up at each firing, so changes in the hierarchy count. Returns null for a missing
// path, a node without a particle system, or this system itself, which keeps a birth emitter from
// calling straight back into its own Push.
ParticleSystem* ParticleSystem::SubSystem(const SubEmitter& sub) {
  Node* node = GetNode().FindChild(sub.path);
  ParticleSystem* s = node != nullptr ? node->GetComponent<ParticleSystem>() : nullptr;
  return s != this ? s : nullptr;
}

void ParticleSystem::FireSubEmitters(SubEmitterWhen when, Particle& p, float dt) {
  for (const SubEmitter& sub : subEmitters) {
    if (sub.when != when || sub.count <= 0) continue;
    ParticleSystem* target = SubSystem(sub);
    if (target == nullptr) continue;
    int count = sub.count;
    if (when == SubEmitterWhen::Trail) {
      // Whole particles are emitted and the fraction stays on the particle: 10 per second over
      // 0.25 s owes 2.5, so 2 come out and 0.5 waits. This is why a trail needs the stored
      // particle and not a copy.
      p.trailDebt += static_cast<float>(sub.count) * dt;
      count = static_cast<int>(p.trailDebt);
      p.trailDebt -= static_cast<float>(count);
      if (count == 0) continue;
    }
    const gfx::Color c = CurrentColor(p);
    target->EmitAt(ToWorld(p.position), count, sub.inheritColor ? &c : nullptr);
  }
}

// Particles move even when the system isn't playing, so a system used only as a sub-emitter target
// needs no Play. A dt of zero or less changes nothing.
void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const float gravity = gravityModifier * 9.81f * dt;
  // The exponential makes drag independent of the frame rate: two steps of 0.5 s with drag 1 lose
  // as much speed as one step of 1 s.
  const float keep = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
  const bool trails = std::any_of(subEmitters.begin(), subEmitters.end(),
                                  [](const SubEmitter& s) { return s.when == SubEmitterWhen::Trail; });
  const bool deaths = std::any_of(subEmitters.begin(), subEmitters.end(),
                                  [](const SubEmitter& s) { return s.when == SubEmitterWhen::Death; });
  for (Particle& p : particles_) {
    const float life = Life(p);
    p.remainingLifetime -= dt;
    p.velocity.y -= gravity;
    p.velocity = p.velocity * keep;
    // The speed curve scales the distance moved, not the stored velocity, so its effect doesn't
    // pile up from step to step.
    p.position = p.position + p.velocity * (SampleCurve(speedOverLifetime, life) * dt);
    p.rotation += p.angularVelocity * SampleCurve(rotationOverLifetime, life) * dt;
  }
  // Sub-emission may add to this very system (a system that feeds itself):
  // walk by index and let new particles wait for the next step.
  const std::size_t living = particles_.size();
  if (trails || deaths) {
    for (std::size_t i = 0; i < living && i < particles_.size(); ++i) {
      // A copy, because emission may grow particles_ and move its elements. The death branch can
      // use it as the particle is about to go.
      Particle p = particles_[i];
      if (p.remainingLifetime <= 0.0f) {
        if (deaths) FireSubEmitters(SubEmitterWhen::Death, p, dt);
      } else if (trails) {
        FireSubEmitters(SubEmitterWhen::Trail, particles_[i], dt);
      }
    }
  }
  // The dead are removed only now, after their death sub-emitters had their position and colour.
  // The order of the rest is kept, and with it the drawing order.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  if (!IsEmitting()) {
    if (particles_.empty()) playing_ = false;
    return;
  }
  time_ += dt;
  if (emissionEnabled) {
    // Bursts added while playing start with no cycles fired.
    burstsFired_.resize(bursts.size(), 0);
    for (std::size_t b = 0; b < bursts.size(); ++b) {
      const ParticleBurst& burst = bursts[b];
      while (burstsFired_[b] < std::max(burst.cycles, 1)) {
        // Cycles fall at fixed distances from the first: time 1, interval 0.5 and 3 cycles give 1,
        // 1.5 and 2. A long step fires all that have come due, and an interval of 0 fires them all
        // at once. When looping, cycles later than the duration are left out.
        const float at = burst.time + static_cast<float>(burstsFired_[b]) * std::max(burst.interval, 0.0f);
        if (at > time_ || (loop && at > duration)) break;
        Emit(burst.count);
        ++burstsFired_[b];
      }
    }
    // Carries the fraction over so low rates still emit: 10 per second over 0.125 s makes 1.25, so
    // 1 now and 0.25 later. Particles lost to the cap are not owed again.
    emitDebt_ += rateOverTime * dt;
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
  }
  if (time_ >= duration) {
    if (loop) {
      // Keeps the overshoot so the loop doesn't drift: 5.02 s with a duration of 5 goes on at
      // 0.02. A duration of zero wraps at one second instead.
      time_ = std::fmod(time_, duration > 0.0f ? duration : 1.0f);
      burstsFired_.assign(bursts.size(), 0);
    } else {
      emitting_ = false;
    }
  }
}

// Collects quads into one command per run of equal textures. A material overrides the blend mode
// and tints the colour, but its texture is used only when the system has no valid one of its own.
void ParticleSystem::Draw(DrawContext& context) {
  if (particles_.empty()) return;
  const Node& node = GetNode();
  const Mat4 m = simulationSpace == SimulationSpace::World ? Mat4::Identity() : node.WorldMatrix();
  Sprite sprite = texture;
  gfx::Color tint;
  tint.a = context.Alpha();
  if (material) {
    if (!sprite.Valid()) sprite = material->texture;
    tint = tint * material->color;
    context.SetGlow(std::max(context.Glow(), material->glow));
  }
  const gfx::BlendMode mode = material ? material->blend : blend;
  const float scale = simulationSpace == SimulationSpace::World ? 1.0f : Length(m.TransformVector(Vec3{1, 0, 0}));
  const Mat4 toClip = context.ViewProjection() * m;
  // With w = 0 the vector is a direction, so the camera's position doesn't enter. Clip space is
  // linear, so half of it can be added straight to a particle's centre.
  const Vec4 worldX = context.ViewProjection().Transform(Vec4{1, 0, 0, 0});
  gfx::TrianglesCommand cmd = context.NewTriangles();
  cmd.blend = mode;
  cmd.texture = sprite.texture;
  const int frameCount = static_cast<int>(frames_.size());
  for (const Particle& p : particles_) {
    const Sprite* look = &sprite;
    if (frameCount > 0) {
      const float age = p.startLifetime - p.remainingLifetime;
      // The small addend keeps a product just below a whole number from showing the previous
      // frame. At 12 fps and age 0.5 the step is 6; with start frame 3 of 8 that shows frame 9 % 8
      // = 1.
      const int step = flipBookFps > 0.0f ? static_cast<int>(age * flipBookFps + 1e-4f)
                                          : static_cast<int>(Life(p) * static_cast<float>(frameCount));
      // SetParticles can leave more lifetime than at the start, which makes the age negative; the
      // max keeps the index from going below zero.
      look = &frames_[static_cast<std::size_t>((p.frame + std::max(step, 0)) % frameCount)];
    }
    if (look->texture != cmd.texture) {  // frames on another page
      if (!cmd.vertices.empty()) context.Add(cmd, node);
      cmd.vertices.clear();
      cmd.texture = look->texture;
    }
    const gfx::Rect uv = material ? material->MapUv(look->uv) : look->uv;
    // The centre and a point half the size along world x, in clip space.
    const Vec4 clip = toClip.Transform(Vec4{p.position.x, p.position.y, p.position.z, 1.0f});
    const float half = CurrentSize(p) * 0.5f * scale;
    const auto c = context.ClipToScreen(clip);
    const auto edge = context.ClipToScreen(
        Vec4{clip.x + worldX.x * half, clip.y + worldX.y * half, clip.z + worldX.z * half, clip.w + worldX.w * half});
    if (!c || !edge) continue;
    const float ex = edge->x - c->x, ey = edge->y - c->y;
    const float r = std::sqrt(ex * ex + ey * ey);
    const float a = p.rotation * kPi / 180.0f;
    // Both already contain r, the half size on screen, so corners at -1 and 1 give a square with
    // sides of 2r, turned by the rotation.
    const float cs = std::cos(a) * r, sn = std::sin(a) * r;
    const auto corner = [&](float dx, float dy, float u, float v, gfx::Color col) {
      return gfx::Vertex{c->x + dx * cs - dy * sn, c->y + dx * sn + dy * cs, u, v, col};
    };
    const gfx::Color col = CurrentColor(p) * tint;
    const gfx::Vertex tl = corner(-1, -1, uv.x, uv.y, col), tr = corner(1, -1, uv.x + uv.w, uv.y, col);
    const gfx::Vertex br = corner(1, 1, uv.x + uv.w, uv.y + uv.h, col), bl = corner(-1, 1, uv.x, uv.y + uv.h, col);
    cmd.vertices.insert(cmd.vertices.end(), {tl, tr, br, tl, br, bl});
  }
  if (!cmd.vertices.empty()) context.Add(std::move(cmd), node);
}

// A single number fills both ends, which Pick treats as a constant. The order of a pair isn't
// checked, as Pick sorts it.
bool FieldCodec<MinMax>::Read(const nlohmann::json& j, FieldContext&, MinMax& out, std::string& error) {
  if (ReadFloat(j, out.min)) {
    out.max = out.min;
    return true;
  }
  if (j.is_array() && j.size() == 2 && ReadFloat(j[0], out.min) && ReadFloat(j[1], out.max)) return true;
  error = "expected a number or [min, max], found " + JsonTypeName(j);
  return false;
}

// Starts from the defaults, so missing keys keep them. The assignments inside the conditions store
// the value and test its range in one go; after a failure `out` may be half filled.
bool FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, FieldContext&, ParticleBurst& out, std::string& error) {
  out = ParticleBurst{};
  bool ok = j.is_object();
  if (ok && j.contains("time")) ok = ReadFloat(j["time"], out.time);
  if (ok && j.contains("count")) ok = j["count"].is_number_integer() && (out.count = j["count"].get<int>()) >= 0;
  if (ok && j.contains("cycles")) ok = j["cycles"].is_number_integer() && (out.cycles = j["cycles"].get<int>()) >= 1;
  if (ok && j.contains("interval")) ok = ReadFloat(j["interval"], out.interval);
  if (!ok) error = "a burst is {\"time\": s, \"count\": n, \"cycles\": n, \"interval\": s}";
  return ok;
}

bool FieldCodec<SubEmitter>::Read(const nlohmann::json& j, FieldContext&, SubEmitter& out, std::string& error) {
  out = SubEmitter{};
  bool ok = j.is_object() && j.contains("path") && j["path"].is_string();
  if (ok) out.path = j["path"].get<std::string>();
  if (ok && j.contains("when")) {
    // A value that isn't a string becomes empty text, matches none of the three names and is
    // refused.
    const std::string when = j["when"].is_string() ? j["when"].get<std::string>() : "";
    ok = when == "birth" || when == "death" || when == "trail";
    out.when = when == "birth" ? SubEmitterWhen::Birth : when == "trail" ? SubEmitterWhen::Trail : SubEmitterWhen::Death;
  }
  if (ok && j.contains("count")) ok = j["count"].is_number_integer() && (out.count = j["count"].get<int>()) >= 0;
  if (ok && j.contains("inheritColor")) {
    ok = j["inheritColor"].is_boolean();
    if (ok) out.inheritColor = j["inheritColor"].get<bool>();
  }
  if (!ok) error = "a sub-emitter is {\"path\": p, \"when\": \"birth\"|\"death\"|\"trail\", \"count\": n}";
  return ok;
}

// Checks one key at a time, so the ascending order SampleCurve relies on is up to the data.
bool FieldCodec<std::pair<float, float>>::Read(const nlohmann::json& j, FieldContext&, std::pair<float, float>& out,
                                               std::string& error) {
  if (j.is_array() && j.size() == 2 && ReadFloat(j[0], out.first) && ReadFloat(j[1], out.second)) return true;
  error = "a curve key is [life, value]";
  return false;
}

bool FieldCodec<std::pair<float, gfx::Color>>::Read(const nlohmann::json& j, FieldContext&,
                                                    std::pair<float, gfx::Color>& out, std::string& error) {
  // Reset first, so a channel the reader doesn't write keeps its default.
  out.second = gfx::Color{};
  if (j.is_array() && j.size() == 2 && ReadFloat(j[0], out.first) && ReadFloats(j[1], &out.second.r, 3, 4, error)) {
    return true;
  }
  error = "a gradient key is [life, [r, g, b, a]]";
  return false;
}

}  // namespace tomira::platform
