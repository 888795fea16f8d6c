/*
 * Drives the shrine frame's animator, its sound and the particle effect behind it. Awake finds and
 * hides the effect, Start caches the animator and speaker and collects the effect's parts, and
 * after that outside calls fire triggers or stop the show. Showing and hiding share one task
 * handle: hiding starts a fade coroutine that deactivates the effect node at its end, and showing
 * again cancels that coroutine and puts back the colour and looping it had changed. A missing
 * animator, speaker or effect turns the calls that need it into no-ops.
 */
#include "screen/notices/mikoshi_yokoku_anim.hpp"

#include <algorithm>

#include "platform/anim/animator.hpp"
#include "platform/anim/particle_system.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "screen/notices/notice_common.hpp"

namespace tomira {
namespace {

using platform::gfx::Color;

// Mixes each channel linearly and does not clamp, so the caller has to keep t within 0 to 1. With
// t = 0.25, an alpha of 1 going to 0 becomes 0.75.
Color Blend(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

namespace gfx = platform::gfx;

void MikoshiYokokuAnim::Awake() {
  platform::Node* back = GetNode().FindChild("ef_mikosi");
  backNode_ = back;
  if (back == nullptr) return;
  backEffect_ = back->GetComponent<platform::ParticleSystem>();
  if (platform::ParticleSystem* ps = backEffect_.Get()) ps->Stop(true, true);
  back->SetActive(false);
}

void MikoshiYokokuAnim::Start() {
  mikoshiAnimator_ = GetNode().GetComponent<platform::Animator>();
  sePlayer_ = GetNode().GetComponent<platform::AudioSource>();
  if (mikoshiAnimator_ == nullptr) platform::Log("MikoshiYokokuAnim: no animator on " + GetNode().Path());
  if (backNode_.Get() == nullptr) platform::Log("MikoshiYokokuAnim: no back effect ef_mikosi; not shown");
  // A list configured in the scene wins. Otherwise the order in which the children are returned
  // decides which part is index 0, the one that fades, and which are 3 and 4, the ones the fade
  // waits for.
  if (efChild.empty() && backNode_.Peek() != nullptr) {
    std::vector<platform::ParticleSystem*> systems;
    backNode_.Peek()->GetComponentsInChildren(systems, true);
    for (platform::ParticleSystem* ps : systems) efChild.emplace_back(ps);
  }
  // A wrong count is only logged; the fade checks its indexes against the real size.
  if (efChild.size() != kParts) {
    platform::Log("MikoshiYokokuAnim: " + std::to_string(efChild.size()) + " back effect parts, 5 expected");
  }
  if (!efChild.empty()) {
    // Holds one colour at most, and only when efChild[0] exists. Later code relies on this: it
    // tests partColors_ and then indexes efChild[0], so efChild must not be emptied after Start.
    if (const platform::ParticleSystem* part0 = efChild[0].Peek()) partColors_ = {part0->startColor};
  }
}

void MikoshiYokokuAnim::Fire(const char* trigger) {
  if (mikoshiAnimator_ != nullptr) mikoshiAnimator_->SetTrigger(trigger);
}

void MikoshiYokokuAnim::Stop() {
  StopSe();
  FreespinStop();
}

void MikoshiYokokuAnim::FreespinStop() {
  // This only starts the fade; the frame returns to its resting state at once while the petals are
  // still going.
  HideBackEffect();
  if (mikoshiAnimator_ != nullptr) mikoshiAnimator_->Play("NormalStay", 0);
}

void MikoshiYokokuAnim::PlaySe() {
  if (sePlayer_ != nullptr) sePlayer_->Play();
}

void MikoshiYokokuAnim::StopSe() {
  if (sePlayer_ != nullptr) sePlayer_->Stop();
}

// Stays true during a fade, because the node is deactivated only at the fade's end.
bool MikoshiYokokuAnim::BackEffectShown() const {
  const platform::Node* back = backNode_.Peek();
  return back != nullptr && back->ActiveSelf();
}

void MikoshiYokokuAnim::SetLoop(bool loop) {
  for (const auto& part : efChild) {
    if (platform::ParticleSystem* ps = part.Get()) ps->loop = loop;
  }
}

void MikoshiYokokuAnim::ShowBackEffect() {
  // The cancel comes first, since a fade left running would hide the node again. A cancelled fade
  // never reaches its own colour reset, so the colour is restored below.
  StopTask(stopParticle_);
  platform::ParticleSystem* back = backEffect_.Get();
  if (back == nullptr) return;
  notices::SetShown(backNode_.Get(), true);
  if (!partColors_.empty()) {
    if (platform::ParticleSystem* part0 = efChild[0].Get()) part0->startColor = partColors_[0];
  }
  SetLoop(true);
  back->Play(true);
}

void MikoshiYokokuAnim::HideBackEffect() {
  SetLoop(false);
  // A second hide during a fade must not start another task, which would replace the handle that
  // ShowBackEffect cancels.
  if (!BackEffectShown() || FadingOut()) return;
  stopParticle_ = StartTask(FadeOut());
}

// The first part fades from its configured colour by the time gone, so the
// fade looks the same at any frame rate.
platform::Task MikoshiYokokuAnim::FadeOut() {
  platform::ParticleSystem* part0 = efChild.empty() ? nullptr : efChild[0].Get();
  const gfx::Color from = partColors_.empty() ? gfx::Color{} : partColors_[0];
  const gfx::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<platform::Particle> particles;
  double elapsed = 0.0;
  while (elapsed < kFadeSeconds) {
    co_await platform::NextFrame();
    elapsed += GetWorld().Clock().DeltaTime();
    // The cap absorbs the last frame's overshoot: 0.25 s gone gives t = 0.5, while 0.6 s gives 1
    // and not 1.2, which would push the alpha below zero.
    const float t = static_cast<float>(std::min(1.0, elapsed / kFadeSeconds));
    // Looked up again after each suspension, because the part may have gone in the meantime.
    part0 = efChild.empty() ? nullptr : efChild[0].Get();
    if (part0 == nullptr) break;
    const int n = part0->GetParticles(particles);
    for (int i = 0; i < n; ++i) particles[static_cast<std::size_t>(i)].startColor = Blend(from, clear, t);
    part0->SetParticles(particles, n);
    // Live particles were recoloured above; this makes newly emitted ones match them.
    part0->startColor = Blend(from, clear, t);
  }
  if (platform::ParticleSystem* back = backEffect_.Get()) back->Stop(false);
  const double start = GetWorld().Clock().UnscaledTime();
  const auto flowers = [this, start] {
    // Measured on unscaled time, so the ten-second cap does not depend on the game's time scale.
    if (GetWorld().Clock().UnscaledTime() - start > 10.0) return false;
    // Looks at indexes 3 and 4 only. With three parts or fewer there is nothing to wait for and
    // the wait ends at once.
    for (std::size_t i = 3; i < efChild.size() && i < kParts; ++i) {
      const platform::ParticleSystem* ps = efChild[i].Peek();
      if (ps != nullptr && ps->IsAlive(false)) return true;
    }
    return false;
  };
  co_await platform::While(flowers);
  if (platform::ParticleSystem* back = backEffect_.Get()) back->Stop(true, true);
  if (!partColors_.empty()) {
    if (platform::ParticleSystem* p0 = efChild[0].Get()) p0->startColor = partColors_[0];
  }
  notices::SetShown(backNode_.Get(), false);
}

void RegisterMikoshiYokokuAnim(platform::ComponentRegistry& registry) {
  registry.Register<MikoshiYokokuAnim>("MikoshiYokokuAnim")
      .Field("efChild", &MikoshiYokokuAnim::efChild)
      .Method("PlayPatternSensu", &MikoshiYokokuAnim::PlayPatternSensu)
      .Method("PlayPatternTaiko", &MikoshiYokokuAnim::PlayPatternTaiko)
      .Method("PlayPatternFreeSpin", &MikoshiYokokuAnim::PlayPatternFreeSpin)
      .Method("Stop", &MikoshiYokokuAnim::Stop)
      .Method("FreespinStop", &MikoshiYokokuAnim::FreespinStop)
      .Method("PlaySe", &MikoshiYokokuAnim::PlaySe)
      .Method("StopSe", &MikoshiYokokuAnim::StopSe)
      .Method("ShowBackEffect", &MikoshiYokokuAnim::ShowBackEffect)
      .Method("HideBackEffect", &MikoshiYokokuAnim::HideBackEffect);
}

}  // namespace tomira
