/*
 * Turns a game record into JSON text and back, and converts between medals and cents. Encoding
 * cuts the free-spin and shot lists to their caps. Decoding checks length and nesting before it
 * parses, then pulls the members through one Reader with a shared failure flag: after the first
 * bad member the later reads return defaults, and a single check at the end drops the whole
 * record. Member names and limits have to agree on both sides, or saved records stop reading back.
 */
#include "history/game_record.hpp"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace tomira::history {
namespace {

using nlohmann::json;

// A full record needs exactly four levels: the record, its free_spins list, one spin, and that
// spin's stops.
constexpr int kMaxDepth = 4;
constexpr double kMaxPay = 1e12;

// Bracket depth, counted without regard to strings: a record holds no
// strings, so this only ever overestimates a foreign text.
bool Shallow(std::string_view text) {
  int depth = 0;
  for (const char c : text) {
    if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Reads members one by one; the first one that is missing or out of range
// is remembered and the rest are skipped.
class Reader {
 public:
  // The reason is written straight into the caller's string, which must outlive the reader.
  explicit Reader(std::string& why) : why_(why) {}
  bool Ok() const { return ok_; }

  std::int64_t Int(const json& object, const char* key, std::int64_t lo, std::int64_t hi) {
    if (!ok_) return lo;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return Fail(key, "is not a whole number"), lo;
    // Must come before the signed read: 18446744073709551615 would become -1 there, which "symbol"
    // accepts as its lowest value.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
      return Fail(key, "is out of range"), lo;
    }
    const std::int64_t v = it->get<std::int64_t>();
    if (v < lo || v > hi) return Fail(key, "is out of range"), lo;
    return v;
  }
  // The narrowing loses nothing as long as both limits fit an int.
  int SmallInt(const json& object, const char* key, int lo, int hi) { return static_cast<int>(Int(object, key, lo, hi)); }
  double Pay(const json& object, const char* key) {
    if (!ok_) return 0.0;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return Fail(key, "is not a number"), 0.0;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0.0 || v > kMaxPay) return Fail(key, "is out of range"), 0.0;
    return v;
  }
  bool Bool(const json& object, const char* key) {
    if (!ok_) return false;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_boolean()) return Fail(key, "is not true or false"), false;
    return it->get<bool>();
  }
  // The result points into the parsed document and is valid while that lives. Null means a
  // failure, here or earlier, and the callers then skip their loop.
  const json* Array(const json& object, const char* key, std::size_t maxSize) {
    if (!ok_) return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return Fail(key, "is not a list"), nullptr;
    if (it->size() > maxSize) return Fail(key, "is too long"), nullptr;
    return &*it;
  }
  // Takes the value itself instead of looking it up, because it serves both the record's stops and
  // those of each free spin; the key is used just for the message.
  Stops ReadStops(const json& value, const char* key) {
    Stops stops{};
    if (!ok_) return stops;
    if (!value.is_array() || value.size() != kReels) return Fail(key, "is not five stops"), stops;
    for (std::size_t r = 0; r < kReels; ++r) {
      if (!value[r].is_number_integer()) return Fail(key, "is not five stops"), stops;
      const std::int64_t v = value[r].get<std::int64_t>();
      // With 22 cells the last valid stop is 21. A number too large for the signed read turns
      // negative and is refused as well.
      if (v < 0 || v >= kCellsPerReel) return Fail(key, "has a stop off the strip"), stops;
      stops[r] = static_cast<int>(v);
    }
    return stops;
  }
  void Fail(const char* key, const char* what) {
    // Keeps the first reason; later failures must not replace it.
    if (!ok_) return;
    ok_ = false;
    why_ = std::string("\"") + key + "\" " + what;
  }

 private:
  std::string& why_;
  bool ok_ = true;
};

json StopsJson(const Stops& stops) { return json(std::vector<int>(stops.begin(), stops.end())); }

}  // namespace

