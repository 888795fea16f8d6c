// tomira-sim eval: one spin with forced stops and forced lottery outcomes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "commands.hpp"
#include "outcome/lottery_pay.hpp"
#include "outcome/lottery_product.hpp"

namespace tomira::sim {

struct EvalOptions {
  std::array<int, 5> stops{};
  std::array<int, 5> restartStops{};  // the second stop draw; the first by default
  std::array<int, 2> revive{};        // forced outcomes of the two revival draws
  std::array<int, 5> restart{};       // forced outcomes of the five restart draws
  int freeSpinsLeft = 0;              // above 0 makes the spin a free spin
  double bonusPaySum = 0.0;           // the saved roulette prize sum
  int betIndex = 0;
  std::optional<std::uint64_t> seed;                     // the presentation lottery's generator
  std::optional<ZENKOUHAN_KOUHAN_ENSHUTU_KIND> staging;  // forced second-half staging draw
};

// The staging whose name is `name`, if any.
std::optional<ZENKOUHAN_KOUHAN_ENSHUTU_KIND> StagingByName(std::string_view name);

// Parses the flags; on failure `error` says what is wrong.
std::optional<EvalOptions> ParseEvalOptions(const std::vector<std::string_view>& args, std::string& error);

// Runs the pay lottery once under `options` on a fresh in-memory store.
LotteryPay::LotteryPayState EvaluateSpin(const EvalOptions& options);

// Stages `pay` with the presentation lottery under `options`. A forced
// staging that this spin cannot draw (its row gives it no weight, or the pay
// lottery forced a revival or restart) gives nothing and says why in `error`.
std::optional<LotteryProduct::LotteryProductState> StageSpin(const EvalOptions& options,
                                                             const LotteryPay::LotteryPayState& pay,
                                                             std::string& error);

}  // namespace tomira::sim
