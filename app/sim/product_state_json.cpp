/*
 * Converts the presentation lottery's record into a JSON object, with keys equal to the field
 * names and in the order of the assignments, so moving a line changes the output.
 */
#include "product_state_json.hpp"

namespace tomira::sim {

nlohmann::ordered_json ToJson(const LotteryProduct::LotteryProductState& s) {
  nlohmann::ordered_json j;
  j["CutinPattern"] = ToString(s.CutinPattern);
  j["ShishimaiYokogiriPattern"] = ToString(s.ShishimaiYokogiriPattern);
  j["HanabiPattern"] = ToString(s.HanabiPattern);
  // This field and the next are written as they stand, while all the others go through ToString
  // and appear as names.
  j["KouhanStopPattern"] = s.KouhanStopPattern;
  j["kariStopIdx"] = s.kariStopIdx;
  j["_productPattern"] = ToString(s._productPattern);
  j["_normalKouhanStopPattern"] = ToString(s._normalKouhanStopPattern);
  j["_freespinKouhanStopPattern"] = ToString(s._freespinKouhanStopPattern);
  j["_zenhanProductPattern"] = ToString(s._zenhanProductPattern);
  j["_normalZenhanStopPattern"] = ToString(s._normalZenhanStopPattern);
  j["_freeSpinZenhanStopPattern"] = ToString(s._freeSpinZenhanStopPattern);
  j["_reelStartProductPattern"] = ToString(s._reelStartProductPattern);
  j["_normalReelStartStopPattern"] = ToString(s._normalReelStartStopPattern);
  j["_freeSpinReelStartStopPattern"] = ToString(s._freeSpinReelStartStopPattern);
  j["zenhankouhanReelAct"] = ToString(s.zenhankouhanReelAct);
  j["zenzenhankouhanReelAct"] = ToString(s.zenzenhankouhanReelAct);
  j["zenhanReelAct"] = ToString(s.zenhanReelAct);
  j["kouhanReelAct"] = ToString(s.kouhanReelAct);
  return j;
}

}  // namespace tomira::sim
