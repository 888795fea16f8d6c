/*
 * Plays many rounds in parallel and gathers their totals. Simulate cuts the rounds into blocks,
 * threads take block numbers from a shared counter, and PlayBlock plays each block with its own
 * player and seed. Each block's totals go into its own slot and are merged in block order after
 * the threads have joined. The block layout and seeds do not depend on the thread count, so
 * neither do the totals. The SimResult methods derive the statistics from the merged sums.
 */
#include "maths/simulator.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "maths/series_player.hpp"
#include "outcome/machine.hpp"

namespace tomira::maths {
namespace {

constexpr long long kMaxBlocks = 512;
constexpr long long kReportEvery = 4096;

// Mixes the run's seed and the block number into a well-spread seed, so that neighbouring blocks
// do not start from similar values. The arithmetic is unsigned and wraps by design.
std::uint64_t BlockSeed(std::uint64_t seed, long long block) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(block + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Band(double x) {
  int band = 0;
  for (std::size_t i = 1; i < kWinEdges.size(); ++i) {
    // Keeps the last edge that x reaches, so the edges must ascend; an x below edge 1 falls into
    // band 0.
    if (x >= kWinEdges[i]) band = static_cast<int>(i);
  }
  return band;
}

SimTotals PlayBlock(const SimOptions& o, long long block, long long rounds, std::atomic<long long>& done) {
  SeriesPlayer player(o.betIndex, BlockSeed(o.seed, block), 0.0);
  player.SetUnlimitedBalance();
  player.SetLineRecords(false);
  SimTotals t;
  long long pending = 0;
  for (long long i = 0; i < rounds; ++i) {
    const RoundResult r = player.PlayRound();
    const double win = r.Win();
    const double x = win / r.bet;
    ++t.rounds;
    t.bet += r.bet;
    t.win += win;
    t.sumX += x;
    t.sumX2 += x * x;
    t.biggest = std::max(t.biggest, win);
    t.freeSpins += r.freeSpins;
    // Counts the paid spin's own win; a round that wins through its series alone is not a hit.
    if (r.spinWin > 0.0) ++t.hits;
    if (r.series) {
      ++t.series;
      ++t.jackpots[static_cast<std::size_t>(r.jackpotType)];
      t.seriesWin += r.seriesWin + r.jackpot;
    }
    ++t.histogram[static_cast<std::size_t>(Band(x))];
    // The shared counter is touched once per 4096 rounds, so the threads rarely contend for it;
    // the remainder is added after the loop.
    if (++pending == kReportEvery) {
      done += pending;
      pending = 0;
    }
  }
  done += pending;
  return t;
}

}  // namespace

void SimTotals::Add(const SimTotals& o) {
  rounds += o.rounds;
  freeSpins += o.freeSpins;
  hits += o.hits;
  series += o.series;
  for (std::size_t j = 0; j < jackpots.size(); ++j) jackpots[j] += o.jackpots[j];
  bet += o.bet;
  win += o.win;
  seriesWin += o.seriesWin;
  sumX += o.sumX;
  sumX2 += o.sumX2;
  biggest = std::max(biggest, o.biggest);
  for (std::size_t i = 0; i < histogram.size(); ++i) histogram[i] += o.histogram[i];
}

double SimResult::Return() const { return totals.bet > 0.0 ? totals.win / totals.bet : 0.0; }

double SimResult::WinStdDev() const {
  const double n = static_cast<double>(totals.rounds);
  if (n < 2) return 0.0;
  const double mean = totals.sumX / n;
  // Sample variance from the running sums, with n - 1 as divisor. Rounding can push a near-zero
  // difference below zero, which the max keeps out of the square root.
  return std::sqrt(std::max(0.0, (totals.sumX2 - n * mean * mean) / (n - 1)));
}

double SimResult::ReturnHalfWidth() const {
  const double n = static_cast<double>(totals.rounds);
  return n > 0 ? 1.96 * WinStdDev() / std::sqrt(n) : 0.0;
}

double SimResult::HitFrequency() const {
  return totals.rounds ? static_cast<double>(totals.hits) / static_cast<double>(totals.rounds) : 0.0;
}

double SimResult::SeriesFrequency() const {
  return totals.rounds ? static_cast<double>(totals.series) / static_cast<double>(totals.rounds) : 0.0;
}

double SimResult::MeanSeriesWin() const {
  return totals.series ? totals.seriesWin / static_cast<double>(totals.series) : 0.0;
}

SimResult Simulate(const SimOptions& options, const Progress& progress) {
  const auto start = std::chrono::steady_clock::now();
  SimResult result;
  result.options = options;
  // With zero rounds there is still one block, an empty one, so the merge below has something to
  // add.
  const long long blocks = std::clamp(options.rounds, 1LL, kMaxBlocks);
  // Block sizes differ by at most one and add up to the requested rounds: 1000 rounds in 512
  // blocks start at 0, 1, 3, 5 and so on.
  auto blockStart = [&](long long b) { return options.rounds * b / blocks; };

  std::vector<SimTotals> totals(static_cast<std::size_t>(blocks));
  std::atomic<long long> next{0};
  std::atomic<long long> done{0};
  auto work = [&] {
    // The atomic increment gives each block to exactly one thread, so the slots are written
    // without a lock.
    for (long long b = next++; b < blocks; b = next++) {
      totals[static_cast<std::size_t>(b)] = PlayBlock(options, b, blockStart(b + 1) - blockStart(b), done);
    }
  };
  const int threads = static_cast<int>(std::clamp<long long>(options.threads, 1, blocks));
  std::vector<std::thread> pool;
  // Starts at 1 because one more thread plays besides the pool: the worker when progress is
  // reported, otherwise the caller.
  for (int i = 1; i < threads; ++i) pool.emplace_back(work);
  if (progress) {
    // The calling thread reports while the others play.
    std::atomic<bool> finished{false};
    std::thread worker([&] {
      work();
      finished = true;
    });
    while (!finished) {
      progress(done.load(), options.rounds);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    worker.join();
  } else {
    work();
  }
  for (std::thread& t : pool) t.join();
  if (progress) progress(done.load(), options.rounds);

  // Merging in block order fixes the order of the floating-point additions, and each step adds a
  // point to the curve of the return so far.
  for (long long b = 0; b < blocks; ++b) {
    result.totals.Add(totals[static_cast<std::size_t>(b)]);
    result.curveRounds.push_back(result.totals.rounds);
    result.curveReturn.push_back(result.Return());
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace tomira::maths
