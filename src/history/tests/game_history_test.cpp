// The game history: records read back as written, foreign saved values are
// refused, the last hundred games are kept, and the lottery manager's money
// flow leaves a record whose balances account for every medal.
#include <gtest/gtest.h>

#include <cmath>

#include "history/game_history.hpp"
#include "outcome/lottery_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace tomira::history {
namespace {

GameRecord FullRecord() {
  GameRecord r;
  r.id = 42;
  r.time = 1800000000;
  r.betIndex = 4;
  r.lineBetCents = 7;
  r.betCents = 210;
  r.stops = {1, 2, 3, 4, 21};
  r.pay = 12.5;
  r.winCents = 88;
  r.lines = {LineWin{3, 5, 3, 10.0}, LineWin{29, 10, 4, 2.5}};
  r.freeSpinCount = 2;
  r.freeSpins = {FreeSpin{{0, 0, 0, 0, 0}, 0.0}, FreeSpin{{19, 19, 19, 1, 2}, 300.0}};
  r.shotCount = 1;
  r.shotPrizes = {150};
  r.seriesCents = 2100;
  r.jackpotType = 1;
  r.jackpotCents = 17600;
  r.balanceBeforeCents = 100000;
  // Comes to 119578: the price is taken off, then win, series medals and jackpot are added, as in
  // a real game.
  r.balanceAfterCents = 100000 - 210 + 88 + 2100 + 17600;
  return r;
}

TEST(GameRecord, ReadsBackAsWrittenAndRefusesForeignText) {
  std::string why;
  const GameRecord r = FullRecord();
  EXPECT_EQ(Decode(Encode(r), why), r);

  std::string text = Encode(r);
  // Edits a copy of the valid text, so each case differs from a good record in one place. The
  // pattern must match the compact output exactly; if it is not found, replace throws and the test
  // fails.
  const auto replaced = [&text](std::string_view from, std::string_view to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // Several cases sit just past a limit: one character too many, stop 22 of cells 0 to 21, bet
  // step 15 of 0 to 14, jackpot type 4 of 0 to 3.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"not json", "{\"id\": 1"},
      {"not an object", "[1, 2, 3]"},
      {"too long", std::string(kMaxRecordText + 1, ' ')},
      {"nests too deep", std::string(20, '[') + std::string(20, ']')},
      {"stop off the strip", replaced("\"stops\":[1,2,3,4,21]", "\"stops\":[1,2,3,4,22]")},
      {"four stops", replaced("\"stops\":[1,2,3,4,21]", "\"stops\":[1,2,3,4]")},
      {"negative balance", replaced("\"before\":100000", "\"before\":-5")},
      {"above the ceiling", replaced("\"before\":100000", "\"before\":10000000000000000")},
      {"huge unsigned id", replaced("\"id\":42", "\"id\":18446744073709551615")},
      {"bet step 15", replaced("\"bet_index\":4", "\"bet_index\":15")},
      {"a pay as text", replaced("\"pay\":12.5", "\"pay\":\"12.5\"")},
      {"jackpot type 4", replaced("\"jackpot_type\":1", "\"jackpot_type\":4")},
      {"missing member", replaced(",\"open\":false", "")},
  };
  for (const auto& [name, t] : bad) {
    EXPECT_FALSE(Decode(t, why).has_value()) << name;
    EXPECT_FALSE(why.empty()) << name;
  }
}

TEST(GameRecord, CentsTextHasTwoDecimals) {
  EXPECT_EQ(CentsText(0), "0.00");
  EXPECT_EQ(CentsText(5), "0.05");
  EXPECT_EQ(CentsText(123456), "1234.56");
  EXPECT_EQ(CentsText(-30), "-0.30");
  // The product is computed in doubles, so the rounding in ToCents has to land on the whole cent.
  EXPECT_EQ(ToCents(0.07 * 30), 210);
}

// Builds a spin whose balances agree with its bet and win. Stops, pay and lines keep their
// defaults, as the tests using it do not look at them.
PaidSpin Spin(double before, double bet, double win, bool series = false) {
  PaidSpin s;
  s.lineBet = bet / 30.0;
  s.bet = bet;
  s.win = win;
  s.balanceBefore = before;
  s.balanceAfter = before - bet + win;
  s.beginsSeries = series;
  return s;
}

TEST(GameHistory, KeepsTheLastHundredGamesAndTotalsOverAll) {
  platform::MemorySettingsStore store;
  // A fixed clock makes the recorded time predictable.
  GameHistory history(store, [] { return std::int64_t{7}; });
  double balance = 1000.0;
  // Five games more than are kept, so games 101 to 105 replace games 1 to 5.
  for (int i = 0; i < 105; ++i) {
    const double win = i % 3 == 0 ? 1.5 : 0.0;
    history.RecordPaidSpin(Spin(balance, 0.3, win));
    balance += win - 0.3;
  }
  const std::vector<GameRecord> recent = history.Recent();
  ASSERT_EQ(recent.size(), 100u);
  EXPECT_EQ(recent.front().id, 105);
  EXPECT_EQ(recent.back().id, 6);
  EXPECT_EQ(recent.front().time, 7);
  for (std::size_t i = 0; i + 1 < recent.size(); ++i) {
    // Balances are compared in whole cents, which hides the tiny drift of adding doubles 105
    // times.
    EXPECT_EQ(recent[i].balanceBeforeCents, recent[i + 1].balanceAfterCents) << "games follow each other";
  }
  const Totals t = history.ReadTotals();
  EXPECT_EQ(t.games, 105);
  EXPECT_EQ(t.betCents, 105 * 30);
  // The win falls on every third game from the first: i = 0, 3, up to 102, which makes 35 wins of
  // 150 cents.
  EXPECT_EQ(t.wonCents, 35 * 150);
  EXPECT_EQ(history.Recent(3).size(), 3u);
}

TEST(GameHistory, ASeriesStaysOpenUntilSettledAndIsOneGame) {
  platform::MemorySettingsStore store;
  GameHistory history(store);
  // The balance goes from 100 to 98 here: 3 medals paid, 1 won. The settlement below adds 2 + 250
  // and ends at 350.
  history.RecordPaidSpin(Spin(100.0, 3.0, 1.0, true));
  ASSERT_TRUE(history.Recent(1).front().open);
  history.RecordShot(150);
  history.RecordFreeSpin({1, 2, 3, 4, 5}, 20.0);
  history.RecordFreeSpin({5, 4, 3, 2, 1}, 0.0);
  history.RecordSettlement(1, 250.0, 2.0, 98.0, 350.0);
  history.RecordFreeSpin({0, 0, 0, 0, 0}, 1.0);  // no open game: counted, recorded nowhere
  const GameRecord g = history.Recent(1).front();
  EXPECT_FALSE(g.open);
  EXPECT_EQ(g.freeSpinCount, 2);
  EXPECT_EQ(g.freeSpins.size(), 2u);
  EXPECT_EQ(g.shotPrizes, std::vector<int>{150});
  EXPECT_EQ(g.jackpotCents, 25000);
  // Both sides are 25000 cents: 35000 - 10000 on the left, 100 + 200 + 25000 - 300 on the right.
  EXPECT_EQ(g.balanceAfterCents - g.balanceBeforeCents, g.WonCents() - g.betCents);
  const Totals t = history.ReadTotals();
  EXPECT_EQ(t.games, 1);
  EXPECT_EQ(t.series, 1);
  // Three in the totals against two in the record, because the last spin came after the
  // settlement.
  EXPECT_EQ(t.freeSpins, 3);
  EXPECT_EQ(t.jackpots[1], 1);
  EXPECT_EQ(t.wonCents, 100 + 200 + 25000);
}

TEST(GameHistory, AForeignSavedValueIsSkippedLoggedOnceAndLaterOverwritten) {
  platform::MemorySettingsStore store;
  GameHistory history(store);
  history.RecordPaidSpin(Spin(100.0, 3.0, 0.0));
  history.RecordPaidSpin(Spin(97.0, 3.0, 0.0));
  // Game 1 lives under "game_history_0", so this spoils the older of the two games and leaves the
  // newest readable.
  store.SetString(RecordKey(1), "{\"id\": \"x\"");
  platform::ScopedLogCapture log;
  EXPECT_EQ(history.Recent().size(), 1u);
  // Read a second time on purpose: the bad value is met again and must not be logged again.
  EXPECT_EQ(history.Recent().size(), 1u);
  // First and last match being the same place means at most one line. Both searches would also
  // agree on finding nothing, which is why the next check is needed.
  EXPECT_EQ(log.Text().find("game_history_0"), log.Text().rfind("game_history_0")) << "one line per key";
  EXPECT_TRUE(log.Contains("game_history_0"));

  // A negative count is refused, so the totals fall back to zeros and the next game gets id 1
  // again.
  store.SetString(kTotalsKey, "{\"games\": -1}");
  EXPECT_EQ(history.ReadTotals(), Totals{});
  // A settlement with no game to close still accounts for its medals.
  history.RecordSettlement(0, 0.0, 5.0, 94.0, 99.0);
  // The settlement made a game of its own with id 1, written over the spoiled text; its 5 medals
  // are the whole win and it has no price.
  EXPECT_EQ(history.Recent(1).front().WonCents(), 500);
  EXPECT_EQ(history.Recent(1).front().betCents, 0);
}

// The manager needs a panel to be built; this one ignores the updates, as the test reads its
// results from the save and the history.
class NoPanel final : public MoneyPanel {
 public:
  void PayTextUpdate(double) override {}
  void HaveMoneyTextUpdate(double) override {}
  void BetTextUpdate(double) override {}
  void TotalBetTextUpdate(double) override {}
};

// The lottery manager writes the game as it moves the money: a paid spin
// that starts a series, its shots and spins, and the jackpot.
TEST(GameHistory, TheLotteryManagerRecordsEveryMedalOfAGameWithItsSeries) {
  platform::MemorySettingsStore store;
  SaveManager save(store);
  NoPanel panel;
  GameHistory history(store);
  LotteryManager manager(save, panel, LotteryManager::Lot(11), LotteryManager::Lot(12));
  manager.SetHistory(&history);
  save.SavePlayBetNum(11);
  save.SaveHaveMedalNum(1000.0);
  // Forces the stops of the first spin, which must start a series for the rest of the test to mean
  // anything; the second assertion below makes sure of that.
  manager.usedebug = true;
  manager.dstoppos = {19, 19, 19, 19, 19};
  ASSERT_TRUE(manager.RollStartLot());
  ASSERT_TRUE(manager.payStateBuff.beginFreeSpin);
  manager.SpinedLotInfoUpdate();
  manager.usedebug = false;
  GameRecord g = history.Recent(1).front();
  EXPECT_TRUE(g.open);
  EXPECT_EQ(g.betCents, 3000);
  EXPECT_EQ(g.stops, (Stops{19, 19, 19, 19, 19}));
  EXPECT_EQ(g.balanceBeforeCents, 100000);
  // The balance in the record must match the one in the save while the series is still open.
  EXPECT_EQ(g.balanceAfterCents, ToCents(save.LoadHaveMedalNum()));

  const int shots = save.LoadShatekiGameDefNum();
  // Without a shot the loop below would pass without testing anything.
  ASSERT_GT(shots, 0);
  for (int shot = 0; shot < shots; ++shot) ASSERT_GE(manager.LotBonusPay(shot), 0);
  int spins = 0;
  // The limit of 200 ends the loop even if the number of free spins left never reaches zero.
  while (save.LoadFreeSpinGameNum() > 0 && spins < 200) {
    ASSERT_TRUE(manager.RollStartLot());
    manager.SpinedLotInfoUpdate();
    ++spins;
  }
  // Settles the series, after which the record is expected to be closed.
  ASSERT_TRUE(manager.LotJackPot());
  g = history.Recent(1).front();
  EXPECT_FALSE(g.open);
  EXPECT_EQ(g.freeSpinCount, spins);
  EXPECT_EQ(g.shotCount, shots);
  // Still the balance from before the paid spin, so the difference checked below spans the whole
  // game and not just its settlement.
  EXPECT_EQ(g.balanceBeforeCents, 100000);
  EXPECT_EQ(g.balanceAfterCents, ToCents(save.LoadHaveMedalNum()));
  EXPECT_EQ(g.balanceAfterCents - g.balanceBeforeCents, g.WonCents() - g.betCents) << "every medal accounted for";
  // Free spins go through RollStartLot too, but must not be recorded as games of their own.
  EXPECT_EQ(history.ReadTotals().games, 1);
}

}  // namespace
}  // namespace tomira::history
