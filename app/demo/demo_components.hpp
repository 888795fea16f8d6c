// The demo scene's own components (scenes/demo.json puts them together with
// the engine's texts, images, cameras, particles and audio sources):
// - ReelDrum: a turning drum of 22 cells, drawn through its camera in perspective;
// - Fireworks: on every press, a copy of its burst template (particle
//   systems, inactive in the scene) at the pointer, and a chime;
// - Sway: rocks an Image from side to side and lets its tint breathe;
// - QuitOnBack: the back key (Escape) ends the app.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo_layout.hpp"
#include "drum.hpp"
#include "platform/gfx/draw_list.hpp"
#include "platform/scene/registry.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/sound/sound_service.hpp"
#include "platform/view/view.hpp"

namespace tomira::demo {

class ReelDrum final : public platform::Drawable {
 public:
  float radius = 300.0f;
  float width = 200.0f;
  float speed = 1.0f;  // radians per second, cells rising
  float phase = 0.0f;  // radians at time 0

  ReelDrum() = default;
  ReelDrum(const ReelDrum& other);

  float Angle() const;
  void Awake() override;
  void OnDestroy() override;
  void Draw(platform::DrawContext& context) override;

 private:
  platform::gfx::TextureId strip_ = platform::gfx::kNoTexture;
};

class Fireworks final : public platform::Component {
 public:
  platform::Ref<platform::Node> burst;  // template: a ParticleSystem with its children
  float burstLifetime = 2.0f;       // seconds until a copy is destroyed
  platform::Ref<platform::AudioSource> chime;
  std::vector<std::string> chimeClips;  // played in turn, one per burst

  Fireworks() = default;
  Fireworks(const Fireworks& other)
      : Component(other), burst(other.burst), burstLifetime(other.burstLifetime), chime(other.chime), chimeClips(other.chimeClips) {}

  // A burst at a screen point (design pixels, y down).
  void Launch(float x, float y);
  int Launched() const { return launched_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::gfx::TextureId dot_ = platform::gfx::kNoTexture;
  std::vector<std::int64_t> held_;  // pointers seen down at the last Update
  int launched_ = 0;
};

class Sway final : public platform::Component {
 public:
  float amplitude = 8.0f;  // design pixels
  float speed = 1.7f;      // radians per second
  float glowSpeed = 3.1f;

  void Awake() override;
  void Update() override;

 private:
  float baseX_ = 0.0f;
};

class QuitOnBack final : public platform::Component {
 public:
  void Update() override;
};

void RegisterDemoComponents(platform::ComponentRegistry& registry);

// The demo's sounds made in code: three chimes ("sounds/chime1".."3"), and
// a synthesised loop standing in for `music` when that file cannot be read,
// and the music group a little below the effects.
void PrepareDemoSound(platform::SoundService& sound, const std::string& music);

}  // namespace tomira::demo
