// The headless game: its command line, its summary, and runs killed at
// random instants that resume on the same data folder with every medal
// accounted for in the history.
//
// TOMIRA_HEADLESS_KILLS sets the kills per run (default 3) for a longer soak.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "game_setup.hpp"
#include "headless_checks.hpp"
#include "headless_play.hpp"
#include "history/game_history.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "platform/settings/tests/scratch_dir.hpp"
#include "save/save_manager.hpp"
#include "screen/lottery_manager_component.hpp"

#ifndef TOMIRA_PROGRAM
#define TOMIRA_PROGRAM "tomira"
#endif

namespace tomira::game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// atoi gives 0 for text that is not a number, so an unset, unreadable, zero or negative value ends
// in the default of 3.
int KillsWanted() {
  const char* text = std::getenv("TOMIRA_HEADLESS_KILLS");
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : 3;
}

TEST(HeadlessOptions, TakesTheCommandAndRefusesAnythingElse) {
  std::string error;
  const auto ok = ParseHeadlessOptions(
      {"--data-dir", "d", "--spins", "12", "--speed", "quick", "--bet-index", "14", "--seed", "7", "--json"}, error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_EQ(ok->dataDir, fs::path("d"));
  EXPECT_EQ(ok->spins, 12);
  EXPECT_EQ(ok->speed, AutoSpeed::Quick);
  EXPECT_EQ(ok->betIndex, 14);
  EXPECT_EQ(ok->seed, 7u);
  EXPECT_TRUE(ok->json);
  const auto defaults = ParseHeadlessOptions({"--spins", "1", "--data-dir", "d"}, error);
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(defaults->speed, AutoSpeed::X1);
  EXPECT_FALSE(defaults->betIndex.has_value());

  // Each row breaks one rule: a required option missing, a count that is zero, negative or has
  // trailing text, an option without its value, an unknown speed, a bet index one past the 14
  // accepted above, a negative seed, an empty folder, an unknown option.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--spins", "5"},
      {"--data-dir", "d"},
      {"--data-dir", "d", "--spins", "0"},
      {"--data-dir", "d", "--spins", "-3"},
      {"--data-dir", "d", "--spins", "5x"},
      {"--data-dir", "d", "--spins"},
      {"--data-dir", "d", "--spins", "5", "--speed", "x4"},
      {"--data-dir", "d", "--spins", "5", "--bet-index", "15"},
      {"--data-dir", "d", "--spins", "5", "--seed", "-1"},
      {"--data-dir", "", "--spins", "5"},
      {"--data-dir", "d", "--spins", "5", "--turbo"},
  };
  for (const auto& args : bad) {
    // Cleared for each row, so a message left by the row before cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(ParseHeadlessOptions(args, error).has_value()) << args.back();
    EXPECT_FALSE(error.empty());
  }
}

// The program itself, in a child: its exit status, its standard output.
struct Child {
  pid_t pid = -1;
  fs::path out;
};

// Forks and replaces the child with the program, its standard output going to `out` and its
// standard error dropped. The parent returns at once while the child runs, so every Start needs a
// Wait to collect the child.
Child Start(const std::vector<std::string>& args, const fs::path& out) {
  Child c{-1, out};
  c.pid = fork();
  if (c.pid == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_WRONLY);
    // _exit leaves without running the exit handlers or flushing the stdio buffers copied from the
    // test process. Codes 120 and 121 tell a failed redirect and a failed exec apart from the
    // statuses the tests expect.
    if (fd < 0 || null < 0) _exit(120);
    dup2(fd, 1);
    dup2(null, 2);
    std::vector<char*> argv;
    static std::string program = TOMIRA_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    // execv wants writable char pointers ending in a null, so they point into `copy`, which must
    // stay alive and unchanged until the call.
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(121);
  }
  return c;
}

