/*
 * Keeps game records and running totals as JSON texts in a settings store, holding no copy of them
 * between calls. A recording call reads the totals, whose game count names the newest record, then
 * changes the record, the totals or both and writes them back. A paid spin makes a new record;
 * free spins, shots and the settlement amend it for as long as it is marked open. Readers treat a
 * text that does not decode as absent and log its key once per object.
 */
#include "history/game_history.hpp"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/log/log.hpp"

namespace tomira::history {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxTotalsText = 1024;
// A quarter of the 64-bit range leaves room to add later amounts to a loaded total without
// overflow.
constexpr std::int64_t kMaxCount = INT64_MAX / 4;

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<std::int64_t> Count(const json& j, const char* key, std::int64_t hi) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  // Compared as unsigned first, because the signed read below would turn 18446744073709551615 into
  // -1.
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) return std::nullopt;
  const std::int64_t v = it->get<std::int64_t>();
  if (v < 0 || v > hi) return std::nullopt;
  return v;
}

}  // namespace

// Game 1 goes to place 0, game 100 to place 99, and game 101 to place 0 again, replacing game 1.
// Ids must start at 1: an id of 0 would give the suffix -1.
std::string RecordKey(std::int64_t id) { return kRecordKeyPrefix + std::to_string((id - 1) % kGamesKept); }

std::string EncodeTotals(const Totals& t) {
  return json{{"games", t.games},       {"free_spins", t.freeSpins}, {"series", t.series},
              {"bet", t.betCents},      {"won", t.wonCents},         {"jackpots", t.jackpots}}
      .dump();
}

std::optional<Totals> DecodeTotals(std::string_view text, std::string& why) {
  // Set up front so that each refusal below can simply return; cleared again on success.
  why = "the text is not a set of totals";
  if (text.size() > kMaxTotalsText) return std::nullopt;
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line tests.
  const json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  Totals t;
  const auto games = Count(j, "games", kMaxCount), freeSpins = Count(j, "free_spins", kMaxCount),
             series = Count(j, "series", kMaxCount), bet = Count(j, "bet", kMaxCount), won = Count(j, "won", kMaxCount);
  if (!games || !freeSpins || !series || !bet || !won) return std::nullopt;
  t.games = *games;
  t.freeSpins = *freeSpins;
  t.series = *series;
  t.betCents = *bet;
  t.wonCents = *won;
  const auto jp = j.find("jackpots");
  if (jp == j.end() || !jp->is_array() || jp->size() != t.jackpots.size()) return std::nullopt;
  for (std::size_t i = 0; i < t.jackpots.size(); ++i) {
    const json& v = (*jp)[i];
    // A number beyond the signed range turns negative in the conversion, so the same test refuses
    // it.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0) return std::nullopt;
    t.jackpots[i] = v.get<std::int64_t>();
  }
  why.clear();
  return t;
}

// The store is held by reference and must outlive this object. An empty clock is replaced by the
// system time.
GameHistory::GameHistory(platform::SettingsStore& store, Clock clock)
    : store_(store), clock_(clock ? std::move(clock) : Clock(SystemSeconds)) {}

void GameHistory::Report(const std::string& key, const std::string& why) const {
  // The insert fails for a key already reported, so that key stays silent even if it later fails
  // for another reason.
  if (!reported_.insert(key).second) return;
  platform::Log("GameHistory: the saved value of " + key + " does not read (" + why + "); it is skipped");
}

Totals GameHistory::ReadTotals() const {
  const std::optional<std::string> text = store_.GetString(kTotalsKey);
  if (!text) return {};
  std::string why;
  std::optional<Totals> t = DecodeTotals(*text, why);
  if (!t) {
    Report(kTotalsKey, why);
    return {};
  }
  return *t;
}

void GameHistory::WriteTotals(const Totals& totals) { store_.SetString(kTotalsKey, EncodeTotals(totals)); }

std::optional<GameRecord> GameHistory::Read(std::int64_t id) const {
  // Zero arrives here from OpenGame when the totals count no games.
  if (id <= 0) return std::nullopt;
  const std::string key = RecordKey(id);
  const std::optional<std::string> text = store_.GetString(key);
  if (!text) return std::nullopt;
  std::string why;
  std::optional<GameRecord> r = Decode(*text, why);
  if (!r) {
    Report(key, why);
    return std::nullopt;
  }
  // An older game left in this place: the newer one was never written.
  if (r->id != id) return std::nullopt;
  return r;
}

