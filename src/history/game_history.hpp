// The game history: the last 100 games kept in the settings store, and
// running totals over every game ever recorded.
//
// The lottery manager writes it at the moments money moves (a paid spin's
// debit and credit, each free spin, each roulette shot, the jackpot that
// settles a series), in the same call as the money, so the frame's single
// commit keeps both or neither. A game with a series stays open until the
// series is settled.
//
// Keys: "game_history_0".."game_history_99" (game id - 1, modulo 100) and
// "game_history_totals". A saved value that does not read is logged once,
// skipped by readers, and overwritten by the next game written to its place.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "history/game_record.hpp"
#include "platform/settings/settings_store.hpp"

namespace tomira::history {

inline constexpr int kGamesKept = 100;
inline constexpr const char* kRecordKeyPrefix = "game_history_";
inline constexpr const char* kTotalsKey = "game_history_totals";

struct Totals {
  std::int64_t games = 0;  // also the id of the newest game
  std::int64_t freeSpins = 0;
  std::int64_t series = 0;  // series settled
  std::int64_t betCents = 0;
  std::int64_t wonCents = 0;
  std::array<std::int64_t, 4> jackpots{};  // settled series by jackpot type
  friend bool operator==(const Totals&, const Totals&) = default;
};

std::string EncodeTotals(const Totals& totals);
std::optional<Totals> DecodeTotals(std::string_view text, std::string& why);

// What a paid spin is, as the lottery manager sees it when it moves the money.
struct PaidSpin {
  int betIndex = 0;
  double lineBet = 0.0;
  double bet = 0.0;
  Stops stops{};
  double pay = 0.0;
  double win = 0.0;
  std::vector<LineWin> lines;
  double balanceBefore = 0.0;
  double balanceAfter = 0.0;
  bool beginsSeries = false;
};

class GameHistory {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since 1970 UTC

  explicit GameHistory(platform::SettingsStore& store, Clock clock = {});

  void RecordPaidSpin(const PaidSpin& spin);
  void RecordFreeSpin(const Stops& stops, double pay);
  void RecordShot(int prize);
  // The series' end: its medals and the jackpot are credited.
  void RecordSettlement(int jackpotType, double jackpot, double seriesMedals, double balanceBefore,
                        double balanceAfter);

  // Newest first, at most `count` (and never more than kGamesKept).
  std::vector<GameRecord> Recent(int count = kGamesKept) const;
  Totals ReadTotals() const;

 private:
  std::optional<GameRecord> Read(std::int64_t id) const;
  void Write(const GameRecord& record);
  void WriteTotals(const Totals& totals);
  // The newest game while its series runs.
  std::optional<GameRecord> OpenGame() const;
  void Report(const std::string& key, const std::string& why) const;

  platform::SettingsStore& store_;
  Clock clock_;
  mutable std::set<std::string> reported_;
};

std::string RecordKey(std::int64_t id);

}  // namespace tomira::history
