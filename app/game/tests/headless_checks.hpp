// Checks shared by the headless game's tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/settings/sqlite_settings_store.hpp"
#include "save/save_manager.hpp"

namespace tomira::game {

inline long long Cents(double medals) { return std::llround(medals * 100.0); }

inline std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a finished run must show: every paid spin played, the balance moved
// by exactly the bets and wins, and a history whose games follow each other
// and each account for their own medals.
inline void ExpectAccounted(const nlohmann::json& summary, int spins, const std::filesystem::path& dataDir) {
  ASSERT_TRUE(summary.is_object());
  EXPECT_EQ(summary["ended"], "done");
  EXPECT_EQ(summary["spins"], spins);
  const long long start = Cents(summary["balance_start"].get<double>());
  const long long end = Cents(summary["balance_end"].get<double>());
  const long long bet = Cents(summary["total_bet"].get<double>());
  const long long won = Cents(summary["total_won"].get<double>());
  EXPECT_EQ(end, start - bet + won);
  const nlohmann::json& history = summary["history"];
  // The store keeps the last hundred games.
  const bool complete = spins <= 100;
  ASSERT_EQ(history.size(), complete ? static_cast<std::size_t>(spins) : 100u);
  EXPECT_EQ(summary["history_complete"], complete);
  long long balance = complete ? start : Cents(history[0]["balance_before"].get<double>()), bets = 0, wins = 0;
  for (const nlohmann::json& g : history) {
    EXPECT_FALSE(g["open"].get<bool>());
    EXPECT_EQ(Cents(g["balance_before"].get<double>()), balance) << "game " << g["game"];
    balance = Cents(g["balance_after"].get<double>());
    bets += Cents(g["bet"].get<double>());
    wins += Cents(g["won"].get<double>());
    EXPECT_EQ(balance - Cents(g["balance_before"].get<double>()),
              Cents(g["won"].get<double>()) - Cents(g["bet"].get<double>()));
  }
  EXPECT_EQ(balance, end);
  if (complete) {
    EXPECT_EQ(bets, bet);
    EXPECT_EQ(wins, won);
  }
  // And the store agrees with what was printed.
  platform::SqliteSettingsStore store(dataDir / "settings.db");
  SaveManager save(store);
  EXPECT_EQ(Cents(save.LoadHaveMedalNum()), end);
  EXPECT_EQ(save.LoadUseMedalCount(), 0.0);
}

}  // namespace tomira::game