// Folds both ways of ending into one number: an exit status of 2 gives 2, death by SIGKILL gives
// -9. The signs keep a killed child from looking like one that exited.
int Wait(const Child& c) {
  int status = 0;
  waitpid(c.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(HeadlessProgram, PlaysItsSpinsAndPrintsTheSummaryBadOptionsExitTwo) {
  platform::testing::ScratchDir dir;
  const fs::path data = dir.File("data");
  // The bad call comes first, while the data folder does not exist yet, so a settings file found
  // afterwards could only be its doing.
  const Child bad = Start({"--headless", "--data-dir", data.string(), "--spins", "0"}, dir.File("bad.txt"));
  EXPECT_EQ(Wait(bad), 2);
  EXPECT_FALSE(fs::exists(data / "settings.db")) << "nothing is touched on bad options";

  const Child run = Start({"--headless", "--data-dir", data.string(), "--spins", "4", "--speed", "quick", "--bet-index",
                           "3", "--seed", "5", "--json"},
                          dir.File("out.json"));
  ASSERT_EQ(Wait(run), 0);
  // With exceptions turned off, broken output parses to a discarded value, which fails the
  // is_object check in ExpectAccounted instead of throwing.
  const json summary = json::parse(Read(dir.File("out.json")), nullptr, false);
  ExpectAccounted(summary, 4, data);
  EXPECT_EQ(summary["history"][0]["bet_index"], 3);
  EXPECT_EQ(summary["speed"], "quick");
  EXPECT_EQ(summary["restarts"], 0);
}

TEST(HeadlessProgram, KilledAtRandomInstantsItResumesAndTheHistoryAccountsForEveryMedal) {
  platform::testing::ScratchDir dir;
  const fs::path data = dir.File("data");
  // Every start gets the same arguments and the same data folder. The 30 spins are the total over
  // all the starts, as the final check asks for exactly 30.
  const std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--spins", "30",
                                         "--speed",    "quick",      "--seed",      "11", "--json"};
  // The fixed seed repeats the same waits in each run of the test, though where in the game a kill
  // lands still depends on the machine's speed.
  std::mt19937 rng(2027);
  const int kills = KillsWanted();
  int killed = 0;
  for (int k = 0; k < kills; ++k) {
    const Child c = Start(args, dir.File("out.json"));
    // Anywhere from the store's opening to well into play.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 4000)(rng)));
    // A child that finished before the signal still accepts it until it is collected, so kill
    // alone proves nothing. Only an end reported as SIGKILL counts.
    if (::kill(c.pid, SIGKILL) == 0 && Wait(c) == -SIGKILL) ++killed;
  }
  const Child last = Start(args, dir.File("out.json"));
  ASSERT_EQ(Wait(last), 0);
  const json summary = json::parse(Read(dir.File("out.json")), nullptr, false);
  ExpectAccounted(summary, 30, data);
  // An upper bound only: restarts may be fewer than the kills, but there must be none without a
  // kill.
  EXPECT_LE(summary["restarts"].get<int>(), killed);
}

// Series forced by the reels' debug stops, in a child playing through the
// same code as the program, killed while they run.
[[noreturn]] void PlayForcingSeries(const fs::path& data, const fs::path& out, int spins) {
  platform::SetLogSink([](std::string_view) {});
  HeadlessOptions o;
  o.dataDir = data;
  o.spins = spins;
  o.speed = AutoSpeed::Quick;
  o.json = true;
  HeadlessPlay play(o, TOMIRA_GAME_FOLDER);
  std::string error;
  if (!play.Open(error)) _exit(122);
  play.afterFrame = [](HeadlessPlay& p) {
    SaveManager& save = p.Lottery().Save();
    // Stops are forced only when the next spin is a normal one with no free spins left, so a
    // series under way plays out on its own stops.
    const bool normalNext = save.LoadSpinType() == 0 && save.LoadFreeSpinGameNum() == 0;
    LotteryManager& lm = p.Lottery().Manager();
    // Set again after every frame, so the forcing also switches itself off. With 6 spins the
    // remainder is 1 when Played() is 1 or 4, which also leaves normal spins in between.
    lm.usedebug = normalNext && p.Played() % 3 == 1;
    lm.dstoppos = {19, 19, 19, 19, 19};
  };
  std::FILE* file = std::fopen(out.c_str(), "w");
  if (file == nullptr) _exit(123);
  const int status = play.Run(file);
  std::fclose(file);
  _exit(status);
}

TEST(HeadlessPlay, ASeriesKilledAnywhereIsFinishedOnceAfterTheRestart) {
  platform::testing::ScratchDir dir;
  const fs::path data = dir.File("data");
  const int spins = 6;
  std::mt19937 rng(77);
  const int kills = KillsWanted();
  for (int k = 0; k < kills; ++k) {
    const pid_t child = fork();
    // The child never gets past this call; if it did, it would go on with the loop and fork
    // children of its own.
    if (child == 0) PlayForcingSeries(data, dir.File("out.json"), spins);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(2500, 6000)(rng)));
    ::kill(child, SIGKILL);
    // The status is not looked at, because a child that finished before the kill is just as good a
    // start for the next round.
    waitpid(child, nullptr, 0);
  }
  // The last child is left to run to its end and must finish whatever the killed ones left open.
  const pid_t child = fork();
  if (child == 0) PlayForcingSeries(data, dir.File("out.json"), spins);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const json summary = json::parse(Read(dir.File("out.json")), nullptr, false);
  ExpectAccounted(summary, spins, data);
  EXPECT_GE(summary["free_spin_series"].get<int>(), 1);
  int withSeries = 0;
  // A paid game adds one however many free spins it holds. A series split over two games by a
  // restart, or booked twice, would make this sum differ from the number of series.
  for (const json& g : summary["history"]) withSeries += g["free_spins"].get<int>() > 0 ? 1 : 0;
  EXPECT_EQ(withSeries, summary["free_spin_series"].get<int>()) << "each series belongs to its paid spin";
}

}  // namespace
}  // namespace tomira::game
