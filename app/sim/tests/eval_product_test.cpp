// tomira-sim eval: the presentation result and the flags that pin it down.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.hpp"

namespace tomira::sim {
namespace {

// Pins the names and the order of the productState fields, so adding, removing or moving one means
// changing the list here too.
TEST(EvalProduct, PrintsEveryFieldOfTheStagingByName) {
  const CommandRun r = Eval({"--stops", "18,0,18,19,19", "--seed", "4", "--staging", "KOUSOKUAORI_ENSHUTU"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // ordered_json keeps the keys in the order they were printed; plain json would sort them and the
  // comparison with the list below would fail.
  const auto j = nlohmann::ordered_json::parse(r.out);
  ASSERT_TRUE(j.contains("spinState")) << "the pay record stays at the top";
  const auto& p = j["productState"];
  const std::vector<std::string> fields{
      "CutinPattern", "ShishimaiYokogiriPattern", "HanabiPattern", "KouhanStopPattern", "kariStopIdx",
      "_productPattern", "_normalKouhanStopPattern", "_freespinKouhanStopPattern", "_zenhanProductPattern",
      "_normalZenhanStopPattern", "_freeSpinZenhanStopPattern", "_reelStartProductPattern",
      "_normalReelStartStopPattern", "_freeSpinReelStartStopPattern", "zenhankouhanReelAct",
      "zenzenhankouhanReelAct", "zenhanReelAct", "kouhanReelAct"};
  std::vector<std::string> names;
  for (const auto& [key, value] : p.items()) names.push_back(key);
  EXPECT_EQ(names, fields);
  EXPECT_EQ(p["_productPattern"], "KOUSOKUAORI_ENSHUTU");
  EXPECT_EQ(p["_normalKouhanStopPattern"], "STOP_KIND_13");
  // This field is printed as a number, 12 beside the name STOP_KIND_13, so it runs one below the
  // number in the name.
  EXPECT_EQ(p["KouhanStopPattern"], 12);
  EXPECT_EQ(p["kouhanReelAct"], "N_KOUSOKU_AORI_2");
  // A teasing staging on a six-bonus window announces it in the first half.
  EXPECT_EQ(p["_normalZenhanStopPattern"], "STOP_KIND_102");
  // A normal spin draws no free-spin pattern, and the field then reads MAX.
  EXPECT_EQ(p["_freespinKouhanStopPattern"], "MAX");
}

// Compares the raw text, so the pay record, the staging and even the key order must repeat for a
// given seed.
TEST(EvalProduct, TheSameSeedGivesTheSameStaging) {
  const std::vector<std::string_view> args{"--stops", "10,10,10,10,10", "--seed", "77"};
  const CommandRun a = Eval(args), b = Eval(args);
  ASSERT_EQ(a.status, kExitOk) << a.err;
  EXPECT_EQ(a.out, b.out);
}

TEST(EvalProduct, TheFirstHalfFollowsTheForcedStaging) {
  // Five bonus cells: a plain staging gives STOP_KIND_150, a teasing one the
  // band of the second-half kind (STOP_KIND_14, so STOP_KIND_103).
  const auto plain = nlohmann::json::parse(
      Eval({"--stops", "19,19,18,0,0", "--seed", "1", "--staging", "FREEDOME_YOKOKU"}).out);
  // Stops and seed are the same in both runs, so the change from STOP_KIND_150 to STOP_KIND_103
  // comes from --staging alone.
  EXPECT_EQ(plain["productState"]["_normalZenhanStopPattern"], "STOP_KIND_150");
  const auto tease = nlohmann::json::parse(
      Eval({"--stops", "19,19,18,0,0", "--seed", "1", "--staging", "KOUSOKUAORI_ENSHUTU"}).out);
  EXPECT_EQ(tease["productState"]["_normalZenhanStopPattern"], "STOP_KIND_103");
}

// With free spins left the second-half kind lands in _freespinKouhanStopPattern, the field that
// reads MAX on a normal spin.
TEST(EvalProduct, FreeSpinsForceTheFreeSpinTable) {
  const CommandRun r = Eval({"--stops", "19,19,19,18,18", "--free-spins-left", "2", "--seed", "3", "--staging",
                          "CHUUOURAINBOW_ENSHUTU"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const auto p = nlohmann::json::parse(r.out)["productState"];
  EXPECT_EQ(p["_freespinKouhanStopPattern"], "STOP_KIND_301");
  EXPECT_EQ(p["kouhanReelAct"], "RBW_CENTER_ILLUMI");
  EXPECT_EQ(p["CutinPattern"], "PAT1");
  EXPECT_EQ(p["HanabiPattern"], "NONE");
}

TEST(EvalProduct, StagingsThatCannotBeForcedAreClearErrors) {
  struct Case {
    std::vector<std::string_view> args;
    const char* says;
  };
  // A staging can be refused at three stages: the name is not accepted (MAX is turned down like a
  // misspelt name, although eval prints it as a value), the name is accepted but cannot be drawn
  // at the row these stops lead to, or the pay lottery has already forced another staging, as
  // --revive 1,0 does. The last row checks that a negative seed is refused rather than wrapped to
  // a large unsigned number.
  const Case cases[] = {
      {{"--stops", "3,0,6,11,11", "--staging", "shoutou"}, "--staging needs a second-half staging name"},
      {{"--stops", "3,0,6,11,11", "--staging", "MAX"}, "--staging needs a second-half staging name"},
      {{"--stops", "3,0,6,11,11", "--staging", "SHOUTOU_YOKOKU"}, "cannot be drawn at row 61 of L_D_50_1"},
      {{"--stops", "0,19,19,0,0", "--revive", "1,0", "--staging", "NORMAL"}, "the pay lottery forced"},
      {{"--stops", "3,0,6,11,11", "--seed", "-1"}, "--seed needs a whole number"},
  };
  for (const Case& c : cases) {
    const CommandRun r = Eval(c.args);
    // EXPECT lets the remaining cases run after a failure, and the expected text tells which case
    // it was.
    EXPECT_EQ(r.status, kExitUsage) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

}  // namespace
}  // namespace tomira::sim