void GameHistory::Write(const GameRecord& record) { store_.SetString(RecordKey(record.id), Encode(record)); }

// Looks at the newest record alone, so an older one still marked open is not found.
std::optional<GameRecord> GameHistory::OpenGame() const {
  std::optional<GameRecord> newest = Read(ReadTotals().games);
  if (newest && newest->open) return newest;
  return std::nullopt;
}

void GameHistory::RecordPaidSpin(const PaidSpin& spin) {
  Totals totals = ReadTotals();
  // A series left open (a damaged save ended it) stays as it was.
  if (std::optional<GameRecord> open = OpenGame()) {
    open->open = false;
    Write(*open);
  }
  GameRecord r;
  r.id = totals.games + 1;
  r.time = clock_();
  r.betIndex = spin.betIndex;
  r.lineBetCents = ToCents(spin.lineBet);
  r.betCents = ToCents(spin.bet);
  r.stops = spin.stops;
  r.pay = spin.pay;
  r.winCents = ToCents(spin.win);
  r.lines = spin.lines;
  if (r.lines.size() > static_cast<std::size_t>(kLines)) r.lines.resize(kLines);
  r.balanceBeforeCents = ToCents(spin.balanceBefore);
  r.balanceAfterCents = ToCents(spin.balanceAfter);
  r.open = spin.beginsSeries;
  Write(r);
  // The new count is stored after OpenGame has run, since that lookup finds the previous game
  // through the stored count.
  totals.games = r.id;
  totals.betCents += r.betCents;
  totals.wonCents += r.winCents;
  WriteTotals(totals);
}

void GameHistory::RecordFreeSpin(const Stops& stops, double pay) {
  Totals totals = ReadTotals();
  ++totals.freeSpins;
  // Saved before the search for an open game, so a free spin outside a recorded series still
  // counts in the totals.
  WriteTotals(totals);
  std::optional<GameRecord> open = OpenGame();
  if (!open) return;
  ++open->freeSpinCount;
  // The count goes on past the cap: after 101 spins it says 101 while the list holds 100.
  if (open->freeSpins.size() < kMaxFreeSpinsKept) open->freeSpins.push_back(FreeSpin{stops, pay});
  Write(*open);
}

void GameHistory::RecordShot(int prize) {
  std::optional<GameRecord> open = OpenGame();
  if (!open) return;
  ++open->shotCount;
  if (open->shotPrizes.size() < kMaxShotsKept) open->shotPrizes.push_back(prize);
  Write(*open);
}

void GameHistory::RecordSettlement(int jackpotType, double jackpot, double seriesMedals, double balanceBefore,
                                   double balanceAfter) {
  Totals totals = ReadTotals();
  std::optional<GameRecord> game = OpenGame();
  if (!game) {
    // A series whose start was not recorded still has its medals accounted
    // for, as a game of its own with no price.
    game.emplace();
    game->id = totals.games + 1;
    game->time = clock_();
    game->balanceBeforeCents = ToCents(balanceBefore);
    totals.games = game->id;
  }
  game->open = false;
  // The type also indexes the four jackpot totals below, so a value such as 7 or -1 is filed under
  // 0.
  game->jackpotType = jackpotType >= 0 && jackpotType <= 3 ? jackpotType : 0;
  game->jackpotCents = ToCents(jackpot);
  game->seriesCents = ToCents(seriesMedals);
  game->balanceAfterCents = ToCents(balanceAfter);
  Write(*game);
  ++totals.series;
  // The paid spin's own win was added when the spin was recorded and is left out here. A win of 1,
  // series medals of 2 and a jackpot of 250 add 100, then 200 + 25000 cents.
  totals.wonCents += game->jackpotCents + game->seriesCents;
  ++totals.jackpots[static_cast<std::size_t>(game->jackpotType)];
  WriteTotals(totals);
}

std::vector<GameRecord> GameHistory::Recent(int count) const {
  std::vector<GameRecord> out;
  const std::int64_t newest = ReadTotals().games;
  const int wanted = std::min(count, kGamesKept);
  // With 105 games the ids run from 105 down to 6. A record that does not read still uses up its
  // id, so fewer than wanted may come back; a count of zero or less gives an empty list.
  for (std::int64_t id = newest; id > 0 && id > newest - kGamesKept && static_cast<int>(out.size()) < wanted; --id) {
    if (std::optional<GameRecord> r = Read(id)) out.push_back(std::move(*r));
  }
  return out;
}

}  // namespace tomira::history
