// The machine as data: symbols, the five strips, the 3 x 5 window, the 30 pay
// lines, the pay tables, the bet steps, the jackpot bases and the roulette
// prizes. Everything here is fixed at build time and read-only at run time.
//
// CommonConstant holds the outcome and money tables; GameDefine the strip
// geometry the reel drawing uses. Two-dimensional tables are [row][column].
#pragma once

#include <array>
#include <cstddef>

namespace tomira {

// Values are saved and compared as integers: keep them.
enum class SYMBOL_TYPE : int {
  BLANK = 0,
  BAR_1 = 1,
  BAR_2 = 2,
  BAR_3 = 3,
  RED_SEVEN = 4,
  BLUE_SEVEN = 5,
  WILD = 6,
  BONUS_CENTER = 7,
  BONUS_UPPER = 8,
  BONUS_UNDER = 9,
  MAX = 10,
};

enum class JACKPOT_TYPE : int { NONE = 0, MINI = 1, BIG = 2, GIGA = 3, MAX = 4 };

enum class REEL_LIST : int { REEL_1 = 0, REEL_2 = 1, REEL_3 = 2, REEL_4 = 3, REEL_5 = 4, MAX = 5 };

enum class SPIN_STATE : int { NORMAL = 0, FREE_SPIN = 1, MAX = 2 };

const char* ToString(SYMBOL_TYPE v);
const char* ToString(JACKPOT_TYPE v);
const char* ToString(SPIN_STATE v);

constexpr int ToInt(SYMBOL_TYPE s) { return static_cast<int>(s); }

struct GameDefine {
  static constexpr int REEL_ZGR_NUM = 22;
  static constexpr int REEL_ZGR_BASE_NUM = 22;
  static constexpr float REEL_PIECE_ANGLE = 16.0f;
};

inline constexpr int REEL_NUM = 5;
inline constexpr int WINDOW_ROWS = 3;

struct CommonConstant {
  using S = SYMBOL_TYPE;

  // [cell][reel]; the same strips serve normal and free spins.
  static constexpr std::array<std::array<SYMBOL_TYPE, REEL_NUM>, GameDefine::REEL_ZGR_NUM> reelTable{{
      {S::BAR_2, S::BAR_2, S::BAR_1, S::BAR_3, S::BAR_1},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
      {S::BLUE_SEVEN, S::BLUE_SEVEN, S::BLUE_SEVEN, S::BLUE_SEVEN, S::BLUE_SEVEN},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
      {S::RED_SEVEN, S::WILD, S::RED_SEVEN, S::WILD, S::RED_SEVEN},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
      {S::BAR_1, S::BAR_3, S::BAR_2, S::BAR_1, S::BAR_3},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
      {S::BAR_2, S::BAR_2, S::BAR_3, S::BAR_3, S::BAR_2},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
      {S::RED_SEVEN, S::RED_SEVEN, S::RED_SEVEN, S::RED_SEVEN, S::RED_SEVEN},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
      {S::BLUE_SEVEN, S::BLUE_SEVEN, S::BLUE_SEVEN, S::BLUE_SEVEN, S::BLUE_SEVEN},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
      {S::BAR_1, S::BAR_1, S::BAR_1, S::BAR_3, S::BAR_1},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
      {S::BAR_3, S::BAR_3, S::BAR_2, S::BAR_2, S::BAR_3},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
      {S::BONUS_UPPER, S::BONUS_UPPER, S::BONUS_UPPER, S::BONUS_UPPER, S::BONUS_UPPER},
      {S::BONUS_CENTER, S::BONUS_CENTER, S::BONUS_CENTER, S::BONUS_CENTER, S::BONUS_CENTER},
      {S::BONUS_UNDER, S::BONUS_UNDER, S::BONUS_UNDER, S::BONUS_UNDER, S::BONUS_UNDER},
      {S::BLANK, S::BLANK, S::BLANK, S::BLANK, S::BLANK},
  }};

