/*
 * Runs one fireworks show at a time as a set of cooperating tasks. HanabiPlay clears leftovers,
 * then starts either Launch, which spawns a Bloom per rocket and then LoopControl, or Waterfall
 * with its sound; FinishWatch runs beside them and ends the show. The tasks share the flags
 * skipState, AnimationLoopPermitte and ParticleColorChangeActive, and ResetAll is the common way
 * out that stops effects, tasks and sounds. Start must run first to find the nodes and record
 * their colours.
 */
#include "screen/notices/hanabi_anim.hpp"

#include <algorithm>

#include "platform/anim/particle_system.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "reels/reel_components.hpp"
#include "screen/notices/notice_common.hpp"
#include "screen/sound_manager.hpp"

namespace tomira {
namespace {

using platform::gfx::Color;

constexpr const char* kWaterfallParts[] = {"glitter1", "glitter1/glitter_line_1", "glitter2", "glitter2/glitter_line_2",
                                           "WaterFall"};

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Kinds outside 0 to 5 are clamped, so -1 gives white and 9 gives yellow. BLUE {0, 202, 255}
// becomes about (0, 0.79, 1) with full alpha.
Color HanabiAnim::TargetColor(int kind) {
  const auto& c = ColorTgt[static_cast<std::size_t>(std::clamp(kind, 0, static_cast<int>(COLOR_KIND::MAX) - 1))];
  constexpr float max = static_cast<float>(ColorMax);
  return {static_cast<float>(c[0]) / max, static_cast<float>(c[1]) / max, static_cast<float>(c[2]) / max, 1.0f};
}

void HanabiAnim::Start() {
  platform::Node& base = GetNode();
  for (int i = 0; i < kRockets; ++i) {
    const std::string n = std::to_string(i + 1);
    HanabiObj[static_cast<std::size_t>(i)] = notices::FindPart(base, "ef_Fireworks_start_" + n, "HanabiAnim");
    NmlHanabiBase[static_cast<std::size_t>(i)] = notices::FindPart(base, "ef_peony_loop_white_" + n, "HanabiAnim");
    particleSystem[static_cast<std::size_t>(i)].clear();
    if (platform::Node* bloom = NmlHanabiBase[static_cast<std::size_t>(i)].Peek()) {
      particleSystem[static_cast<std::size_t>(i)].emplace_back(bloom->GetComponent<platform::ParticleSystem>());
    }
  }
  platform::Node* waterfall = notices::FindPart(base, "ef_Niagara_02", "HanabiAnim");
  HanabiObj[kWaterfall] = waterfall;
  particleSystem[kWaterfall].clear();
  if (waterfall != nullptr) {
    for (const char* part : kWaterfallParts) {
      platform::Node* node = notices::FindPart(*waterfall, part, "HanabiAnim");
      // A missing part still takes a slot as null, and the colour loop below adds a plain Color
      // for it, so both lists keep the same indexes.
      particleSystem[kWaterfall].emplace_back(node != nullptr ? node->GetComponent<platform::ParticleSystem>() : nullptr);
    }
  }
  for (std::size_t g = 0; g < particleSystem.size(); ++g) {
    defaultParticleColor[g].clear();
    for (const auto& ps : particleSystem[g]) defaultParticleColor[g].push_back(ps.Peek() ? ps.Peek()->startColor : Color{});
  }
  // Comes after the colours are recorded, because ResetAll writes them back into the systems.
  ResetAll(false);
  if (sound_ == nullptr) {
    platform::Node* node = GetWorld().TryFind("System/SoundManager");
    sound_ = node != nullptr ? node->GetComponent<SoundManager>() : nullptr;
    if (sound_ == nullptr) platform::Log("HanabiAnim: no System/SoundManager; the fireworks are silent");
  }
  reelRoll_ = notices::FindReelMachine(GetWorld());
  if (reelRoll_ == nullptr) platform::Log("HanabiAnim: no reel machine; a show ends after 6 s");
}

void HanabiAnim::ResetAll(bool keepFinishWatch) {
  for (int i = 0; i < kRockets; ++i) {
    nowParticleColorIdx[static_cast<std::size_t>(i)] = 0;
    oldParticleColorIdx[static_cast<std::size_t>(i)] = 0;
  }
  for (std::size_t g = 0; g < particleSystem.size(); ++g) {
    for (std::size_t k = 0; k < particleSystem[g].size(); ++k) {
      platform::ParticleSystem* ps = particleSystem[g][k].Peek();
      if (ps == nullptr) continue;
      ps->Stop(true, true);
      // Bloom overwrites the start colour, so the recorded one is put back for the next show.
      if (k < defaultParticleColor[g].size()) ps->startColor = defaultParticleColor[g][k];
    }
  }
  for (const auto& node : HanabiObj) {
    if (platform::Node* n = node.Peek()) {
      std::vector<platform::ParticleSystem*> systems;
      n->GetComponentsInChildren(systems, true);
      for (platform::ParticleSystem* ps : systems) ps->Stop(true, true);
      notices::SetShown(n, false);
    }
  }
  for (const auto& node : NmlHanabiBase) notices::SetShown(node.Peek(), false);
  // Waiting tasks are stopped too, or a delayed launch or bloom would show its object after the
  // clearing.
  for (platform::TaskHandle h : {start_, waterfall_, waterfallSound_, loop_, colour_}) StopTask(h);
  for (platform::TaskHandle h : bloom_) StopTask(h);
  // FinishWatch passes true because it calls this from inside the finish_ task and must not stop
  // itself.
  if (!keepFinishWatch) StopTask(finish_);
  if (sound_ != nullptr) {
    sound_->StopSound(reels::AUDIO_SOURCES::ZENHAN_YOKOKU);
    for (reels::AUDIO_SOURCES s : {reels::AUDIO_SOURCES::R1_HANABI, reels::AUDIO_SOURCES::R2_HANABI,
                                   reels::AUDIO_SOURCES::R3_HANABI, reels::AUDIO_SOURCES::R4_HANABI,
                                   reels::AUDIO_SOURCES::R5_HANABI}) {
      sound_->StopSound(s);
    }
  }
  AnimationLoopPermitte = false;
  isActive = false;
}

void HanabiAnim::HanabiPlay(int typeNum, float waitSecond) {
  if (typeNum < 0 || typeNum > kWaterfall) {
    platform::Log("HanabiAnim: fireworks pattern " + std::to_string(typeNum) + " does not exist; ignored");
    return;
  }
  if (isActive) return;
  ResetAll(false);
  skipState = false;
  colourSteps_ = 0;
  ParticleColorChangeActive = true;
  isActive = true;
  // Types 0 to 4 mean one to five rockets, so type 2 launches three; type 5 is the waterfall.
  if (typeNum < kWaterfall) {
    start_ = StartTask(Launch(typeNum + 1, waitSecond));
  } else {
    waterfall_ = StartTask(Waterfall(waitSecond));
    loop_ = StartTask(LoopControl(false));
  }
  finish_ = StartTask(FinishWatch());
}

void HanabiAnim::SkipHanabi() {
  ResetAll(false);
  // Set after the clearing and kept until the next HanabiPlay; tasks that check it after a wait
  // show nothing more.
  skipState = true;
}

void HanabiAnim::ShowSystem(platform::Node* node) {
  if (node == nullptr) return;
  notices::SetShown(node, true);
  if (platform::ParticleSystem* ps = node->GetComponent<platform::ParticleSystem>()) {
    ps->Play(true);
  } else {
    std::vector<platform::ParticleSystem*> systems;
    node->GetComponentsInChildren(systems, true);
    for (platform::ParticleSystem* s : systems) s->Play(false);
  }
}

bool HanabiAnim::GroupAlive(std::size_t group) const {
  if (particleSystem[group].empty()) return false;
  const platform::ParticleSystem* first = particleSystem[group][0].Peek();
  // A rocket group is judged by its first entry, the waterfall by any of its five parts, missing
  // parts being passed over. The launch effects of the rockets are in no group, so they do not
  // count as alive.
  if (group == kWaterfall) {
    for (const auto& ps : particleSystem[group]) {
      if (ps.Peek() != nullptr && ps.Peek()->IsAlive(false)) return true;
    }
    return false;
  }
  return first != nullptr && first->IsAlive(true);
}

bool HanabiAnim::AnyAlive() const {
  for (std::size_t g = 0; g < particleSystem.size(); ++g) {
    if (GroupAlive(g)) return true;
  }
  return false;
}

platform::Task HanabiAnim::Launch(int rockets, float waitSecond) {
  for (int i = 0; i < rockets; ++i) {
    // The wait comes before each rocket, the first included: with 0.5 s, three rockets rise at
    // about 0.5, 1.0 and 1.5 s, and their blooms open 0.3 s after each.
    co_await platform::Seconds(waitSecond);
    if (skipState) continue;
    ShowSystem(HanabiObj[static_cast<std::size_t>(i)].Get());
    if (sound_ != nullptr) sound_->PlayReelSound(i, reels::AUDIO_CLIPS::FIREWORK_LAUNCH, 3, false);
    bloom_[static_cast<std::size_t>(i)] = StartTask(Bloom(i, rockets));
  }
  loop_ = StartTask(LoopControl(rockets == kRockets));
}

platform::Task HanabiAnim::Bloom(int index, int rockets) {
  const auto i = static_cast<std::size_t>(index);
  nowParticleColorIdx[i] = index;
  if (!particleSystem[i].empty()) {
    // Set before the bloom is shown so its first sparks already have this colour; index 2 gives
    // green.
    if (platform::ParticleSystem* ps = particleSystem[i][0].Get()) ps->startColor = TargetColor(index);
  }
  co_await platform::Seconds(0.3);
  if (skipState) co_return;
  if (sound_ != nullptr) {
    // The sound depends on the size of the show, not on this rocket: three rockets use the clip
    // two after FIREWORK_BLOOMING_1 for each bloom. The clip values must therefore stay
    // consecutive.
    const int clip = static_cast<int>(reels::AUDIO_CLIPS::FIREWORK_BLOOMING_1) + rockets - 1;
    sound_->PlayGameSound(static_cast<reels::AUDIO_CLIPS>(clip), false);
  }
  ShowSystem(NmlHanabiBase[i].Get());
  // The last bloom releases LoopControl; released earlier, it could find nothing alive between
  // blooms and end.
  if (index == rockets - 1) AnimationLoopPermitte = true;
}

platform::Task HanabiAnim::LoopControl(bool fiveRockets) {
  const auto permitted = [this] { return AnimationLoopPermitte; };
  co_await platform::Until(permitted);
  if (fiveRockets) colour_ = StartTask(ColourCycle());
  const auto alive = [this] { return AnyAlive(); };
  for (;;) {
    co_await platform::While(alive);
    // Reached when all sparks are gone. Five rockets bloom again until FinishWatch clears
    // ParticleColorChangeActive; smaller shows go straight to the end.
    if (!fiveRockets || !ParticleColorChangeActive) break;
    for (std::size_t b = 0; b < NmlHanabiBase.size(); ++b) {
      if (!particleSystem[b].empty()) {
        if (platform::ParticleSystem* ps = particleSystem[b][0].Get()) ps->Play(true);
      }
    }
    // Keeps at least one frame between two replays, even if the wait above ends at once.
    co_await platform::NextFrame();
  }
  AnimationLoopPermitte = false;
  if (sound_ != nullptr) sound_->StopSound(reels::AUDIO_SOURCES::ZENHAN_YOKOKU);
}

// One step of the colour cycle: each bloom moves one colour on, and its
// living sparks take an eighth of the way between the two.
void HanabiAnim::ColourStep() {
  ++colourSteps_;
  std::vector<platform::Particle> particles;
  for (std::size_t b = 0; b < NmlHanabiBase.size(); ++b) {
    oldParticleColorIdx[b] = nowParticleColorIdx[b];
    nowParticleColorIdx[b] = (nowParticleColorIdx[b] + 1) % static_cast<int>(COLOR_KIND::MAX);
    // Bloom 1's first step goes from white to blue: red falls from 1 to 0.875, green to about
    // 0.97, and blue stays 1. Colour 5 is followed by 0 again.
    const Color blend = Mix(TargetColor(oldParticleColorIdx[b]), TargetColor(nowParticleColorIdx[b]), 0.125f);
    platform::Node* bloom = NmlHanabiBase[b].Peek();
    if (bloom == nullptr) continue;
    std::vector<platform::ParticleSystem*> systems;
    bloom->GetComponentsInChildren(systems, true);
    for (platform::ParticleSystem* ps : systems) {
      const int n = ps->GetParticles(particles);
      // Only living sparks are recoloured; the system's own start colour stays, so a replay begins
      // in the bloom's first colour until the next step.
      for (int k = 0; k < n; ++k) particles[static_cast<std::size_t>(k)].startColor = blend;
      ps->SetParticles(particles, n);
    }
  }
}

// Steps every 0.125 s of game time, carrying what is left over, so the
// cycle keeps its pace at any frame rate.
platform::Task HanabiAnim::ColourCycle() {
  double steps = 0.0;
  while (ParticleColorChangeActive) {
    co_await platform::NextFrame();
    // Eight steps a second: a frame of 0.3 s yields 2.4, so two steps run and 0.4 is carried over.
    steps += static_cast<double>(GetWorld().Clock().DeltaTime()) * 8.0;
    while (steps >= 1.0 && ParticleColorChangeActive) {
      steps -= 1.0;
      ColourStep();
    }
  }
}

platform::Task HanabiAnim::Waterfall(float waitSecond) {
  co_await platform::Seconds(waitSecond);
  if (skipState) co_return;
  ShowSystem(HanabiObj[kWaterfall].Get());
  waterfallSound_ = StartTask(WaterfallSound());
}

platform::Task HanabiAnim::WaterfallSound() {
  if (sound_ != nullptr) sound_->PlayGameSound(reels::AUDIO_CLIPS::FIREWORK_NIAGARA_LAUNCH, false);
  co_await platform::Seconds(1.25);
  if (skipState) co_return;
  if (sound_ != nullptr) sound_->PlayGameSound(reels::AUDIO_CLIPS::FIREWORK_NIAGARA_LOOP, true);
  const auto alive = [this] { return GroupAlive(kWaterfall); };
  co_await platform::While(alive);
  if (sound_ != nullptr) sound_->StopSound(reels::AUDIO_SOURCES::ZENHAN_YOKOKU);
}

platform::Task HanabiAnim::FinishWatch() {
  if (reelRoll_ == nullptr) {
    co_await platform::Seconds(kFinishWaitLimit);
    ParticleColorChangeActive = false;
    ResetAll(true);
    co_return;
  }
  double elapsed = 0.0;
  // Colour changes and replays last until the reels stop, but at most about 6 s. After that the
  // last bloom may fade out while the wait below holds the final clearing until all reels stand
  // still.
  while (!notices::AllReelsStopped(reelRoll_) && elapsed < kFinishWaitLimit) {
    co_await platform::NextFrame();
    elapsed += static_cast<double>(GetWorld().Clock().DeltaTime());
  }
  ParticleColorChangeActive = false;
  const auto stopped = [this] { return notices::AllReelsStopped(reelRoll_); };
  co_await platform::Until(stopped);
  ResetAll(true);
}

void RegisterHanabiAnim(platform::ComponentRegistry& registry) {
  registry.Register<HanabiAnim>("HanabiAnim").Method("SkipHanabi", &HanabiAnim::SkipHanabi);
}

}  // namespace tomira
