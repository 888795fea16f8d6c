/*
 * Converts the pay lottery's record into a JSON object whose keys are the field names. The
 * overload for the whole state calls the one for a single line on each entry of its two line
 * lists. Keys appear in the order they are assigned, so moving an assignment changes the output.
 */
#include "pay_state_json.hpp"

namespace tomira::sim {

nlohmann::ordered_json ToJson(const LotteryPay::PayDats& line) {
  nlohmann::ordered_json j;
  j["payCount"] = line.payCount;
  j["zgr"] = line.zgr;
  j["zgrList"] = line.zgrList;
  j["zgrCount"] = line.zgrCount;
  j["wildZgrCount"] = line.wildZgrCount;
  j["isCompound"] = line.isCompound;
  j["lineIdx"] = line.lineIdx;
  j["linesAllZgr"] = line.linesAllZgr;
  return j;
}

nlohmann::ordered_json ToJson(const LotteryPay::LotteryPayState& s) {
  nlohmann::ordered_json j;
  j["_productPattern"] = ToString(s._productPattern);
  j["_tableKind"] = ToString(s._tableKind);
  j["spinCallFreeSpins"] = s.spinCallFreeSpins;
  j["totalFreeSpins"] = s.totalFreeSpins;
  j["temporaryReelStopPos"] = s.temporaryReelStopPos;
  j["reelStopPos"] = s.reelStopPos;
  j["restart_reelStopPos"] = s.restart_reelStopPos;
  j["ReelRestart"] = s.ReelRestart;
  j["ReelFukkatsu"] = s.ReelFukkatsu;
  j["spinState"] = ToString(s.spinState);
  j["payCount"] = s.payCount;
  // Starting from an empty array makes an empty list print as [] and not as null. The reference
  // points into `j`, where adding another key may move the stored values, so the array is filled
  // before the next key is assigned.
  auto& lines = j["payDats"] = nlohmann::ordered_json::array();
  for (const auto& line : s.payDats) lines.push_back(ToJson(line));
  auto& list = j["payDatList"] = nlohmann::ordered_json::array();
  for (const auto& line : s.payDatList) list.push_back(ToJson(line));
  j["BonusCount"] = s.BonusCount;
  j["bnsCountInReel"] = s.bnsCountInReel;
  j["IdxAcquisition"] = s.IdxAcquisition;
  j["WildCount"] = s.WildCount;
  j["wildCountInReel"] = s.wildCountInReel;
  j["FreeSpinChanceGame"] = s.FreeSpinChanceGame;
  j["temporaryFreeSpinBonusPay"] = s.temporaryFreeSpinBonusPay;
  j["totalFreeSpinPayCount"] = s.totalFreeSpinPayCount;
  j["PaySelectCount"] = s.PaySelectCount;
  j["beginFreeSpin"] = s.beginFreeSpin;
  j["addFreeSpinCount"] = s.addFreeSpinCount;
  return j;
}

}  // namespace tomira::sim
