// The contents of the named lamp event lists, by event value.
#include "reels/animation_event_lists.hpp"

#include <array>
#include <vector>

namespace tomira::reels {

namespace {

using E = ANIMATION_EVENT_TYPE;

// Builds one row of the table from plain event numbers, keeping their order and any repeats. Both
// matter to the lamp code: it walks a row from front to back, so events due in the same tick fire
// in row order, and a number listed twice would fire twice.
std::vector<E> Of(std::initializer_list<int> values) {
  std::vector<E> out;
  // The cast checks nothing, so a mistyped number compiles and is stored as it stands. A value
  // outside the event range is caught only when the lamp code looks up its wait, where it counts
  // as a block-start event.
  for (int v : values) out.push_back(static_cast<E>(v));
  return out;
}

// Holds one row per list value, found by position alone: value 4 selects the fifth row, {0, 14,
// 68, 81, 82, 5, 7}. The name beside a row is only a comment, so inserting, removing or moving a
// row shifts the meaning of those after it unless the enum and the names in ToString change in the
// same way.
const std::array<std::vector<E>, kAnimationEventListCount>& Lists() {
  // Built on the first call and kept until the program ends, so later calls allocate nothing and
  // code that runs during static initialisation still finds it filled. Too many rows fail to
  // compile, but too few do not: the missing ones at the end become empty vectors, and those lists
  // would silently fire no lamps.
  static const std::array<std::vector<E>, kAnimationEventListCount> lists{{
      Of({}),  // NONE_ANIMATION
      Of({66, 73, 71}),  // DEFAULT_ANIMATION
      Of({6, 66}),  // ALL_LAMP_ON_BLOCKAWAKE
      Of({0, 15, 83, 84, 85, 86, 87, 5, 7}),  // HS_DOUJI_STOP_GAWABLUEGREEN
      Of({0, 14, 68, 81, 82, 5, 7}),  // HS_DOUJI_STOP_SEVEN
      Of({0, 13, 68, 73, 5, 7}),  // HS_DOUJI_STOP_BNS
      Of({83, 84, 106, 107, 61, 62, 64, 65}),  // REEL3_KOMA_START_WAIT
      Of({83, 84, 85, 107, 61, 62, 63, 65}),  // REEL4_KOMA_START_WAIT
      Of({83, 84, 85, 86, 61, 62, 63, 64}),  // REEL5_KOMA_START_WAIT
      Of({226, 206, 48, 211}),  // REEL3_KOMA_P4
      Of({227, 207, 49, 212}),  // REEL4_KOMA_P4
      Of({227, 207, 93, 94, 95, 96, 97, 41, 42, 43, 44, 45, 5}),  // REEL4_KOMA_P1
      Of({228, 208, 50, 213, 5}),  // REEL5_KOMA_P2_P3_P4
      Of({85, 46, 47, 219, 220, 221, 111, 112, 3}),  // REEL3_KOMA_START_P4
      Of({86, 46, 47, 48, 219, 220, 222, 112, 3}),  // REEL4_KOMA_START_P4
      Of({86, 46, 47, 48, 219, 220, 221, 222, 112, 3}),  // REEL4_KOMA_START_P1_P3
      Of({87, 46, 47, 48, 49, 219, 220, 221, 223, 3}),  // REEL5_KOMA_START_P3_P4
      Of({87, 46, 47, 48, 49, 219, 220, 221, 222, 223, 3}),  // REEL5_KOMA_START_P2
      Of({92, 75}),  // Reel5_Fukki_Komaokuri
      Of({4, 138, 139, 135, 141, 142, 123, 124, 130, 126, 127, 153, 154, 160, 156, 157, 41, 42, 43, 44, 45, 5}),  // REEL3_HS_KOMA_FINISH_BNS
      Of({4, 138, 139, 135, 146, 147, 123, 124, 130, 126, 127, 153, 154, 160, 41, 42, 43, 44, 45, 5}),  // REEL3_HS_KOMA_FINISH
      Of({4, 138, 139, 140, 136, 142, 123, 124, 125, 131, 127, 153, 154, 155, 161, 157, 41, 42, 43, 44, 45, 5}),  // REEL4_HS_KOMA_FINISH_BNS
      Of({4, 138, 139, 140, 136, 147, 123, 124, 125, 131, 127, 153, 154, 155, 161, 41, 42, 43, 44, 45, 5}),  // REEL4_HS_KOMA_FINISH
      Of({4, 138, 139, 140, 141, 137, 123, 124, 125, 126, 132, 153, 154, 155, 156, 162, 41, 42, 43, 44, 45, 5}),  // REEL5_HS_KOMA_FINISH_BNS
      Of({4, 138, 139, 140, 141, 137, 123, 124, 125, 126, 132, 153, 154, 155, 156, 162, 41, 42, 43, 44, 45, 5}),  // REEL5_HS_KOMA_FINISH
      Of({6, 92, 75}),  // REEL4_Fukki_HsKoma
      Of({6, 92, 75}),  // REEL5_Fukki_Slow
      Of({6, 92, 75}),  // REEL5_Fukki_Kousokuaori
      Of({4, 138, 139, 140, 136, 147, 123, 124, 125, 131, 127, 151, 49}),  // REEL4_HS_KOMA
      Of({1, 5}),  // HANABI_1
      Of({1, 5}),  // HANABI_2
      Of({1, 5}),  // HANABI_3
      Of({1, 5}),  // HANABI_4
      Of({1, 5}),  // HANABI_5
      Of({1, 5}),  // HANABI_6
      Of({10, 66, 73, 71}),  // REVERSE_LOCK_1
      Of({11}),  // REVERSE_LOCK_2
      Of({1, 168, 169, 85, 106, 107, 61, 62, 28, 64, 65, 48, 175}),  // REEL3_SLOW_AORI
      Of({1, 168, 169, 170, 86, 107, 61, 62, 63, 29, 65, 49, 176}),  // REEL4_SLOW_AORI
      Of({1, 168, 169, 170, 86, 107, 61, 62, 63, 29, 65, 163, 164, 165, 166, 41, 42, 43, 44, 45, 5}),  // REEL4_SLOW_AORI_P1
      Of({1, 168, 169, 170, 171, 87, 61, 62, 63, 64, 30, 163, 164, 165, 166, 167, 50, 177, 5}),  // REEL5_SLOW_AORI
      Of({0, 16, 62, 63, 64, 65, 83, 104, 105, 106, 107, 41, 42, 43, 44, 45, 93, 94, 95, 96, 97, 5}),  // REEL1_FUKKATSU_GASE
      Of({0, 61, 17, 63, 64, 65, 103, 84, 105, 106, 107, 41, 42, 43, 44, 45, 93, 94, 95, 96, 97, 5}),  // REEL2_FUKKATSU_GASE
      Of({0, 51, 62, 63, 64, 65}),  // REEL1_FUKKATSU_SHAKE
      Of({0, 61, 52, 63, 64, 65}),  // REEL2_FUKKATSU_SHAKE
      Of({0, 183, 41, 42, 43, 44, 45, 94, 95, 96, 97, 5}),  // REEL1_FUKKATSU
      Of({0, 184, 41, 42, 43, 44, 45, 93, 95, 96, 97, 5}),  // REEL2_FUKKATSU
      Of({1, 51, 62, 63, 64, 65}),  // REEL1_SAISIDOU_SHAKE
      Of({1, 61, 52, 63, 64, 65}),  // REEL2_SAISIDOU_SHAKE
      Of({1, 61, 62, 53, 64, 65}),  // REEL3_SAISIDOU_SHAKE
      Of({1, 61, 62, 63, 54, 65}),  // REEL4_SAISIDOU_SHAKE
      Of({1, 61, 62, 63, 64, 55}),  // REEL5_SAISIDOU_SHAKE
      Of({83, 21, 178, 41, 42, 43, 44, 45, 5}),  // REEL1_SAISIDOU_BLUEGREEN_FLASH
      Of({84, 22, 179, 41, 42, 43, 44, 45, 5}),  // REEL2_SAISIDOU_BLUEGREEN_FLASH
      Of({85, 23, 180, 41, 42, 43, 44, 45, 5}),  // REEL3_SAISIDOU_BLUEGREEN_FLASH
      Of({86, 24, 181, 41, 42, 43, 44, 45, 5}),  // REEL4_SAISIDOU_BLUEGREEN_FLASH
      Of({87, 25, 182, 41, 42, 43, 44, 45, 5}),  // REEL5_SAISIDOU_BLUEGREEN_FLASH
      Of({0, 8, 68, 188, 189, 190, 191, 192, 198, 199, 200, 201, 202, 41, 42, 43, 44, 45, 5}),  // REEL_3__2_4__1_5_DOUJI_STOP
      Of({0, 8, 68}),  // SHOTO_SLOW_AWAKE
      Of({67, 203, 7, 5}),  // SHOTO_SLOW_ZENKAITEN
      Of({66, 73, 71, 229, 230}),  // REVERSE_NORMAL_ROTATE_STOP_ANIM
      Of({0, 231, 232}),  // ZENKAITEN_HOSEI_ANIMATION
      Of({233, 234, 235, 236, 237, 5}),  // ZENKAITEN_ANIMATION
      Of({1, 61, 62, 64, 65, 118, 119, 85, 23, 180, 106, 107, 41, 42, 43, 44, 45}),  // REEL3_KOUSOKUAORI_BLUEGREEN_FLASH
      Of({1, 61, 62, 63, 65, 118, 119, 120, 86, 24, 181, 107, 41, 42, 43, 44, 45}),  // REEL4_KOUSOKUAORI_BLUEGREEN_FLASH
      Of({1, 61, 62, 63, 65, 118, 119, 120, 86, 24, 181, 107, 93, 94, 95, 41, 42, 43, 44, 45, 5}),  // REEL4_KOUSOKUAORI_BLUEGREEN_FLASH_FIN
      Of({1, 61, 62, 63, 64, 118, 119, 120, 121, 87, 25, 182, 93, 94, 95, 96, 41, 42, 43, 44, 45, 5}),  // REEL5_KOUSOKUAORI_BLUEGREEN_FLASH
      Of({1, 238, 239, 240, 91, 92, 64, 65}),  // REEL3_ROT_WAIT
      Of({88, 89, 90, 253, 254, 255, 243, 244, 245, 96, 97, 248, 249, 250, 44, 45}),  // REEL3_ROT
      Of({88, 89, 90, 253, 254, 255, 243, 244, 245, 96, 97, 248, 249, 250, 44, 45, 5}),  // REEL3_ROT_NML
      Of({91, 74, 92, 75}),  // REEL3_Fukki_3rot
      Of({258, 259, 93, 260, 95, 96, 97}),  // REEL2_WILD_SISIMAISTOP
      Of({258, 259, 93, 94, 95, 261, 97}),  // REEL4_WILD_SISIMAISTOP
      Of({258, 259, 93, 260, 95, 261, 97}),  // REEL2_4_WILD_SISIMAISTOP
  }};
  return lists;
}

}  // namespace

// Returns a view of the stored row, not a copy. The rows are const and live as long as the
// program, so a caller may keep the span across ticks and has nothing to free. The lamp code calls
// this again for each phase of a block, which costs an index and no allocation.
std::span<const ANIMATION_EVENT_TYPE> EventList(ANIMATION_EVENT_LIST list) {
  const int i = static_cast<int>(list);
  // A value outside the table gives an empty span, the same result as the empty row at position 0,
  // so callers can loop over the answer without a check of their own. The negative test has to
  // come before the cast to size_t below, which would turn -1 into a huge index.
  if (i < 0 || i >= kAnimationEventListCount) return {};
  return Lists()[static_cast<std::size_t>(i)];
}

// Gives the enumerator's spelling as text, mixed case included, so 18 gives
// "Reel5_Fukki_Komaokuri". The result is a string literal in every case: it is never null, stays
// valid for the whole run and must not be freed.
const char* ToString(ANIMATION_EVENT_LIST v) {
  // The names stand in the same order as the rows in Lists, and both are indexed by the enum's
  // value. This array takes its length from the names written here, so the compiler does not
  // compare it with kAnimationEventListCount; a new list value needs its name added at the
  // matching position.
  static constexpr const char* kNames[] = {
      "NONE_ANIMATION",
      "DEFAULT_ANIMATION",
      "ALL_LAMP_ON_BLOCKAWAKE",
      "HS_DOUJI_STOP_GAWABLUEGREEN",
      "HS_DOUJI_STOP_SEVEN",
      "HS_DOUJI_STOP_BNS",
      "REEL3_KOMA_START_WAIT",
      "REEL4_KOMA_START_WAIT",
      "REEL5_KOMA_START_WAIT",
      "REEL3_KOMA_P4",
      "REEL4_KOMA_P4",
      "REEL4_KOMA_P1",
      "REEL5_KOMA_P2_P3_P4",
      "REEL3_KOMA_START_P4",
      "REEL4_KOMA_START_P4",
      "REEL4_KOMA_START_P1_P3",
      "REEL5_KOMA_START_P3_P4",
      "REEL5_KOMA_START_P2",
      "Reel5_Fukki_Komaokuri",
      "REEL3_HS_KOMA_FINISH_BNS",
      "REEL3_HS_KOMA_FINISH",
      "REEL4_HS_KOMA_FINISH_BNS",
      "REEL4_HS_KOMA_FINISH",
      "REEL5_HS_KOMA_FINISH_BNS",
      "REEL5_HS_KOMA_FINISH",
      "REEL4_Fukki_HsKoma",
      "REEL5_Fukki_Slow",
      "REEL5_Fukki_Kousokuaori",
      "REEL4_HS_KOMA",
      "HANABI_1",
      "HANABI_2",
      "HANABI_3",
      "HANABI_4",
      "HANABI_5",
      "HANABI_6",
      "REVERSE_LOCK_1",
      "REVERSE_LOCK_2",
      "REEL3_SLOW_AORI",
      "REEL4_SLOW_AORI",
      "REEL4_SLOW_AORI_P1",
      "REEL5_SLOW_AORI",
      "REEL1_FUKKATSU_GASE",
      "REEL2_FUKKATSU_GASE",
      "REEL1_FUKKATSU_SHAKE",
      "REEL2_FUKKATSU_SHAKE",
      "REEL1_FUKKATSU",
      "REEL2_FUKKATSU",
      "REEL1_SAISIDOU_SHAKE",
      "REEL2_SAISIDOU_SHAKE",
      "REEL3_SAISIDOU_SHAKE",
      "REEL4_SAISIDOU_SHAKE",
      "REEL5_SAISIDOU_SHAKE",
      "REEL1_SAISIDOU_BLUEGREEN_FLASH",
      "REEL2_SAISIDOU_BLUEGREEN_FLASH",
      "REEL3_SAISIDOU_BLUEGREEN_FLASH",
      "REEL4_SAISIDOU_BLUEGREEN_FLASH",
      "REEL5_SAISIDOU_BLUEGREEN_FLASH",
      "REEL_3__2_4__1_5_DOUJI_STOP",
      "SHOTO_SLOW_AWAKE",
      "SHOTO_SLOW_ZENKAITEN",
      "REVERSE_NORMAL_ROTATE_STOP_ANIM",
      "ZENKAITEN_HOSEI_ANIMATION",
      "ZENKAITEN_ANIMATION",
      "REEL3_KOUSOKUAORI_BLUEGREEN_FLASH",
      "REEL4_KOUSOKUAORI_BLUEGREEN_FLASH",
      "REEL4_KOUSOKUAORI_BLUEGREEN_FLASH_FIN",
      "REEL5_KOUSOKUAORI_BLUEGREEN_FLASH",
      "REEL3_ROT_WAIT",
      "REEL3_ROT",
      "REEL3_ROT_NML",
      "REEL3_Fukki_3rot",
      "REEL2_WILD_SISIMAISTOP",
      "REEL4_WILD_SISIMAISTOP",
      "REEL2_4_WILD_SISIMAISTOP",
  };
  const int i = static_cast<int>(v);
  // The bound is the list count, not the length of kNames, so the two must stay equal for each
  // accepted index to have a name. Negative values and those at or past the count give "?".
  return i >= 0 && i < kAnimationEventListCount ? kNames[i] : "?";
}

}  // namespace tomira::reels
