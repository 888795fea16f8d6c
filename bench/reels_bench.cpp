// The reel machine's cost per displayed frame during the heaviest scripts:
// five reels stepping, lamp events firing, 110 flip-books advancing and the
// five drums built as triangles. Goal: under 0.3 ms of CPU per frame.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

#include "platform/log/log.hpp"
#include "reels/drum_geometry.hpp"
#include "reels/reel_stage.hpp"

namespace {

using namespace tomira;
using namespace tomira::reels;

// ReelStage takes this as its callback. It ignores both names and answers 8, so the stage needs no
// picture files here.
int EightFrames(const std::string&, const std::string&) { return 8; }

// Perspective projection without a camera object: dividing by w spreads points that come nearer,
// and the minus sign turns upward y into downward screen y. For reel 1 with p.x = 100 and p.z =
// 500, w is 0.5 and x becomes 568 + 300 / 0.5 = 1168. It holds for p.z below 1000, where w stays
// positive.
std::optional<platform::Vec4> Look(int reel, platform::Vec3 p) {
  const float w = (1000.0f - p.z) / 1000.0f;
  return platform::Vec4{568.0f + (static_cast<float>(reel) * 200.0f + p.x) / w, 320.0f - p.y / w, 0.0f, w};
}

// The three kinds are copied into the SpinPlan by BM_ReelFrame, and the name becomes the label of
// the result.
struct Script {
  const char* name;
  ZENHAN_REEL_ACT_TABLE_KIND zenhan;
  KOUHAN_REEL_ACT_TABLE_KIND kouhan;
  ZENHANKOUHAN_REEL_ACT_TABLE_KIND combined;
};

// The benchmark argument indexes this table, so DenseRange(0, 3) below has to change along with
// the number of entries.
const Script kScripts[] = {
    {"wave+highspeed_koma_10", ZENHAN_REEL_ACT_TABLE_KIND::WAVE_START_3, KOUHAN_REEL_ACT_TABLE_KIND::HIGHSPEED_KOMA_10,
     ZENHANKOUHAN_REEL_ACT_TABLE_KIND::NONE},
    {"lock+three_reel_zenkaiten_koma", ZENHAN_REEL_ACT_TABLE_KIND::REEL_LOCK_2,
     KOUHAN_REEL_ACT_TABLE_KIND::THREE_REEL_ZENKAITEN_W_KOMA, ZENHANKOUHAN_REEL_ACT_TABLE_KIND::NONE},
    {"shoto", ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT, KOUHAN_REEL_ACT_TABLE_KIND::NORMAL_STOP,
     ZENHANKOUHAN_REEL_ACT_TABLE_KIND::SHOTO},
    {"rainbow_from_centre", ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT, KOUHAN_REEL_ACT_TABLE_KIND::RBW_CENTER_ILLUMI,
     ZENHANKOUHAN_REEL_ACT_TABLE_KIND::NONE},
};

void BM_ReelFrame(benchmark::State& state) {
  // Declared first, so it is destroyed last and covers the stage's whole life.
  platform::ScopedLogCapture quiet;
  const Script& script = kScripts[state.range(0)];
  RecordingReelSound sound;
  ReelStage stage(sound, EightFrames);
  std::map<std::string, platform::Sprite> sprites;
  const SpriteLookup lookup = [&sprites](const std::string& name) {
    // One sprite is made per name on first use. Map nodes do not move, so pointers handed out
    // earlier stay valid while more names are added.
    auto [it, added] = sprites.try_emplace(name);
    // Spreads the sprites over ids 1 to 3 by name length: 7 letters give 1 + 7 % 3 = 2.
    if (added) it->second.texture = 1 + static_cast<platform::gfx::TextureId>(name.size() % 3);
    return &it->second;
  };
  SpinPlan plan;
  plan.reelStopPos = {3, 9, 14, 19, 6};
  // Each value is one above its reelStopPos, so the two sets differ in this run.
  plan.kariStopIdx = {4, 10, 15, 20, 7};
  plan.zenhan = script.zenhan;
  plan.kouhan = script.kouhan;
  plan.zenhankouhan = script.combined;
  std::vector<platform::gfx::TrianglesCommand> commands;
  std::size_t vertices = 0;
  for (auto _ : state) {
    // Starts the next spin as soon as the last one ends, so idle frames do not dilute the average.
    // The start itself is timed too.
    if (stage.machine.Idle()) {
      stage.StartRotate(plan);
      sound.Clear();
    }
    stage.Update(1.0f / 60.0f, 1.0f);
    // The five drums append to one list, so it is emptied once per frame; clear() keeps the
    // capacity for the next frame.
    commands.clear();
    for (int r = 0; r < REEL_NUM; ++r) {
      BuildReelDrum(stage.machine, stage.zgr, r, stage.Alpha(), DrumGeometry{}, lookup, Look, commands);
    }
    for (const auto& c : commands) vertices += c.vertices.size();
    benchmark::DoNotOptimize(commands.data());
  }
  state.SetLabel(script.name);
  // kAvgIterations divides the running total by the number of iterations, which gives the mean per
  // frame.
  state.counters["vertices/frame"] = benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReelFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A slow display (15 frames per second) at time scale 4: four ticks per frame.
void BM_ReelFrame15FpsScale4(benchmark::State& state) {
  platform::ScopedLogCapture quiet;
  RecordingReelSound sound;
  ReelStage stage(sound, EightFrames);
  SpinPlan plan;
  plan.reelStopPos = {3, 9, 14, 19, 6};
  plan.kariStopIdx = plan.reelStopPos;
  plan.zenhan = ZENHAN_REEL_ACT_TABLE_KIND::WAVE_START_3;
  plan.kouhan = KOUHAN_REEL_ACT_TABLE_KIND::HIGHSPEED_KOMA_10;
  // No drum is built in this loop, so the time is that of the stage alone.
  for (auto _ : state) {
    if (stage.machine.Idle()) {
      stage.StartRotate(plan);
      sound.Clear();
    }
    stage.Update(1.0f / 15.0f, 4.0f);
    benchmark::DoNotOptimize(stage.machine.CenterIdx(0));
  }
}
BENCHMARK(BM_ReelFrame15FpsScale4)->Unit(benchmark::kMicrosecond);

}  // namespace
