// Names of the presentation lottery's kinds, for logs and tools.
#include "outcome/lottery_product_kinds.hpp"

#include <cstddef>

namespace tomira {
namespace {

// kNames holds every enumerator and MAX, in value order.
template <typename E, std::size_t N>
const char* NameOf(const char* const (&names)[N], E v) {
  // N is deduced from the array passed in, so a name left out or added stops the build.
  // REEL_START_ENSHUTU_KIND lists two names and MAX, so N is 3 and E::MAX must be 2. The check
  // covers the count alone: two swapped names still compile and would print for each other, so
  // keep the order of the enum.
  static_assert(N == static_cast<std::size_t>(E::MAX) + 1, "one name per enumerator and MAX");
  // The cast to an unsigned type turns a negative value into a huge index, so the single test
  // below rejects values under zero as well as those past MAX. MAX itself has an entry and prints
  // as "MAX".
  const auto i = static_cast<std::size_t>(v);
  return i < N ? names[i] : "?";
}

}  // namespace

// Values count from 0 but these names count from 01: value 0 prints STOP_KIND_01 and value 61
// prints STOP_KIND_62.
const char* ToString(NORMAL_KOUHAN_STOP_KIND v) {
  // The entries point to string literals, so a returned name stays valid for the whole run and the
  // caller must not free it.
  static constexpr const char* kNames[] = {
    "STOP_KIND_01", "STOP_KIND_02", "STOP_KIND_03", "STOP_KIND_04", "STOP_KIND_05", "STOP_KIND_06",
    "STOP_KIND_07", "STOP_KIND_08", "STOP_KIND_09", "STOP_KIND_10", "STOP_KIND_11", "STOP_KIND_12",
    "STOP_KIND_13", "STOP_KIND_14", "STOP_KIND_15", "STOP_KIND_16", "STOP_KIND_17", "STOP_KIND_18",
    "STOP_KIND_19", "STOP_KIND_20", "STOP_KIND_21", "STOP_KIND_22", "STOP_KIND_23", "STOP_KIND_24",
    "STOP_KIND_25", "STOP_KIND_26", "STOP_KIND_27", "STOP_KIND_28", "STOP_KIND_29", "STOP_KIND_30",
    "STOP_KIND_31", "STOP_KIND_32", "STOP_KIND_33", "STOP_KIND_34", "STOP_KIND_35", "STOP_KIND_36",
    "STOP_KIND_37", "STOP_KIND_38", "STOP_KIND_39", "STOP_KIND_40", "STOP_KIND_41", "STOP_KIND_42",
    "STOP_KIND_43", "STOP_KIND_44", "STOP_KIND_45", "STOP_KIND_46", "STOP_KIND_47", "STOP_KIND_48",
    "STOP_KIND_49", "STOP_KIND_50", "STOP_KIND_51", "STOP_KIND_52", "STOP_KIND_53", "STOP_KIND_54",
    "STOP_KIND_55", "STOP_KIND_56", "STOP_KIND_57", "STOP_KIND_58", "STOP_KIND_59", "STOP_KIND_60",
    "STOP_KIND_61", "STOP_KIND_62", "MAX",
  };
  return NameOf(kNames, v);
}

const char* ToString(FREESPIN_KOUHAN_STOP_KIND v) {
  static constexpr const char* kNames[] = {
    "STOP_KIND_301", "STOP_KIND_302", "STOP_KIND_303", "STOP_KIND_304", "STOP_KIND_305",
    "STOP_KIND_306", "STOP_KIND_307", "STOP_KIND_308", "STOP_KIND_309", "STOP_KIND_310",
    "STOP_KIND_311", "STOP_KIND_312", "STOP_KIND_313", "STOP_KIND_314", "STOP_KIND_315",
    "STOP_KIND_316", "STOP_KIND_317", "STOP_KIND_318", "STOP_KIND_319", "STOP_KIND_320",
    "STOP_KIND_321", "STOP_KIND_322", "STOP_KIND_323", "STOP_KIND_324", "STOP_KIND_325", "MAX",
  };
  return NameOf(kNames, v);
}

// The numbers jump from 108 to 150 but the values do not: value 7 is STOP_KIND_108 and value 8 is
// STOP_KIND_150. The 18 names put MAX at 18, which SetZenhanEnshutuProp adds to a free-spin kind
// to find its table row, so a kind added here moves those rows.
const char* ToString(NORMAL_ZENHAN_STOP_KIND v) {
  static constexpr const char* kNames[] = {
    "STOP_KIND_101", "STOP_KIND_102", "STOP_KIND_103", "STOP_KIND_104", "STOP_KIND_105",
    "STOP_KIND_106", "STOP_KIND_107", "STOP_KIND_108", "STOP_KIND_150", "STOP_KIND_151",
    "STOP_KIND_152", "STOP_KIND_153", "STOP_KIND_154", "STOP_KIND_155", "STOP_KIND_156",
    "STOP_KIND_157", "STOP_KIND_158", "STOP_KIND_159", "MAX",
  };
  return NameOf(kNames, v);
}

const char* ToString(FREESPIN_ZENHAN_STOP_KIND v) {
  static constexpr const char* kNames[] = {
    "STOP_KIND_201", "STOP_KIND_202", "STOP_KIND_203", "STOP_KIND_204", "STOP_KIND_205",
    "STOP_KIND_206", "MAX",
  };
  return NameOf(kNames, v);
}

const char* ToString(NORMAL_REEL_START_STOP_KIND v) {
  static constexpr const char* kNames[] = {
    "DEME_KIND_501", "DEME_KIND_502", "DEME_KIND_503", "DEME_KIND_504", "DEME_KIND_505",
    "DEME_KIND_506", "DEME_KIND_507", "DEME_KIND_508", "DEME_KIND_509", "DEME_KIND_510", "MAX",
  };
  return NameOf(kNames, v);
}

const char* ToString(FREESPIN_REEL_START_STOP_KIND v) {
  static constexpr const char* kNames[] = {
    "DEME_KIND_601", "DEME_KIND_602", "DEME_KIND_603", "DEME_KIND_604", "DEME_KIND_605",
    "DEME_KIND_606", "MAX",
  };
  return NameOf(kNames, v);
}

const char* ToString(REEL_START_ENSHUTU_KIND v) {
  static constexpr const char* kNames[] = {
    "NONE", "HANABI_YOKOKU", "MAX",
  };
  return NameOf(kNames, v);
}

const char* ToString(ZENHAN_ENSHUTU_KIND v) {
  static constexpr const char* kNames[] = {
    "NONE", "TOMIRA_YOKOKU", "SHISHIMAI_YOKOKU", "VIBRATION", "WAVE_YOKOKU", "REELLOCK_ENSHUTU",
    "CUTIN_YOKOKU", "MAX",
  };
  return NameOf(kNames, v);
}

const char* ToString(SHISHIMAI_YOKOGIRIPAT v) {
  static constexpr const char* kNames[] = {
    "NONE", "PAT1", "PAT2", "MAX",
  };
  return NameOf(kNames, v);
}

// NONE takes value 0, so each pattern's value is one above the outcome that selects it in
// SetZenhanEnshutuProp: outcome 0 gives PAT1.
const char* ToString(CUTIN_PAT v) {
  static constexpr const char* kNames[] = {
    "NONE", "PAT1", "PAT2", "PAT3", "MAX",
  };
  return NameOf(kNames, v);
}

// SetReelStartEnshutuProp casts a drawn outcome straight to this enum, so the order here is also
// the outcome order: outcome 6 prints NIAG.
const char* ToString(HANABI_PAT v) {
  static constexpr const char* kNames[] = {
    "NONE", "PAT1", "PAT2", "PAT3", "PAT4", "PAT5", "NIAG", "MAX",
  };
  return NameOf(kNames, v);
}

const char* ToString(REEL_AORI_TYPE v) {
  static constexpr const char* kNames[] = {
    "NONE", "REEL_3_4_5", "REEL_4_5", "REEL_3", "REEL_4", "REEL_5", "MAX",
  };
  return NameOf(kNames, v);
}

}  // namespace tomira
