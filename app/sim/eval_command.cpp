/*
 * Evaluates one spin whose lottery draws are dictated by the command line and prints the outcome
 * as JSON. The parsed options first script the pay lottery; its resulting state then feeds the
 * presentation lottery, which draws from a seed except for an optional forced staging. Each
 * lottery gets a fresh in-memory store, so nothing carries over between the two except the pay
 * state and the options. Output is written only after both stages succeed.
 */
#include "eval_command.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "args.hpp"
#include "outcome/scripted_draws.hpp"
#include "pay_state_json.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "product_state_json.hpp"

namespace tomira::sim {
namespace {

using VRN006_LotData::TableData::LOT_TABLE_LIST;

constexpr std::string_view kUsage =
    "usage: tomira-sim eval --stops a,b,c,d,e [options]\n"
    "  --stops a,b,c,d,e          the first stop draw, cells 0..21 (required)\n"
    "  --restart-stops a,b,c,d,e  the second stop draw (default: the first)\n"
    "  --revive a,b               forced outcomes of the two revival draws, 0 or 1\n"
    "  --restart a,b,c,d,e        forced outcomes of the five restart draws, 0 or 1\n"
    "  --free-spins-left N        free spins left before the spin, 0..100; above 0 makes it a free spin\n"
    "  --bonus-pay-sum X          the saved roulette prize sum, in line bets, 0..999999999999.99\n"
    "  --bet-index N              bet index 0..14\n"
    "  --seed S                   fixes the presentation lottery's draws (default: random)\n"
    "  --staging NAME             forces the second-half staging draw, e.g. KOUSOKUAORI_ENSHUTU\n";

// Steps from the first table of a group to the one for reel `offset`, so the enumerators of a
// group must be consecutive: offset 2 from L_D_10_1 is the third reel's stop table.
LOT_TABLE_LIST Table(LOT_TABLE_LIST first, int offset) {
  return static_cast<LOT_TABLE_LIST>(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(offset));
}

// The array size sets how many integers the flag needs, so `--revive` wants 2 and `--stops` wants
// 5. `out` is untouched on failure.
template <std::size_t N>
bool ReadList(std::string_view flag, std::string_view value, int lo, int hi, std::array<int, N>& out,
              std::string& error) {
  const auto list = ParseIntList(value, N, lo, hi);
  if (!list) {
    error = std::string(flag) + " needs " + std::to_string(N) + " comma-separated integers from " +
            std::to_string(lo) + " to " + std::to_string(hi) + ", got '" + std::string(value) + "'";
    return false;
  }
  std::copy(list->begin(), list->end(), out.begin());
  return true;
}

}  // namespace

// A flag given twice is parsed twice and the last value wins. `--help` has no branch here because
// ReadCommandOptions answers it before calling this parser.
std::optional<EvalOptions> ParseEvalOptions(const std::vector<std::string_view>& args, std::string& error) {
  EvalOptions o;
  bool haveStops = false, haveRestartStops = false;
  FlagReader reader(args);
  std::string_view flag, value;
  while (reader.Next(flag, value, error)) {
    // Next reports a malformed pair by returning true with `error` set, so this test has to come
    // before `value` is read.
    if (!error.empty()) return std::nullopt;
    if (flag == "--stops") {
      if (!ReadList(flag, value, 0, 21, o.stops, error)) return std::nullopt;
      haveStops = true;
    } else if (flag == "--restart-stops") {
      if (!ReadList(flag, value, 0, 21, o.restartStops, error)) return std::nullopt;
      haveRestartStops = true;
    } else if (flag == "--revive") {
      if (!ReadList(flag, value, 0, 1, o.revive, error)) return std::nullopt;
    } else if (flag == "--restart") {
      if (!ReadList(flag, value, 0, 1, o.restart, error)) return std::nullopt;
    } else if (flag == "--free-spins-left") {
      // As many as a saved series can have left.
      if (!ReadIntFlag(flag, value, 0, SaveManager::MAX_FREE_SPINS_LEFT, o.freeSpinsLeft, error)) return std::nullopt;
    } else if (flag == "--bonus-pay-sum") {
      // As much as the save store can hold, so every pay stays finite.
      if (!ReadNumberFlag(flag, value, 0.0, SaveManager::doubleMax, o.bonusPaySum, error)) return std::nullopt;
    } else if (flag == "--bet-index") {
      if (!ReadIntFlag(flag, value, 0, 14, o.betIndex, error)) return std::nullopt;
    } else if (flag == "--seed") {
      if (!ReadIntFlag(flag, value, 0, std::numeric_limits<long long>::max(), o.seed, error)) return std::nullopt;
    } else if (flag == "--staging") {
      o.staging = StagingByName(value);
      if (!o.staging) {
        error = "--staging needs a second-half staging name (";
        // Lists each accepted name in the message, using the same 0 to MAX - 1 range that
        // StagingByName searches.
        for (int k = 0; k < static_cast<int>(ZENKOUHAN_KOUHAN_ENSHUTU_KIND::MAX); ++k) {
          error += std::string(k == 0 ? "" : ", ") + ToString(static_cast<ZENKOUHAN_KOUHAN_ENSHUTU_KIND>(k));
        }
        error += "), got '" + std::string(value) + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + std::string(flag);
      return std::nullopt;
    }
  }
  if (!error.empty()) return std::nullopt;
  if (!haveStops) {
    error = "--stops is required";
    return std::nullopt;
  }
  // Copied after the loop, so the default follows the final `--stops` value wherever the flags
  // stand on the command line.
  if (!haveRestartStops) o.restartStops = o.stops;
  return o;
}

LotteryPay::LotteryPayState EvaluateSpin(const EvalOptions& o) {
  platform::MemorySettingsStore store;
  SaveManager save(store);
  // The bet index and prize sum go into the store before the lottery is built on it.
  save.SavePlayBetNum(o.betIndex);
  save.SaveFreeSpinBonusPay(o.bonusPaySum);

  // The draws of one spin, in the order the pay lottery makes them.
  const bool freeSpin = o.freeSpinsLeft > 0;
  // A free spin draws its stops from another group of tables, and both stop draws below must name
  // the same group.
  const LOT_TABLE_LIST stopTable = freeSpin ? LOT_TABLE_LIST::L_D_11_1 : LOT_TABLE_LIST::L_D_10_1;
  ScriptedDraws draws;
  // Each reel's stop is followed at once by its restart outcome: stop 0, restart 0, stop 1,
  // restart 1 and so on. The five second stops and the two revival outcomes come after them, 17
  // entries in all.
  for (int i = 0; i < 5; ++i) {
    draws.Push(Table(stopTable, i), static_cast<std::uint32_t>(o.stops[i]));
    draws.Push(Table(LOT_TABLE_LIST::L_D_15_1, i), static_cast<std::uint32_t>(o.restart[i]));
  }
  for (int i = 0; i < 5; ++i) draws.Push(Table(stopTable, i), static_cast<std::uint32_t>(o.restartStops[i]));
  draws.Push(LOT_TABLE_LIST::L_D_16_1, static_cast<std::uint32_t>(o.revive[0]));
  draws.Push(LOT_TABLE_LIST::L_D_16_2, static_cast<std::uint32_t>(o.revive[1]));

  LotteryPay pay(save, LotteryPay::Lot(draws.Source()));
  // The spin kind and the count must agree: 0 left gives NORMAL, and 3 left gives FREE_SPIN with a
  // count of 3.
  pay.SetFirstLoadFeespinCount(freeSpin ? SPIN_STATE::FREE_SPIN : SPIN_STATE::NORMAL, o.freeSpinsLeft, 0.0);
  pay.ActRollStartLot();
  return pay.GetPayState();
}

// Matches the full name exactly, including case, by comparing it with the text of each kind below
// MAX.
std::optional<ZENKOUHAN_KOUHAN_ENSHUTU_KIND> StagingByName(std::string_view name) {
  for (int k = 0; k < static_cast<int>(ZENKOUHAN_KOUHAN_ENSHUTU_KIND::MAX); ++k) {
    const auto kind = static_cast<ZENKOUHAN_KOUHAN_ENSHUTU_KIND>(k);
    if (name == ToString(kind)) return kind;
  }
  return std::nullopt;
}

// Takes the spin kind from `pay`, not from the options, so the staging table matches the spin that
// was actually evaluated.
std::optional<LotteryProduct::LotteryProductState> StageSpin(const EvalOptions& o,
                                                             const LotteryPay::LotteryPayState& pay,
                                                             std::string& error) {
  platform::MemorySettingsStore store;
  SaveManager save(store);
  save.SavePlayBetNum(o.betIndex);

  // The argument of value_or is evaluated even when a seed was given, so OsSeed runs either way;
  // its result is used only without `--seed`.
  const std::uint64_t seed = o.seed.value_or(OsSeed());
  const bool freeSpin = pay.spinState == SPIN_STATE::FREE_SPIN;
  const LOT_TABLE_LIST stagingTable = freeSpin ? LOT_TABLE_LIST::L_D_50_1_2 : LOT_TABLE_LIST::L_D_50_1;
  ScriptedDraws draws;
  draws.FallBackToSeed(seed);
  if (o.staging) {
    // On a normal spin these two patterns are already decided by the pay lottery, so a requested
    // staging is refused rather than scripted. A free spin skips this test.
    const bool forcedByPay = !freeSpin && (pay._productPattern == ZENKOUHAN_KOUHAN_ENSHUTU_KIND::FUKKATSUAORI_ENSHUTU ||
                                           pay._productPattern == ZENKOUHAN_KOUHAN_ENSHUTU_KIND::SAISHIDOU_ENSHUTU);
    if (forcedByPay) {
      error = std::string("--staging does not apply: the pay lottery forced ") + ToString(pay._productPattern) +
              " on this spin";
      return std::nullopt;
    }
    // The enumerator's number is pushed as the draw result, so the kinds must be numbered like the
    // outcomes of the staging table.
    draws.Push(stagingTable, static_cast<std::uint32_t>(*o.staging));
  }

  LotteryProduct product(save, LotteryProduct::Lot(draws.Source()));
  product.SetPayResult(pay);
  product.ActRollStartLot();
  const LotteryProduct::LotteryProductState state = product.GetPayState();
  // Whether the row can yield the forced staging is known only after the lottery has run, so the
  // result is compared with the request. The message names the row and stop kind, which tells the
  // user which stops to change.
  if (o.staging && state._productPattern != *o.staging) {
    error = std::string("--staging ") + ToString(*o.staging) + " cannot be drawn at row " +
            std::to_string(state.KouhanStopPattern) + " of " + VRN006_LotData::TableData::ToString(stagingTable) +
            " (stop kind " +
            (freeSpin ? ToString(state._freespinKouhanStopPattern) : ToString(state._normalKouhanStopPattern)) + ")";
    return std::nullopt;
  }
  return state;
}

int RunEval(Args args, std::ostream& out, std::ostream& err) {
  const std::vector<std::string_view> list(args.begin(), args.end());
  auto read = ReadCommandOptions("eval", kUsage, list, ParseEvalOptions, out, err);
  // The variant holds an int when help was printed (0) or the options were bad (2); the work is
  // then over.
  if (const int* status = std::get_if<int>(&read)) return *status;
  const EvalOptions& options = std::get<EvalOptions>(read);
  const LotteryPay::LotteryPayState pay = EvaluateSpin(options);
  std::string error;
  const auto staged = StageSpin(options, pay, error);
  // A staging that cannot apply counts as a usage error, and `out` stays empty because no JSON has
  // been written yet.
  if (!staged) {
    err << "tomira-sim eval: " << error << "\n";
    return kExitUsage;
  }
  nlohmann::ordered_json j = ToJson(pay);
  j["productState"] = ToJson(*staged);
  out << j.dump(2) << "\n";
  return kExitOk;
}

}  // namespace tomira::sim
