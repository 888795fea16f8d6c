// The bonus roulette's prize sum as a random process: G(n), the sum of the
// prizes of the first n shots of a series (slots drawn by weight without
// repetition within each cycle of 15, the picks cleared when a cycle is
// complete). The series figures need its mean and its joint second moments
// E[G(n) G(n')], both exact from the slot weights.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "maths/machine_odds.hpp"

namespace tomira::maths {

class RouletteMoments {
 public:
  RouletteMoments();

  // E[G(n)], n >= 0.
  double Mean(long long shots) const;
  // E[G(n) G(n')], any order of n and n'.
  double Joint(long long shots, long long laterShots) const;
  // Odds of each set of picked slots (bit s = slot s) after |set| shots of a cycle.
  const std::vector<double>& PickedOdds() const { return picked_; }
  // The prize sum of a set of picked slots.
  double PrizeOf(unsigned set) const { return prize_[set]; }

 private:
  // Expected prizes of the next `shots` shots from the picked set `set`.
  double Ahead(unsigned set, long long shots) const;

  static constexpr unsigned kSets = 1u << kSlots;
  double cycleSum_ = 0.0;
  std::array<double, kSlots> meanAfter_{};  // E[G(k)], k = 0..14
  std::vector<std::uint8_t> size_;          // slots in each set
  std::array<std::vector<unsigned>, kSlots> bySize_;  // the sets of each size that occur, cycles not complete
  std::vector<double> picked_;              // odds of each picked set
  std::vector<double> prize_;               // prize sum of each set
  std::vector<double> ahead_;               // [set * 16 + k]: expected prizes of the next k <= 15 - |set| shots
};

}  // namespace tomira::maths
