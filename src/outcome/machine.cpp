/*
 * Turns symbols, jackpot kinds and spin states into their enumerator names, as string literals
 * that callers must not free.
 */
#include "outcome/machine.hpp"

namespace tomira {

const char* ToString(SYMBOL_TYPE v) {
  // Without a default label, a compiler that warns about unhandled enumerators can point out a
  // symbol added to the enum but not here.
  switch (v) {
    case SYMBOL_TYPE::BLANK: return "BLANK";
    case SYMBOL_TYPE::BAR_1: return "BAR_1";
    case SYMBOL_TYPE::BAR_2: return "BAR_2";
    case SYMBOL_TYPE::BAR_3: return "BAR_3";
    case SYMBOL_TYPE::RED_SEVEN: return "RED_SEVEN";
    case SYMBOL_TYPE::BLUE_SEVEN: return "BLUE_SEVEN";
    case SYMBOL_TYPE::WILD: return "WILD";
    case SYMBOL_TYPE::BONUS_CENTER: return "BONUS_CENTER";
    case SYMBOL_TYPE::BONUS_UPPER: return "BONUS_UPPER";
    case SYMBOL_TYPE::BONUS_UNDER: return "BONUS_UNDER";
    case SYMBOL_TYPE::MAX: return "MAX";
  }
  return "?";
}

const char* ToString(JACKPOT_TYPE v) {
  switch (v) {
    case JACKPOT_TYPE::NONE: return "NONE";
    case JACKPOT_TYPE::MINI: return "MINI";
    case JACKPOT_TYPE::BIG: return "BIG";
    case JACKPOT_TYPE::GIGA: return "GIGA";
    case JACKPOT_TYPE::MAX: return "MAX";
  }
  // Reached by an integer cast to the enum that matches no enumerator, such as 5.
  return "?";
}

const char* ToString(SPIN_STATE v) {
  switch (v) {
    case SPIN_STATE::NORMAL: return "NORMAL";
    case SPIN_STATE::FREE_SPIN: return "FREE_SPIN";
    case SPIN_STATE::MAX: return "MAX";
  }
  return "?";
}

}  // namespace tomira
