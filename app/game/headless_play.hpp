// The game without a window: `tomira --headless --data-dir DIR --spins N …`
// plays N paid spins through the real slot scene with auto play, on the
// real settings store in DIR, and prints what happened.
//
// The boot is skipped: the slot bundle is verified and mounted through the
// same bundle manager the windowed game uses, and "GameMainScene" is loaded
// at once. No window, no sound device; frames of 1/60 s are stepped as fast
// as they go.
//
// A run is kept in the store ("headless_run": its target and the totals
// when it began), so a run killed at any instant and started again with
// the same DIR resumes the interrupted game (the scene's own restore) and
// goes on until N paid spins are played in all. A paid spin and its whole
// free-spin series count as one spin.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tomira::platform {
class HeadlessRunner;
}

namespace tomira {
class AutoButton;
class LotteryManagerComponent;
class ReelRoll;
}  // namespace tomira

namespace tomira::game {

enum class AutoSpeed { X1, X2, Quick };

struct HeadlessOptions {
  std::filesystem::path dataDir;
  int spins = 0;
  AutoSpeed speed = AutoSpeed::X1;
  std::optional<int> betIndex;
  std::optional<std::uint64_t> seed;
  bool json = false;
  bool log = false;  // keep the game's debug log on standard error
};

// The words after "--headless"; nothing, with `error` set, when they are not
// a headless command.
std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string_view>& args, std::string& error);
inline constexpr const char* kHeadlessUsage =
    "usage: tomira --headless --data-dir DIR --spins N [--speed x1|x2|quick] [--bet-index I] [--seed S] [--json] [--log]";

// Exit statuses besides 0 (done) and 2 (bad options).
inline constexpr int kHeadlessFailed = 1;       // no store, no bundle, no scene, or play stuck
inline constexpr int kHeadlessOutOfMedals = 3;  // the lowest bet cannot be paid; summary printed

class HeadlessPlay {
 public:
  HeadlessPlay(HeadlessOptions options, std::filesystem::path programFolder);
  ~HeadlessPlay();

  // Store, bundle and scene; false with `error` when one cannot be had.
  bool Open(std::string& error);
  // Plays to the end and prints the summary; the exit status.
  int Run(std::FILE* out);

  // Called after every frame of play (tests look at the scene with it).
  std::function<void(HeadlessPlay&)> afterFrame;

  platform::HeadlessRunner& Runner() { return *runner_; }
  LotteryManagerComponent& Lottery() { return *lottery_; }
  ReelRoll& Roll() { return *roll_; }
  AutoButton* Auto() { return auto_; }
  // Paid spins of this run so far, across restarts.
  std::int64_t Played() const;
  // Whether the scene rests: no spin, result or series running.
  bool Resting() const;

 private:
  struct Parts;
  bool OpenBundle(std::string& error);
  bool OpenScene(std::string& error);
  void BeginOrResumeRun();
  void ArmAuto(int count);
  std::string Summary(const char* ended) const;

  HeadlessOptions options_;
  std::filesystem::path programFolder_;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<platform::HeadlessRunner> runner_;
  LotteryManagerComponent* lottery_ = nullptr;
  ReelRoll* roll_ = nullptr;
  AutoButton* auto_ = nullptr;
};

// Runs the headless command; the exit status.
int RunHeadless(const std::vector<std::string_view>& args, const std::filesystem::path& programFolder);

}  // namespace tomira::game
