// The shooting stall's frame while the player shoots (the stall camera and
// its depth sort, a score number popping, the gun swaying or aiming, the
// hit flash) on the real scene and pictures, drawn by the headless
// renderer: the CPU time of our update and draw-list code per frame.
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
#include "screen/lottery_manager_component.hpp"
#include "screen/shateki/shateki_game_manager.hpp"
#include "screen/slot_screen.hpp"

namespace {

using namespace tomira;

std::filesystem::path BundleFolder() {
  if (const char* env = std::getenv("TOMIRA_SLOT_BUNDLE")) return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "assets" / "abscenegamemain";
}

void BM_StallShootingFrame(benchmark::State& state) {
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
  platform::World& world = run.GetWorld();
  auto* lottery = world.Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>();
  lottery->SetLots(LotteryManager::Lot(1), LotteryManager::Lot(2));
  auto* stall = world.Find("ShatekiPackManager")->GetComponent<ShatekiGameManager>();
  platform::Node* next = world.Find("ShatekiPack/Canvas/NextButton");
  platform::Node* touch = world.Find("ShatekiPack/Canvas/TextMessage");
  run.StepFrames(3);
  // A long game (a set of 15 and more) that is always in its shots.
  auto begin = [&] {
    lottery->Save().SaveShatekiGameDefNum(10);
    lottery->Save().SaveShatekiGameRemainNum(0);
    stall->StartShatekiGame(*lottery);
    while (!touch->ActiveInHierarchy() && !stall->FinishShatekiGame()) {
      if (next->ActiveInHierarchy()) stall->TouchNextButton();
      run.Step();
    }
  };
  begin();
  int frame = 0;
  for (auto _ : state) {
    if (stall->FinishShatekiGame() || stall->ShotsMade() >= 9) {
      state.PauseTiming();
      begin();
      state.ResumeTiming();
    }
    // A tap every second; the next button ends the voice waits.
    if (++frame % 60 == 0) {
      stall->TouchToShoot();
      if (next->ActiveInHierarchy()) stall->TouchNextButton();
    }
    run.Step();
  }
}
BENCHMARK(BM_StallShootingFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
