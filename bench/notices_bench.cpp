// The slot screen's frame while the busiest notices play together on the
// real scene file and pictures: the heroine's fan dance, the shrine frame's
// fan with its falling petals, and five fireworks blooming and cycling their
// colours, over spinning reels. Drawn by the headless renderer: the CPU time
// of our update, animation, particle and draw-list code per frame.
//
// The baked bundle folder is TOMIRA_SLOT_BUNDLE, else ../assets/abscenegamemain
// beside this program's folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/headless_runner.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "reels/reel_components.hpp"
#include "screen/notices/hanabi_anim.hpp"
#include "screen/notices/mikoshi_yokoku_anim.hpp"
#include "screen/notices/tomira_anim.hpp"
#include "screen/slot_screen.hpp"

namespace {

using namespace tomira;

std::filesystem::path BundleFolder() {
  if (const char* env = std::getenv("TOMIRA_SLOT_BUNDLE")) return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "assets" / "abscenegamemain";
}

template <class T>
T* Find(platform::World& world, const char* path) {
  platform::Node* node = world.TryFind(path);
  return node != nullptr ? node->GetComponent<T>() : nullptr;
}

void BM_NoticesFrame(benchmark::State& state) {
  const std::filesystem::path bundle = BundleFolder();
  std::ifstream in(bundle / "scenes" / "GameMainScene.json");
  std::stringstream text;
  text << in.rdbuf();
  platform::DirectoryResources resources(bundle);
  platform::HeadlessRunner run(platform::HeadlessConfig{.designWidth = 1136, .designHeight = 640, .resources = &resources});
  RegisterSlotScreenComponents(run.GetWorld().Registry());
  if (!run.LoadSceneText(text.str(), kSlotSceneName)) {
    state.SkipWithError("no slot scene in the bundle folder");
    return;
  }
  run.StepFrames(3);
  platform::World& world = run.GetWorld();
  auto* machine = Find<reels::ReelRollComponent>(world, "System");
  auto* tomira = Find<TomiraAnim>(world, "TomiraBase");
  auto* frame = Find<MikoshiYokokuAnim>(world, "GameUI_Canvas_front/UI_waku_and_drum");
  auto* hanabi = Find<HanabiAnim>(world, "HanabiBase");
  if (machine == nullptr || tomira == nullptr || frame == nullptr || hanabi == nullptr) {
    state.SkipWithError("the scene lacks a notice");
    return;
  }
  const auto start = [&] {
    reels::SpinPlan plan;
    plan.reelStopPos = {1, 2, 3, 4, 5};
    plan.kariStopIdx = plan.reelStopPos;
    plan.kouhan = KOUHAN_REEL_ACT_TABLE_KIND::HIGHSPEED_KOMA_8;
    machine->StartRotate(plan);
    tomira->PlayTomiraAnim(TomiraAnim::TOMIRA_PAT::ENSHUTU_2);
    frame->PlayPatternSensu();
    hanabi->HanabiPlay(4, 0.25f);
  };
  // Each round: a spin with the three shows, measured from the blooms on.
  for (auto _ : state) {
    state.PauseTiming();
    if (machine->Stage()->machine.Idle()) {
      start();
      for (int i = 0; i < 100; ++i) run.Step();
    }
    state.ResumeTiming();
    run.Step();
  }
}
BENCHMARK(BM_NoticesFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
