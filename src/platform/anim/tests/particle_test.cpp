/*
 * Checks a particle system from birth to burning out: where shapes place and aim particles, how
 * ranges, curves, gravity and drag change them, and how bursts, sub-emitters and flip-books
 * behave. Most tests switch off playOnAwake and call Emit, so the particles present are exactly
 * those asked for. They then step fixed frames and read copies through GetParticles, or look at
 * the triangles drawn. Settings are made before Emit, because the start values are taken when a
 * particle is born. The firework test instead loads a scene, where a parent system feeds its
 * children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/particle_system.hpp"
#include "platform/headless/headless_runner.hpp"
#include "png_fixture.hpp"

namespace tomira::platform {
namespace {

// Angle between two vectors in degrees. Rounding can push the cosine just past 1, where acos gives
// NaN, hence the clamp. A zero vector would divide by zero, so callers pass vectors with a real
// length.
float Angle(Vec3 a, Vec3 b) {
  const float c = (a.x * b.x + a.y * b.y + a.z * b.z) / (Length(a) * Length(b));
  return std::acos(std::clamp(c, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
}

// Emits 300 particles from each shape and checks every one, so the bounds hold for random
// placement and not just for one lucky draw.
TEST(Particles, EachShapePlacesAndAimsItsParticles) {
  struct Case {
    ParticleShape shape;
    const char* name;
  };
  for (const Case c : {Case{ParticleShape::Point, "point"}, Case{ParticleShape::Circle, "circle"},
                       Case{ParticleShape::Edge, "edge"}, Case{ParticleShape::Box, "box"},
                       Case{ParticleShape::Cone, "cone"}, Case{ParticleShape::Sphere, "sphere"}}) {
    HeadlessRunner run;
    auto& ps = run.GetWorld().CreateNode("Fx").AddComponent<ParticleSystem>();
    // Without this the system's own emission could add to the 300 counted below.
    ps.playOnAwake = false;
    ps.shape = c.shape;
    ps.shapeRadius = 2.0f;
    ps.shapeAngle = 30.0f;
    // Full edge lengths: the box case below allows half of each, 2, 1 and 3, to either side of the
    // centre.
    ps.boxSize = {4, 2, 6};
    ps.startSpeed = 1.0f;
    // No frame is stepped before reading, so positions and velocities are those at birth.
    ps.Emit(300);
    std::vector<Particle> p;
    ASSERT_EQ(ps.GetParticles(p), 300) << c.name;
    bool downwards = false;
    for (const Particle& q : p) {
      const Vec3 x = q.position, v = q.velocity;
      EXPECT_NEAR(Length(v), 1.0f, 1e-4f) << c.name;
      // At unit speed, v.y below -0.5 means more than 30 degrees under the horizontal.
      downwards = downwards || v.y < -0.5f;
      switch (c.shape) {
        case ParticleShape::Point: EXPECT_EQ(x, (Vec3{})) << c.name; break;
        case ParticleShape::Circle:
          EXPECT_EQ(x.z, 0.0f);
          EXPECT_LE(Length(x), 2.0f + 1e-4f);
          // Close to the centre the direction from it is too uncertain to compare, so such
          // particles are left out.
          if (Length(x) > 0.1f) {
            EXPECT_LT(Angle(x, v), 0.1f) << "outwards";
          }
          break;
        case ParticleShape::Edge:
          EXPECT_LE(std::abs(x.x), 2.0f);
          EXPECT_EQ(x.y, 0.0f);
          // An edge spreads particles along x and sends them straight up, with no random aim.
          EXPECT_EQ(v, (Vec3{0, 1, 0}));
          break;
        case ParticleShape::Box:
          EXPECT_LE(std::abs(x.x), 2.0f);
          EXPECT_LE(std::abs(x.y), 1.0f);
          EXPECT_LE(std::abs(x.z), 3.0f);
          break;
        case ParticleShape::Cone:
          // The cone opens around +y, and shapeAngle is measured from that axis to its side, not
          // across the whole cone.
          EXPECT_LE(Angle(v, {0, 1, 0}), 30.0f + 1e-3f);
          EXPECT_LE(Length(x), 2.0f + 1e-4f);
          break;
        case ParticleShape::Sphere:
          EXPECT_LE(Length(x), 2.0f + 1e-4f);
          if (Length(x) > 0.1f) {
            EXPECT_LT(Angle(x, v), 0.1f) << "outwards";
          }
          break;
      }
    }
    // The equality works both ways: the round shapes must send at least one particle down, and
    // Edge, Box and Cone must send none.
    const bool omni = c.shape == ParticleShape::Point || c.shape == ParticleShape::Circle || c.shape == ParticleShape::Sphere;
    EXPECT_EQ(downwards, omni) << c.name << ": only all-round shapes send particles down";
  }
}

TEST(Particles, StartRangesAndLifetimeCurvesShapeEachParticle) {
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.1)});
  auto& ps = run.GetWorld().CreateNode("Fx").AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.startLifetime = 2.0f;
  // Two numbers are a range from which each particle draws its own value.
  ps.startSize = {1.0f, 3.0f};
  ps.startRotation = {0.0f, 90.0f};
  ps.startColor = {1, 0, 0, 1};
  ps.randomColor = true;
  // With randomColor each particle gets a mix of the two colours. Between pure red and pure blue,
  // red and blue always add up to 1, which is checked below.
  ps.startColor2 = {0, 0, 1, 1};
  ps.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.0f}};
  // Curve times are fractions of the lifetime. Before the first key, here at 0.5, the first value
  // holds.
  ps.alphaOverLifetime = {{0.5f, 1.0f}, {1.0f, 0.0f}};
  ps.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {0, 1, 1, 1}}};
  ps.Emit(50);
  std::vector<Particle> p;
  ps.GetParticles(p);
  const auto [lo, hi] = std::minmax_element(p.begin(), p.end(), [](auto& a, auto& b) { return a.size < b.size; });
  EXPECT_GE(lo->size, 1.0f);
  EXPECT_LE(hi->size, 3.0f);
  EXPECT_GT(hi->size - lo->size, 1.0f) << "sizes spread over the range";
  EXPECT_NE(p[0].startColor, p[1].startColor);
  for (const Particle& q : p) EXPECT_NEAR(q.startColor.r + q.startColor.b, 1.0f, 1e-5f) << "between red and blue";
  // 10 frames of 0.1 s are 1 s of a 2 s life. At 0.5 the size curve gives 0.5, the gradient's red
  // is 0.5, and alpha is at its first key, still 1.
  run.StepFrames(10);  // half their life
  ps.GetParticles(p);
  const Particle& q = p[0];
  EXPECT_NEAR(ps.CurrentSize(q), q.size * 0.5f, 1e-3f);
  EXPECT_NEAR(ps.CurrentColor(q).a, 1.0f, 1e-3f);
  EXPECT_NEAR(ps.CurrentColor(q).r, q.startColor.r * 0.5f, 1e-3f) << "the gradient multiplies the start colour";
  // 1.5 s is 0.75 of the life, half way from alpha 1 at 0.5 to alpha 0 at 1.0, so 0.5.
  run.StepFrames(5);
  ps.GetParticles(p);
  // Reads p[0] afresh instead of using q, because refilling the vector may invalidate references
  // into it.
  EXPECT_NEAR(ps.CurrentColor(p[0]).a, 0.5f, 1e-3f);
}

TEST(Particles, GravityAndDragActOnTheVelocity) {
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.01)});
  auto& ps = run.GetWorld().CreateNode("Fx").AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.shapeAngle = 0.0f;
  ps.startSpeed = 10.0f;
  ps.drag = 1.0f;
  ps.Emit(1);
  // 100 frames of 0.01 s make 1 s. Drag 1 slows the particle exponentially: 10 * e^-1 is about
  // 3.68. The short frames keep the stepwise result within the tolerance.
  run.StepFrames(100);
  std::vector<Particle> p;
  ps.GetParticles(p);
  EXPECT_NEAR(p[0].velocity.y, 10.0f * std::exp(-1.0f), 0.01f);
  // Removes the slowed particle, so that p[0] below is the one emitted under gravity alone.
  ps.Clear();
  ps.drag = 0.0f;
  ps.gravityModifier = 1.0f;
  ps.Emit(1);
  run.StepFrames(100);
  ps.GetParticles(p);
  // One second of gravity takes 9.81 off the 10 it started with, leaving 0.19 upwards.
  EXPECT_NEAR(p[0].velocity.y, 10.0f - 9.81f, 0.01f);
}

TEST(Particles, WorldSpaceParticlesStayWhereTheyWereBorn) {
  for (const SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    HeadlessRunner run;
    Node& cam = run.GetWorld().CreateNode("Cam");
    cam.transform.position = {0, 0, 10};
    cam.AddComponent<Camera>().orthographic = true;
    Node& fx = run.GetWorld().CreateNode("Fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.simulationSpace = space;
    // With no speed of its own, the particle can change place on screen only by following its
    // object.
    ps.startSpeed = 0.0f;
    ps.Emit(1);
    run.Step();
    const float before = run.DrawnBy("Fx").empty() ? -1.0f : std::get<gfx::TrianglesCommand>(run.DrawnBy("Fx")[0]->command).vertices[0].x;
    fx.transform.position = {2, 0, 0};
    run.Step();
    const float after = std::get<gfx::TrianglesCommand>(run.DrawnBy("Fx")[0]->command).vertices[0].x;
    if (space == SimulationSpace::World) {
      EXPECT_NEAR(after, before, 1e-3f) << "world space: the particle stays put";
    } else {
      // The camera stands still, so the object's move of 2 units to the right shows up as a larger
      // x in the drawn vertices.
      EXPECT_GT(after, before + 100.0f) << "local space: the particle moves with its object";
    }
  }
}

TEST(Particles, BurstsRepeatByCycleAndTheCapHolds) {
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.1)});
  auto& ps = run.GetWorld().CreateNode("Fx").AddComponent<ParticleSystem>();
  ps.rateOverTime = 0.0f;
  ps.loop = false;
  ps.duration = 3.0f;
  // Outlasts the test, so the counts below only grow. With loop off and a duration of 3 s, no
  // second round of bursts mixes in.
  ps.startLifetime = 10.0f;
  // From time 0, five particles, three times, 0.5 s apart: at 0, 0.5 and 1.0 s.
  ps.bursts = {{0.0f, 5, 3, 0.5f}};
  ps.maxParticles = 12;
  // The counts are read at 0.3, 0.6 and 1.6 s, after one, two and three bursts. The third would
  // make 15, but maxParticles stops it at 12.
  run.StepFrames(3);
  EXPECT_EQ(ps.ParticleCount(), 5);
  run.StepFrames(3);
  EXPECT_EQ(ps.ParticleCount(), 10);
  run.StepFrames(10);
  EXPECT_EQ(ps.ParticleCount(), 12) << "the third burst is cut at the cap";
}

// A firework shell: one particle that trails sparks while it rises and
// bursts into a peony when it dies.
constexpr const char* kFirework = R"({"objects": [
  {"name": "Cam", "position": [0, 0, 10], "components": [{"type": "Camera", "fields": {"orthographic": true}}]},
  {"name": "Shell", "components": [{"type": "ParticleSystem", "fields": {
      "loop": false, "duration": 1, "rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
      "startLifetime": 0.5, "startSpeed": [4, 4], "shapeAngle": 0, "simulationSpace": 1,
      "subEmitters": [{"path": "Peony", "when": "death", "count": 40, "inheritColor": true},
                      {"path": "Trail", "when": "trail", "count": 30}]}}],
   "children": [
    {"name": "Peony", "components": [{"type": "ParticleSystem", "fields": {
        "playOnAwake": false, "emissionEnabled": false, "shape": 0, "startSpeed": [2, 3],
        "startLifetime": 1, "gravityModifier": 0.2, "drag": 0.5, "simulationSpace": 1, "maxParticles": 100}}]},
    {"name": "Trail", "components": [{"type": "ParticleSystem", "fields": {
        "playOnAwake": false, "emissionEnabled": false, "startSpeed": 0, "startLifetime": 0.3,
        "simulationSpace": 1}}]}]}]})";

TEST(Particles, SubEmittersTrailAParticleAndBurstWhereItDies) {
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.05)});
  ASSERT_TRUE(run.LoadSceneText(kFirework));
  World& w = run.GetWorld();
  auto* shell = w.Find("Shell")->GetComponent<ParticleSystem>();
  auto* peony = w.Find("Shell/Peony")->GetComponent<ParticleSystem>();
  auto* trail = w.Find("Shell/Trail")->GetComponent<ParticleSystem>();
  // Set after loading but before the first step, so the shell's single particle is born with it
  // and can hand it on.
  shell->startColor = {1, 0.5f, 0, 1};
  // 0.3 s of the shell's 0.5 s life: it is still rising, and the death burst must not have come
  // yet.
  run.StepFrames(6);
  EXPECT_EQ(shell->ParticleCount(), 1);
  EXPECT_GT(trail->ParticleCount(), 3) << "sparks along the way";
  EXPECT_EQ(peony->ParticleCount(), 0);
  std::vector<Particle> sparks;
  trail->GetParticles(sparks);
  // Sparks have no speed and live in world space, so each marks where it was dropped. The front of
  // the list is the oldest.
  EXPECT_GT(sparks.back().position.y, sparks.front().position.y) << "the trail follows the rising shell";
  run.StepFrames(5);  // the shell dies at 0.5 s, near y = 2
  EXPECT_EQ(shell->ParticleCount(), 0);
  std::vector<Particle> petals;
  ASSERT_EQ(peony->GetParticles(petals), 40);
  for (const Particle& p : petals) {
    // At speed 4 the shell rises 4 * 0.5 = 2 before it dies. The margin allows for the short way
    // the petals have flown since.
    EXPECT_NEAR(p.position.y, 2.0f, 0.3f);
    EXPECT_EQ(p.startColor, (gfx::Color{1, 0.5f, 0, 1})) << "petals take the shell's colour";
  }
  EXPECT_FALSE(run.DrawnBy("Shell/Peony").empty());
  // 1.5 s more, beyond the petals' 1 s and the sparks' 0.3 s. Passing true makes the child systems
  // count too.
  run.StepFrames(30);
  EXPECT_FALSE(shell->IsAlive(true)) << "all of it burns out";
}

TEST(Particles, FlipBookFramesComeFromAnAtlas) {
  MemoryResources files;
  files.PutText("fx/atlas.json", R"({"pages": ["atlas_0.png"], "frames": [
      {"name": "coin_0", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8},
      {"name": "coin_1", "page": 0, "x": 8, "y": 0, "w": 8, "h": 8},
      {"name": "coin_2", "page": 0, "x": 16, "y": 0, "w": 8, "h": 8},
      {"name": "coin_3", "page": 0, "x": 24, "y": 0, "w": 8, "h": 8}]})");
  files.Put("fx/atlas_0.png", testing::EncodePng(testing::Solid(32, 8, 255, 200, 0)));
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.1), .resources = &files});
  // The atlas has to be loaded before the node awakes, because the frames are looked up then.
  ASSERT_TRUE(run.GetEngine().Pictures().LoadAtlas("fx/atlas.json"));
  Node& cam = run.GetWorld().CreateNode("Cam");
  cam.transform.position = {0, 0, 10};
  cam.AddComponent<Camera>();
  Node& fx = run.GetWorld().CreateNode("Coins");
  // Inactive while the component is added, so it does not awake before flipBook and the other
  // fields are set.
  fx.SetActive(false);
  auto& ps = fx.AddComponent<ParticleSystem>();
  ps.flipBook = "coin_";
  ps.flipBookFps = 10.0f;
  ps.playOnAwake = false;
  ps.blend = gfx::BlendMode::Alpha;
  fx.SetActive(true);  // awakes: frames looked up
  ps.Emit(1);
  std::vector<float> us;
  for (int i = 0; i < 5; ++i) {
    run.Step();
    const auto items = run.DrawnBy("Coins");
    ASSERT_FALSE(items.empty());
    // Frame k starts at x = 8k on a 32 wide page, so u is k / 4. The first step already shows
    // coin_1, and the fourth wraps to coin_0.
    us.push_back(std::get<gfx::TrianglesCommand>(items[0]->command).vertices[0].u);
  }
  EXPECT_EQ(us, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f, 0.25f})) << "a frame per tenth of a second, round again";
}

}  // namespace
}  // namespace tomira::platform
