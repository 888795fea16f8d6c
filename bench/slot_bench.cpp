// The slot screen's frame during a big win (count-up, title, coins, paying
// lines) on the real scene file and pictures, drawn by the headless
// renderer: the CPU time of our update and draw-list code per frame.
//
// The baked bundle folder is TOMIRA_SLOT_BUNDLE, else ../assets/abscenegamemain
// beside this program's folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "outcome/lottery_manager.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/reel_roll.hpp"
#include "screen/slot_screen.hpp"

namespace {

using namespace tomira;

std::filesystem::path BundleFolder() {
  if (const char* env = std::getenv("TOMIRA_SLOT_BUNDLE")) return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "assets" / "abscenegamemain";
}

void BM_BigWinFrame(benchmark::State& state) {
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
  run.GetWorld().Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>()->SetLots(LotteryManager::Lot(1),
                                                                                                  LotteryManager::Lot(2));
  run.StepFrames(3);
  ReelRoll& roll = *run.GetWorld().Find("System")->GetComponent<ReelRoll>();
  std::vector<LotteryPay::PayDats> lines(3);
  for (int i = 0; i < 3; ++i) {
    lines[static_cast<std::size_t>(i)].lineIdx = i;
    lines[static_cast<std::size_t>(i)].zgrList = {4, 4, 4, 4, 4};
  }
  platform::TaskHandle task;
  for (auto _ : state) {
    if (!roll.IsTaskRunning(task)) {
      roll.Flags() = ResultFlags{};
      task = roll.StartTask(roll.Result().PlayResultAnimation(1500, lines, 0, false, &roll.Flags()));
    }
    run.Step();
  }
}
BENCHMARK(BM_BigWinFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
