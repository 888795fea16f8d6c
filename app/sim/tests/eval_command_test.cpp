/*
 * Runs the eval command in-process and checks its exit status, its error text and the JSON it
 * prints. Each test goes through Eval, which hands back the status and both output streams as
 * strings; accepted runs are then parsed as JSON. Refused arguments must leave standard output
 * empty, and accepted ones must give the expected fields for a revive, a free spin and a restart.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.hpp"

namespace tomira::sim {
namespace {

TEST(EvalCommand, BadArgumentsExitWithStatusTwoAndSayWhy) {
  struct Case {
    std::vector<std::string_view> args;
    const char* says;
  };
  // Each row pairs an argument list with a piece of the message it must produce. The row with 101
  // free spins is one past the limit; the next test shows that 100 is accepted.
  const Case cases[] = {
      {{}, "--stops is required"},
      {{"--stops", "1,2,3,4"}, "--stops needs 5"},
      {{"--stops", "1,2,3,4,22"}, "--stops needs 5"},
      {{"--stops", "1,2,x,4,5"}, "--stops needs 5"},
      {{"--stops"}, "missing value after --stops"},
      {{"--stops", "0,0,0,0,0", "--revive", "2,0"}, "--revive needs 2"},
      {{"--stops", "0,0,0,0,0", "--restart", "1,1"}, "--restart needs 5"},
      {{"--stops", "0,0,0,0,0", "--free-spins-left", "-1"}, "--free-spins-left"},
      {{"--stops", "0,0,0,0,0", "--free-spins-left", "101"}, "--free-spins-left needs a whole number from 0 to 100"},
      {{"--stops", "0,0,0,0,0", "--bonus-pay-sum", "nan"}, "--bonus-pay-sum"},
      {{"--stops", "0,0,0,0,0", "--bonus-pay-sum", "-1"}, "--bonus-pay-sum"},
      {{"--stops", "0,19,19,19,19", "--free-spins-left", "1", "--bonus-pay-sum", "1e308"},
       "--bonus-pay-sum needs a number from 0 to 999999999999.99, got '1e308'"},
      {{"--stops", "0,0,0,0,0", "--bet-index", "15"}, "--bet-index"},
      {{"--stops", "0,0,0,0,0", "--colour", "red"}, "unknown option --colour"},
      {{"stops"}, "unexpected argument"},
  };
  for (const Case& c : cases) {
    const CommandRun r = Eval(c.args);
    EXPECT_EQ(r.status, kExitUsage) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

// The largest options still give finite pays.
TEST(EvalCommand, OptionsAtTheirBoundsPrintFiniteNumbers) {
  const CommandRun r = Eval({"--stops", "0,0,19,19,19", "--free-spins-left", "100", "--bonus-pay-sum",
                             "999999999999.99", "--seed", "1"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  ASSERT_TRUE(j["payCount"].is_number()) << j["payCount"];
  // A pay above the largest accepted bonus sum shows that the result is not cut back to the
  // option's own limit.
  EXPECT_GT(j["payCount"].get<double>(), 999999999999.99);
  EXPECT_TRUE(j["totalFreeSpinPayCount"].is_number());
  // JSON cannot hold infinity or NaN, and nlohmann writes them as null, so a null anywhere in the
  // text would mean a number overflowed.
  EXPECT_EQ(r.out.find("null"), std::string::npos);
}

TEST(EvalCommand, PrintsTheWholeRecordWithEnumerationsByName) {
  const CommandRun r = Eval({"--stops", "0,19,19,0,0", "--revive", "1,0"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["_productPattern"], "FUKKATSUAORI_ENSHUTU");
  EXPECT_EQ(j["_tableKind"], "FUKKATSU_NORMAL_AORI_1");
  EXPECT_EQ(j["spinState"], "NORMAL");
  // The revive moves the first reel from the requested 0 to 21, while temporaryReelStopPos below
  // keeps the 0 that was asked for.
  EXPECT_EQ(j["reelStopPos"], nlohmann::json({21, 19, 19, 0, 0}));
  EXPECT_EQ(j["temporaryReelStopPos"], nlohmann::json({0, 19, 19, 0, 0}));
  EXPECT_EQ(j["payCount"], 500.0);
  EXPECT_EQ(j["totalFreeSpins"], 7);
  EXPECT_EQ(j["PaySelectCount"], 1);
  // Must be an ASSERT: the next check reads index 29, which exists only if there are 30 entries.
  ASSERT_EQ(j["payDats"].size(), 30u);
  EXPECT_EQ(j["payDats"][29]["lineIdx"], 29);
  EXPECT_TRUE(j["payDatList"].is_array());
  // These fields are checked for presence only. The document is const, so reading a missing key
  // with [] is not allowed, and contains() asks without reading.
  for (const char* field : {"spinCallFreeSpins", "restart_reelStopPos", "ReelRestart", "ReelFukkatsu",
                            "BonusCount", "bnsCountInReel", "IdxAcquisition", "WildCount", "wildCountInReel",
                            "FreeSpinChanceGame", "temporaryFreeSpinBonusPay", "totalFreeSpinPayCount",
                            "beginFreeSpin", "addFreeSpinCount"}) {
    EXPECT_TRUE(j.contains(field)) << field;
  }
}

TEST(EvalCommand, FreeSpinRestartAndBonusSumFlags) {
  {
    const auto j = nlohmann::json::parse(
        Eval({"--stops", "19,17,0,0,0", "--free-spins-left", "3", "--bonus-pay-sum", "80"}).out);
    EXPECT_EQ(j["spinState"], "FREE_SPIN");
    EXPECT_EQ(j["payCount"], 240.0);
    EXPECT_EQ(j["totalFreeSpins"], 2);
  }
  {
    const auto j = nlohmann::json::parse(
        Eval({"--stops", "19,19,5,5,5", "--restart", "0,0,1,0,0", "--restart-stops", "19,19,19,0,0"}).out);
    EXPECT_EQ(j["_tableKind"], "RESTART_SIMULTANEOUS_STOP_3");
    // Only the third reel is flagged in --restart, so only it takes its value from
    // --restart-stops: 5 becomes 19. The 0,0 given for the last two reels is ignored and they stay
    // on 5,5.
    EXPECT_EQ(j["reelStopPos"], nlohmann::json({19, 19, 19, 5, 5}));
    EXPECT_EQ(j["beginFreeSpin"], true);
  }
}

}  // namespace
}  // namespace tomira::sim