  // [line][reel]: the window row (0 top, 1 middle, 2 bottom) each line crosses.
  static constexpr std::array<std::array<int, REEL_NUM>, 30> lineTable{{
      {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
      {2, 2, 1, 2, 2}, {0, 0, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {2, 1, 1, 1, 2},
      {0, 1, 1, 1, 0}, {2, 1, 2, 1, 2}, {0, 1, 0, 1, 0}, {1, 2, 1, 2, 1}, {1, 0, 1, 0, 1},
      {1, 1, 2, 1, 1}, {1, 1, 0, 1, 1}, {2, 0, 2, 0, 2}, {0, 2, 0, 2, 0}, {1, 2, 0, 2, 1},
      {1, 0, 2, 0, 1}, {2, 2, 0, 2, 2}, {0, 0, 2, 0, 0}, {2, 0, 0, 0, 2}, {0, 2, 2, 2, 0},
      {2, 0, 1, 0, 2}, {0, 2, 1, 2, 0}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {2, 2, 2, 1, 0},
  }};

  static constexpr int LINE_NUM = static_cast<int>(lineTable.size());

  // [reel-1 symbol][reels after reel 1 that continue the line], in line bets.
  static constexpr std::array<std::array<int, 5>, 10> payTable{{
      {0, 0, 0, 0, 0},     // BLANK
      {0, 0, 10, 20, 100}, // BAR_1
      {0, 0, 20, 40, 200}, // BAR_2
      {0, 0, 30, 60, 300}, // BAR_3
      {0, 0, 50, 100, 500}, // RED_SEVEN
      {0, 0, 30, 60, 300}, // BLUE_SEVEN
      {0, 0, 0, 0, 0},     // WILD
      {0, 0, 0, 0, 0},     // BONUS_CENTER
      {0, 0, 0, 0, 0},     // BONUS_UPPER
      {0, 0, 0, 0, 0},     // BONUS_UNDER
  }};

  // Mixed-win groups: 0 any bar, 1 any seven.
  static constexpr std::array<std::array<SYMBOL_TYPE, 3>, 2> compoundZgrList{{
      {S::BAR_1, S::BAR_2, S::BAR_3},
      {S::RED_SEVEN, S::BLUE_SEVEN, S::MAX}, // MAX pads the shorter group
  }};
  static constexpr std::array<int, 2> compoundZgrCount{3, 2};

  static constexpr std::array<std::array<int, 5>, 2> compoundPayTable{{
      {0, 0, 5, 10, 50},
      {0, 0, 15, 30, 150},
  }};

  // Indexed by the number of bonus cells in the window, in line bets.
  static constexpr std::array<int, 11> bonusPayTable{0, 0, 0, 0, 0, 500, 750, 1000, 2000, 3000, 5000};

  // Line bet in medals per saved bet index.
  static constexpr std::array<double, 15> bettingTable{0.01, 0.02, 0.03, 0.05, 0.07, 0.1, 0.16, 0.2,
                                                       0.3,  0.5,  0.7,  1.0,  2.0,  3.0,  4.0};

  // The single-precision 0.01 held as a double: medals / ratingValue = credits.
  static constexpr double ratingValue = static_cast<double>(0.01f);

  static constexpr std::array<double, 4> JACK_POT_BASES{0.0, 2500.0, 25000.0, 250000.0};

  // Prize of each roulette slot, in line bets.
  static constexpr std::array<int, 15> freeSpinBonusTable{1000, 80, 150, 500, 20, 300, 50, 200,
                                                          175,  70, 750, 30,  250, 125, 100};

  // The group (0 or 1) a symbol belongs to, or -1.
  static constexpr int CompoundGroupOf(SYMBOL_TYPE s) {
    switch (s) {
      case S::BAR_1:
      case S::BAR_2:
      case S::BAR_3:
        return 0;
      case S::RED_SEVEN:
      case S::BLUE_SEVEN:
        return 1;
      default:
        return -1;
    }
  }
};

constexpr bool IsSeven(int zgr) {
  return zgr == ToInt(SYMBOL_TYPE::RED_SEVEN) || zgr == ToInt(SYMBOL_TYPE::BLUE_SEVEN);
}
constexpr bool IsBar(int zgr) {
  return zgr == ToInt(SYMBOL_TYPE::BAR_1) || zgr == ToInt(SYMBOL_TYPE::BAR_2) || zgr == ToInt(SYMBOL_TYPE::BAR_3);
}
constexpr bool IsBonusCell(int zgr) {
  return zgr == ToInt(SYMBOL_TYPE::BONUS_UPPER) || zgr == ToInt(SYMBOL_TYPE::BONUS_UNDER);
}

}  // namespace tomira
