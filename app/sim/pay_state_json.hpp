// The pay lottery's record as JSON, field by field in record order, with
// enumerations by name.
#pragma once

#include <nlohmann/json.hpp>

#include "outcome/lottery_pay.hpp"

namespace tomira::sim {

nlohmann::ordered_json ToJson(const LotteryPay::PayDats& line);
nlohmann::ordered_json ToJson(const LotteryPay::LotteryPayState& state);

}  // namespace tomira::sim
