/*
 * Plays reel scripts through the reels command and checks where the reels come to rest, in both
 * the JSON and the text report. The Reels helper passes each argument list to RunReels and returns
 * the status and the captured output. The main rule under test is that the reels end on the
 * requested stops whatever the script, frame rate or skip.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "reels_command.hpp"
#include "tests/command_run.hpp"

namespace tomira::sim {
namespace {

CommandRun Reels(const std::vector<std::string_view>& args) { return RunCommand(RunReels, args); }

TEST(ReelsCommand, PlaysTheScriptAndReportsEveryReelAtRest) {
  const CommandRun run = Reels({"--stops", "3,7,11,15,19", "--zenhan", "WAVE_START_3", "--kouhan",
                                "HIGHSPEED_KOMA_10", "--fps", "30", "--jitter", "--scale", "2", "--json"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  const int stops[] = {3, 7, 11, 15, 19};
  for (int r = 0; r < 5; ++r) {
    const auto& reel = doc["reels"][static_cast<std::size_t>(r)];
    // Both the cell shown and the cell aimed for must equal the requested stop, so a reel that
    // halts early or overshoots fails here.
    EXPECT_EQ(reel["centre"], stops[r]);
    EXPECT_EQ(reel["target"], stops[r]);
    EXPECT_EQ(reel["angle"], 0.0);
    EXPECT_EQ(reel["bounce"], false);
    EXPECT_EQ(reel["finishMove"], true);
  }
  EXPECT_GT(doc["seconds"].get<double>(), 5.0);
  EXPECT_EQ(doc["guardStops"], 0);
  EXPECT_FALSE(doc["soundsStarted"].empty());
  EXPECT_FALSE(doc["lampEvents"].empty());
  // No --zenzenhan was given, so the first block is the one for none.
  EXPECT_EQ(doc["blocks"].front(), "ZENZENHANENSHUTU_NONE");
}

TEST(ReelsCommand, ASkipEndsTheScriptEarlyOnTheSameCells) {
  const CommandRun full = Reels({"--stops", "0,1,2,3,4", "--kouhan", "KOMA_OKURI_4", "--json"});
  // Same stops and script as the full run, with only the skip added, so any difference in length
  // comes from the skip.
  const CommandRun skipped = Reels({"--stops", "0,1,2,3,4", "--kouhan", "KOMA_OKURI_4", "--skip-at", "1.5", "--json"});
  ASSERT_EQ(full.status, kExitOk);
  ASSERT_EQ(skipped.status, kExitOk) << skipped.err;
  const auto a = nlohmann::json::parse(full.out);
  const auto b = nlohmann::json::parse(skipped.out);
  EXPECT_TRUE(b["skipped"].get<bool>());
  EXPECT_LT(b["seconds"].get<double>(), a["seconds"].get<double>());
  // The stops were 0,1,2,3,4, so the reel's index is also its expected cell.
  for (int r = 0; r < 5; ++r) EXPECT_EQ(b["reels"][static_cast<std::size_t>(r)]["centre"], r);
}

TEST(ReelsCommand, TextReportNamesTheReelsAndTheScript) {
  const CommandRun run = Reels({"--stops", "5,5,5,5,5", "--zenzenhan", "HANABI_2"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // The text report counts reels from 1, so reel 5 is the one at index 4 in the JSON.
  EXPECT_NE(run.out.find("reel 5: centre 5 target 5 angle 0 bounce no shake no finishMove yes"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("blocks: HANABI_REVERSE_LOCK_2 START_ROTATE_NORMAL_ALL NORMAL_STOP"), std::string::npos);
  EXPECT_NE(run.out.find("script: "), std::string::npos);
}

TEST(ReelsCommand, BadArgumentsAreRefusedWithStatusTwo) {
  const std::vector<std::vector<std::string_view>> bad = {
      {},
      {"--stops", "1,2,3"},
      {"--stops", "1,2,3,4,22"},
      {"--stops", "1,2,3,4,5", "--kouhan", "NOT_A_KIND"},
      {"--stops", "1,2,3,4,5", "--scale", "3"},
      {"--stops", "1,2,3,4,5", "--fps", "0"},
      {"--stops", "1,2,3,4,5", "--skip-at", "x"},
      {"--stops", "1,2,3,4,5", "--what"},
      {"--stops"},
  };
  for (const auto& args : bad) {
    const CommandRun run = Reels(args);
    // The first row is empty, and back() must not be called on an empty vector.
    EXPECT_EQ(run.status, kExitUsage) << (args.empty() ? "" : args.back());
    EXPECT_NE(run.err.find("tomira-sim reels:"), std::string::npos);
  }
  const CommandRun kinds = Reels({"--stops", "1,2,3,4,5", "--zenhan", "NOPE"});
  // The message for an unknown kind has to list the valid ones: WAVE_START_3 was not in the
  // arguments.
  EXPECT_NE(kinds.err.find("WAVE_START_3"), std::string::npos);
}

}  // namespace
}  // namespace tomira::sim