// Rounds instead of cutting: 0.29 * 100 comes out slightly below 29 as a double, and a plain cast
// would give 28.
std::int64_t ToCents(double medals) { return std::llround(medals * 100.0); }
double FromCents(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

std::string CentsText(std::int64_t cents) {
  // The sign is handled apart because -30 / 100 is 0 and would lose it. So -30 becomes "-0.30",
  // and 5 is padded to "0.05".
  const std::int64_t a = std::llabs(cents);
  std::string frac = std::to_string(a % 100);
  if (frac.size() < 2) frac.insert(0, "0");
  return (cents < 0 ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

std::string Encode(const GameRecord& r) {
  json lines = json::array();
  // The lines are not cut here, yet Decode refuses more than kLines of them; RecordPaidSpin trims
  // the list beforehand.
  for (const LineWin& l : r.lines) lines.push_back({{"line", l.line}, {"symbol", l.symbol}, {"count", l.count}, {"pay", l.pay}});
  json freeSpins = json::array();
  // Decode refuses a list above this cap, so the cut keeps a long series readable. The count
  // member is written uncut.
  for (std::size_t i = 0; i < r.freeSpins.size() && i < kMaxFreeSpinsKept; ++i) {
    freeSpins.push_back({{"stops", StopsJson(r.freeSpins[i].stops)}, {"pay", r.freeSpins[i].pay}});
  }
  json shots = json::array();
  for (std::size_t i = 0; i < r.shotPrizes.size() && i < kMaxShotsKept; ++i) shots.push_back(r.shotPrizes[i]);
  const json j = {{"id", r.id},
                  {"time", r.time},
                  {"bet_index", r.betIndex},
                  {"line_bet", r.lineBetCents},
                  {"bet", r.betCents},
                  {"stops", StopsJson(r.stops)},
                  {"pay", r.pay},
                  {"win", r.winCents},
                  {"lines", lines},
                  {"free_spin_count", r.freeSpinCount},
                  {"free_spins", freeSpins},
                  {"shot_count", r.shotCount},
                  {"shots", shots},
                  {"series", r.seriesCents},
                  {"jackpot_type", r.jackpotType},
                  {"jackpot", r.jackpotCents},
                  {"before", r.balanceBeforeCents},
                  {"after", r.balanceAfterCents},
                  {"open", r.open}};
  return j.dump();
}

std::optional<GameRecord> Decode(std::string_view text, std::string& why) {
  // Length and depth are checked first, so the parser's work and recursion stay bounded for any
  // saved text.
  if (text.size() > kMaxRecordText) {
    why = "the text is too long";
    return std::nullopt;
  }
  if (!Shallow(text)) {
    why = "the text nests too deep";
    return std::nullopt;
  }
  const json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "the text is not a record";
    return std::nullopt;
  }
  Reader in(why);
  GameRecord r;
  r.id = in.Int(j, "id", 1, INT64_MAX);
  r.time = in.Int(j, "time", 0, INT64_MAX);
  r.betIndex = in.SmallInt(j, "bet_index", 0, kBetSteps - 1);
  r.lineBetCents = in.Int(j, "line_bet", 0, kMaxCents);
  r.betCents = in.Int(j, "bet", 0, kMaxCents);
  if (const auto it = j.find("stops"); it != j.end()) {
    r.stops = in.ReadStops(*it, "stops");
  } else {
    // Does nothing if an earlier member has failed, so that member's reason stands.
    in.Fail("stops", "is missing");
  }
  r.pay = in.Pay(j, "pay");
  r.winCents = in.Int(j, "win", 0, kMaxCents);
  if (const json* lines = in.Array(j, "lines", kLines)) {
    for (const json& l : *lines) {
      if (!l.is_object()) {
        in.Fail("lines", "holds something that is not a line");
        break;
      }
      LineWin w;
      w.line = in.SmallInt(l, "line", 0, kLines - 1);
      // The lower limit is -1 because that is the symbol a LineWin starts with.
      w.symbol = in.SmallInt(l, "symbol", -1, 64);
      w.count = in.SmallInt(l, "count", 0, kReels);
      w.pay = in.Pay(l, "pay");
      r.lines.push_back(w);
    }
  }
  // Not compared with the list's length, since the count may rightly exceed what the list keeps.
  r.freeSpinCount = in.SmallInt(j, "free_spin_count", 0, 1000000);
  if (const json* spins = in.Array(j, "free_spins", kMaxFreeSpinsKept)) {
    for (const json& s : *spins) {
      // The member is tested first because indexing a constant JSON object with a missing key is
      // undefined in the library.
      if (!s.is_object() || !s.contains("stops")) {
        in.Fail("free_spins", "holds something that is not a spin");
        break;
      }
      FreeSpin f;
      f.stops = in.ReadStops(s["stops"], "free_spins");
      f.pay = in.Pay(s, "pay");
      r.freeSpins.push_back(f);
    }
  }
  r.shotCount = in.SmallInt(j, "shot_count", 0, 1000000);
  if (const json* shots = in.Array(j, "shots", kMaxShotsKept)) {
    for (const json& s : *shots) {
      // The type test must lead: reading a number out of a text or a list would throw.
      if (!s.is_number_integer() || s.get<std::int64_t>() < 0 || s.get<std::int64_t>() > 1000000) {
        in.Fail("shots", "holds something that is not a prize");
        break;
      }
      r.shotPrizes.push_back(s.get<int>());
    }
  }
  r.seriesCents = in.Int(j, "series", 0, kMaxCents);
  r.jackpotType = in.SmallInt(j, "jackpot_type", 0, 3);
  r.jackpotCents = in.Int(j, "jackpot", 0, kMaxCents);
  r.balanceBeforeCents = in.Int(j, "before", 0, kMaxCents);
  r.balanceAfterCents = in.Int(j, "after", 0, kMaxCents);
  r.open = in.Bool(j, "open");
  // Until here the record may hold defaults in place of bad members, so it must not be used before
  // this check. On success the reason string is left as the caller passed it.
  if (!in.Ok()) return std::nullopt;
  return r;
}

}  // namespace tomira::history
