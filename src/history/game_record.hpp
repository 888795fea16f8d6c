// One game of the history: a paid spin together with the free-spin series it
// started, if any. Amounts are whole cents so that sums over many games stay
// exact; the game itself keeps medals as doubles and saves them with two
// decimals, so nothing is lost in the conversion.
//
// A record is saved as a small JSON text. Reading one back is bounded: the
// text must be short and shallow, every member of its type and inside the
// range the game can reach; anything else reads as no record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tomira::history {

inline constexpr int kReels = 5;
inline constexpr int kCellsPerReel = 22;
inline constexpr int kBetSteps = 15;
inline constexpr int kLines = 30;
// Longer lists are cut when saved; their counts stay exact.
inline constexpr std::size_t kMaxFreeSpinsKept = 100;
inline constexpr std::size_t kMaxShotsKept = 50;
inline constexpr std::size_t kMaxRecordText = 16384;
// The saved balance's ceiling, 999,999,999,999.99 medals.
inline constexpr std::int64_t kMaxCents = 99999999999999;

using Stops = std::array<int, kReels>;

struct LineWin {
  int line = 0;     // 0..29
  int symbol = -1;  // the line's symbol kind
  int count = 0;    // symbols in the chain
  double pay = 0.0; // in line bets
  friend bool operator==(const LineWin&, const LineWin&) = default;
};

struct FreeSpin {
  Stops stops{};
  double pay = 0.0;  // in line bets, bonus pays included
  friend bool operator==(const FreeSpin&, const FreeSpin&) = default;
};

struct GameRecord {
  std::int64_t id = 0;    // 1 for the first game ever recorded
  std::int64_t time = 0;  // seconds since 1970-01-01 UTC
  int betIndex = 0;
  std::int64_t lineBetCents = 0;
  std::int64_t betCents = 0;  // the spin's price
  Stops stops{};
  double pay = 0.0;            // the paid spin's pay in line bets
  std::int64_t winCents = 0;   // the paid spin's win
  std::vector<LineWin> lines;  // its paying lines
  int freeSpinCount = 0;       // free spins played
  std::vector<FreeSpin> freeSpins;
  int shotCount = 0;
  std::vector<int> shotPrizes;     // the roulette prize of each shot
  std::int64_t seriesCents = 0;    // the series' medals, credited at its end
  int jackpotType = 0;             // 0 none, 1 mini, 2 big, 3 giga
  std::int64_t jackpotCents = 0;
  std::int64_t balanceBeforeCents = 0;
  std::int64_t balanceAfterCents = 0;
  bool open = false;  // a series still running: its medals are not yet in

  std::int64_t WonCents() const { return winCents + seriesCents + jackpotCents; }
  bool HasSeries() const { return freeSpinCount > 0 || open || seriesCents > 0 || jackpotType > 0; }
  friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

std::int64_t ToCents(double medals);
double FromCents(std::int64_t cents);
// "1234.56", "-0.30"
std::string CentsText(std::int64_t cents);

std::string Encode(const GameRecord& record);
// Nothing when the text is not a record; `why` says what was wrong.
std::optional<GameRecord> Decode(std::string_view text, std::string& why);

}  // namespace tomira::history
