#include "maths/roulette_moments.hpp"

#include <bit>

#include "outcome/machine.hpp"

namespace tomira::maths {
namespace {

constexpr unsigned kFull = (1u << kSlots) - 1;

int Size(unsigned set) { return std::popcount(set); }  // tables only: it is a library call here

}  // namespace

RouletteMoments::RouletteMoments()
    : size_(kSets, 0), picked_(kSets, 0.0), prize_(kSets, 0.0), ahead_(kSets * 16, 0.0) {
  const auto& w = Odds().slotWeight;
  for (int prize : CommonConstant::freeSpinBonusTable) cycleSum_ += prize;
  for (unsigned set = 0; set < kSets; ++set) {
    for (int s = 0; s < kSlots; ++s) {
      if (set & (1u << s)) prize_[set] += CommonConstant::freeSpinBonusTable[s];
    }
  }
  // A draw that hits a picked slot is drawn again, so the next slot follows
  // the weights of the free ones.
  std::vector<double> freeWeight(kSets, 0.0);
  for (unsigned set = 0; set < kSets; ++set) {
    for (int t = 0; t < kSlots; ++t) {
      if (!(set & (1u << t))) freeWeight[set] += w[t];
    }
  }
  auto chance = [&](unsigned set, int s) { return w[s] / freeWeight[set]; };
  for (unsigned set = 0; set < kSets; ++set) size_[set] = static_cast<std::uint8_t>(Size(set));
  picked_[0] = 1.0;
  for (unsigned set = 0; set < kFull; ++set) {  // every subset comes after its own subsets
    if (picked_[set] == 0.0) continue;
    for (int s = 0; s < kSlots; ++s) {
      if (!(set & (1u << s))) picked_[set | (1u << s)] += picked_[set] * chance(set, s);
    }
  }
  for (unsigned set = 0; set < kFull; ++set) meanAfter_[size_[set]] += picked_[set] * prize_[set];
  for (unsigned set = 0; set < kFull; ++set) {
    if (picked_[set] > 0.0) bySize_[size_[set]].push_back(set);
  }
  // Expected prizes ahead within the cycle, larger sets first.
  for (unsigned set = kFull + 1; set-- > 0;) {
    const int left = kSlots - size_[set];
    for (int k = 1; k <= left; ++k) {
      double sum = 0.0;
      for (int s = 0; s < kSlots; ++s) {
        if (set & (1u << s)) continue;
        const unsigned next = set | (1u << s);
        sum += chance(set, s) * (CommonConstant::freeSpinBonusTable[s] + ahead_[next * 16 + static_cast<unsigned>(k - 1)]);
      }
      ahead_[set * 16 + static_cast<unsigned>(k)] = sum;
    }
  }
}

double RouletteMoments::Mean(long long shots) const {
  if (shots <= 0) return 0.0;
  return static_cast<double>(shots / kSlots) * cycleSum_ + meanAfter_[static_cast<std::size_t>(shots % kSlots)];
}

double RouletteMoments::Ahead(unsigned set, long long shots) const {
  const int left = kSlots - size_[set];
  if (shots <= left) return ahead_[set * 16 + static_cast<unsigned>(shots)];
  // The cycle ends, and the next one starts afresh.
  return cycleSum_ - prize_[set] + Mean(shots - left);
}

double RouletteMoments::Joint(long long shots, long long laterShots) const {
  if (laterShots < shots) return Joint(laterShots, shots);
  if (shots <= 0) return 0.0;
  // G(n') = G(n) + the prizes after n, whose mean depends on the picks at n.
  const auto size = static_cast<std::size_t>(shots % kSlots);
  const double cycles = static_cast<double>(shots / kSlots) * cycleSum_;
  double sum = 0.0;
  for (unsigned set : bySize_[size]) {
    const double g = cycles + prize_[set];
    sum += picked_[set] * g * (g + Ahead(set, laterShots - shots));
  }
  return sum;
}

}  // namespace tomira::maths
