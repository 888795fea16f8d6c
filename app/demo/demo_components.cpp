/*
 * Gives the demo its moving parts and its sounds. The drum and the fireworks create their textures
 * in Awake and give them back in OnDestroy, through the renderer of the world's picture cache. The
 * drum's angle and the sway are worked out from the world clock, while the fireworks compare the
 * pointers of each update with those held at the last one. Registration ties field names to
 * members so that a scene can set them.
 */
#include "demo_components.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "demo_art.hpp"
#include "demo_layout.hpp"
#include "platform/anim/particle_system.hpp"
#include "platform/audio/synth.hpp"
#include "platform/log/log.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira::demo {

using platform::Vec2;
using platform::Vec3;

namespace {

// Gives null when the world has no picture cache. The callers test for it, so the components also
// run without a renderer.
platform::gfx::Renderer* RendererOf(platform::World& world) {
  return world.Pictures() != nullptr ? &world.Pictures()->Renderer() : nullptr;
}

}  // namespace

// --- ReelDrum ---------------------------------------------------------------

ReelDrum::ReelDrum(const ReelDrum& other)
    : Drawable(other), radius(other.radius), width(other.width), speed(other.speed), phase(other.phase) {}

// Taken straight from the clock, so no Update is needed and no rounding error builds up from frame
// to frame. The value is not wrapped here; BuildDrum wraps the angle of each cell.
float ReelDrum::Angle() const { return phase - static_cast<float>(GetWorld().Clock().Time()) * speed; }

// Each drum makes a texture of its own. The copy constructor leaves strip_ out, because two drums
// holding one handle would both destroy it.
void ReelDrum::Awake() {
  if (platform::gfx::Renderer* r = RendererOf(GetWorld())) strip_ = r->CreateTexture(MakeDrumStrip());
}

void ReelDrum::OnDestroy() {
  if (platform::gfx::Renderer* r = RendererOf(GetWorld()); r != nullptr && strip_ != platform::gfx::kNoTexture) r->DestroyTexture(strip_);
  strip_ = platform::gfx::kNoTexture;
}

void ReelDrum::Draw(platform::DrawContext& context) {
  const platform::Mat4 m = GetNode().WorldMatrix();
  const DrumProjector project = [&](Vec3 local) -> std::optional<Vec3> {
    const auto p = context.ProjectPerspective(m.TransformPoint(local));
    if (!p) return std::nullopt;
    // The clip-space w travels in z, where BuildDrum picks it up for each vertex so that the cell
    // pictures follow the perspective.
    return Vec3{p->x, p->y, p->w};
  };
  platform::gfx::TrianglesCommand drum = BuildDrum(DrumShape{radius, width}, Angle(), strip_, project);
  if (drum.vertices.empty()) return;
  if (!context.Clip()) drum.clip = context.Viewport();  // the drum stays inside its camera's panel
  context.Add(std::move(drum), GetNode());
}

// --- Fireworks --------------------------------------------------------------

void Fireworks::Awake() {
  platform::gfx::Renderer* r = RendererOf(GetWorld());
  if (r == nullptr) return;
  const platform::gfx::Image dot = MakeSoftDot();
  dot_ = r->CreateTexture(dot);
  platform::Sprite sprite;
  sprite.texture = dot_;
  sprite.width = static_cast<float>(dot.width);
  sprite.height = static_cast<float>(dot.height);
  // Tested only after the texture is made and stored in dot_, so OnDestroy releases it on this
  // path too.
  if (burst == nullptr) {
    platform::Log("demo: " + GetNode().Path() + ": no burst template, no fireworks");
    return;
  }
  std::vector<platform::ParticleSystem*> systems;
  burst->GetComponentsInChildren(systems, true);
  for (platform::ParticleSystem* s : systems) {
    // Systems that already have a texture keep it. The template is prepared here once, before
    // Launch makes copies of it.
    if (!s->texture.Valid()) s->texture = sprite;
  }
}

void Fireworks::OnDestroy() {
  if (platform::gfx::Renderer* r = RendererOf(GetWorld()); r != nullptr && dot_ != platform::gfx::kNoTexture) r->DestroyTexture(dot_);
  dot_ = platform::gfx::kNoTexture;
}

void Fireworks::Update() {
  // A quick tap can press and release within one frame: the pointer then
  // shows up already ended, never having been seen down.
  std::vector<std::int64_t> down;
  for (const auto& p : GetWorld().Input().Pointers()) {
    const bool known = std::find(held_.begin(), held_.end(), p.id) != held_.end();
    using platform::input::PointerPhase;
    // A press seen as Began launches once, and its later Ended is known from held_ and does not
    // launch again. An Ended with an unknown id is the quick tap.
    if (p.phase == PointerPhase::Began || (p.phase == PointerPhase::Ended && !known)) Launch(p.x, p.y);
    if (p.phase != PointerPhase::Ended && p.phase != PointerPhase::Cancelled) down.push_back(p.id);
  }
  // The list is replaced, not added to, so pointers that were released or have vanished drop out
  // and their ids can launch again.
  held_ = std::move(down);
}

