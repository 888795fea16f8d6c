#include "shell/start_and_load.hpp"

#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "reels/reel_components.hpp"
#include "shell/register_shell.hpp"

namespace tomira::shell {
namespace {

using namespace platform;
using Sequence = SaveManager::GAME_SAVE_SEQUENCE;

constexpr const char* kSlotScene = R"({"objects": [
  {"name": "System", "children": [
    {"name": "LotteryManager", "components": [{"type": "LotteryManager"}]},
    {"name": "ReelRoll", "components": [{"type": "ReelMachine"}]},
    {"name": "Restore", "components": [{"type": "StartAndLoad",
      "fields": {"reelRoll": "System/ReelRoll", "lotManager": "System/LotteryManager"}}]}]}]})";

struct Row {
  Sequence saved;
  const char* logged;
};

TEST(StartAndLoad, PutsTheReelsBackAndReturnsToTheNormalGame) {
  const Row rows[] = {{Sequence::SEQUENCE_1, "Sequence SEQUENCE_1"},
                      {Sequence::SEQUENCE_9, "Sequence SEQUENCE_9"},
                      {Sequence::SEQUENCE_5, "restored by the free-spin screens"}};
  for (const Row& row : rows) {
    HeadlessRunner run;
    RegisterShellComponents(run.GetWorld().Registry());
    reels::RegisterReelComponents(run.GetWorld().Registry());
    RegisterLotteryManagerComponent(run.GetWorld().Registry());
    SaveManager save(run.Settings());
    save.SaveGameSequence(row.saved);
    const int stops[] = {3, 19, 0, 21, 7};
    for (int r = 0; r < REEL_NUM; ++r) save.SaveReelPosition(r, stops[r]);
    ScopedLogCapture log;
    ASSERT_TRUE(run.LoadSceneText(kSlotScene, "GameMainScene"));
    run.Step();
    auto* restore = run.GetWorld().Find("System/Restore")->GetComponent<StartAndLoad>();
    EXPECT_FALSE(restore->Restored()) << "waits one frame after every Start";
    run.Step();
    EXPECT_TRUE(restore->Restored());
    auto* reelRoll = run.GetWorld().Find("System/ReelRoll")->GetComponent<reels::ReelRollComponent>();
    for (int r = 0; r < REEL_NUM; ++r) EXPECT_EQ(reelRoll->Stage()->machine.CenterIdx(r), stops[r]) << r;
    EXPECT_TRUE(log.Contains(row.logged)) << log.Text();
  }
}

TEST(StartAndLoad, WithoutItsCollaboratorsItLogsAndRestoresNothing) {
  HeadlessRunner run;
  RegisterShellComponents(run.GetWorld().Registry());
  ScopedLogCapture log;
  ASSERT_TRUE(run.LoadSceneText(R"({"objects": [{"name": "R", "components": [{"type": "StartAndLoad"}]}]})"));
  run.StepFrames(3);
  EXPECT_FALSE(run.GetWorld().Find("R")->GetComponent<StartAndLoad>()->Restored());
  EXPECT_TRUE(log.Contains("nothing restored"));
}

}  // namespace
}  // namespace tomira::shell
