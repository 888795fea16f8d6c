// The presentation lottery's record as JSON, field by field in record
// order, with enumerations by name.
#pragma once

#include <nlohmann/json.hpp>

#include "outcome/lottery_product.hpp"

namespace tomira::sim {

nlohmann::ordered_json ToJson(const LotteryProduct::LotteryProductState& state);

}  // namespace tomira::sim