// The copy goes under the template's parent, so its position is relative to the same canvas. On a
// 1136 x 640 screen the point (0, 0) becomes (-568, 320) and (568, 320) becomes (0, 0).
void Fireworks::Launch(float x, float y) {
  if (burst == nullptr) return;
  platform::World& world = GetWorld();
  platform::Node& copy = world.Instantiate(*burst, burst->Parent());
  // Screen (y down, from the top left) to the canvas (y up, from the centre).
  copy.transform.position = Vec3{x - world.ScreenWidth() / 2.0f, world.ScreenHeight() / 2.0f - y, 0.0f};
  // The template is kept inactive in the scene, so the copy is switched on before its particles
  // are played.
  copy.SetActive(true);
  if (auto* system = copy.GetComponent<platform::ParticleSystem>()) system->Play(true);
  world.Destroy(copy, burstLifetime);
  // The clips take turns: with three of them, launches 0, 1, 2, 3 play clips 0, 1, 2, 0. The test
  // for an empty list must come first, as the remainder by zero is undefined.
  if (chime != nullptr && !chimeClips.empty()) chime->PlayClip(chimeClips[static_cast<std::size_t>(launched_) % chimeClips.size()]);
  ++launched_;
}

// --- Sway -------------------------------------------------------------------

void Sway::Awake() { baseX_ = GetNode().transform.position.x; }

// The offset is added to the x stored in Awake, so the node cannot drift, but an x set by other
// code is overwritten at the next update.
void Sway::Update() {
  const double t = GetWorld().Clock().Time();
  GetNode().transform.position.x = baseX_ + amplitude * static_cast<float>(std::sin(t * speed));
  if (auto* image = GetNode().GetComponent<platform::Image>()) {
    // Runs between 0.84 and 1.00 and dims only green and blue, so the tint moves between white and
    // a light red. Alpha is kept as it was.
    const float glow = 0.92f + 0.08f * static_cast<float>(std::sin(t * glowSpeed));
    image->color = platform::gfx::Color{1.0f, glow, glow, image->color.a};
  }
}

// --- QuitOnBack -------------------------------------------------------------

void QuitOnBack::Update() {
  if (GetWorld().Input().BackPressed()) GetWorld().NotifyQuit();
}

// The strings are the names a scene uses for these types and fields, so renaming one means
// changing the scene as well.
void RegisterDemoComponents(platform::ComponentRegistry& r) {
  r.Register<ReelDrum>("ReelDrum")
      .Field("radius", &ReelDrum::radius)
      .Field("width", &ReelDrum::width)
      .Field("speed", &ReelDrum::speed)
      .Field("phase", &ReelDrum::phase)
      .Field("sortingOrder", &ReelDrum::sortingOrder);
  r.Register<Fireworks>("Fireworks")
      .Field("burst", &Fireworks::burst)
      .Field("burstLifetime", &Fireworks::burstLifetime)
      .Field("chime", &Fireworks::chime).Field("chimeClips", &Fireworks::chimeClips);
  r.Register<Sway>("Sway").Field("amplitude", &Sway::amplitude).Field("speed", &Sway::speed).Field("glowSpeed", &Sway::glowSpeed);
  r.Register<QuitOnBack>("QuitOnBack");
}

void PrepareDemoSound(platform::SoundService& sound, const std::string& music) {
  sound.Mixer().SetFloat("BgmVolume", -6.0f);
  sound.Mixer().SetFloat("SeVolume", 0.0f);
  const int rate = sound.Mixer().SampleRate();
  const float notes[] = {659.25f, 783.99f, 987.77f};
  // The clips are made at the mixer's own sample rate and stored as sounds/chime1 to
  // sounds/chime3, names that chimeClips can refer to.
  for (int i = 0; i < 3; ++i) sound.PutClip("sounds/chime" + std::to_string(i + 1), platform::audio::BellClip(notes[i], 1.2, 0.5f, rate));
  // The loop is made only when the lookup finds no clip, and it is stored under the same name, so
  // whatever plays the music needs no second case.
  if (!sound.Clip(music)) {
    platform::Log("demo: playing a synthesised loop instead of " + music);
    sound.PutClip(music, platform::audio::PadClip({220.0f, 277.18f, 329.63f}, 4.0, 0.25f, rate));
  }
}

}  // namespace tomira::demo
