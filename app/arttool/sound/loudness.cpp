/*
 * Measures a clip in one pass for the peak, then filters each channel, adds the channels' power
 * per frame, and averages that power over overlapping blocks. Two gates then drop quiet blocks
 * before the rest become one loudness figure. A last step compares the loop seam with the clip's
 * usual sample steps. Silence and unusable input read as -200 rather than minus infinity.
 */
#include "sound/loudness.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tomira::arttool::sound {

namespace {

// A second-order filter whose z1 and z2 carry over between samples, so one instance must serve a
// single channel, fed in order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double Run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages (a high shelf and a high pass) designed for `rate`.
std::pair<Biquad, Biquad> KWeighting(int rate) {
  const double pi = 3.14159265358979;
  double k = std::tan(pi * 1681.974450955533 / rate);
  const double q1 = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q1 + k * k;
  Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q1 + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / rate);
  const double q2 = 0.5003270373238773;
  a0 = 1 + k / q2 + k * k;
  // The numerator sums to zero, so a constant offset in the clip adds nothing to the loudness once
  // the filter settles.
  Biquad high{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0};
  return {shelf, high};
}

double ToDb(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

}  // namespace

ClipLevels MeasureLevels(std::span<const float> samples, int channels, int rate) {
  ClipLevels out;
  if (channels <= 0 || rate <= 0 || samples.size() < static_cast<std::size_t>(channels)) return out;
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  out.seconds = static_cast<double>(frames) / rate;
  double peak = 0;
  for (float v : samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  out.peakDb = ToDb(peak);

  // K-weighted power per frame, summed over channels.
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < channels; ++c) {
    // Fresh filters for each channel, or the end of one would leak into the start of the next.
    auto [shelf, high] = KWeighting(rate);
    for (std::size_t i = 0; i < frames; ++i) {
      const double y = high.Run(shelf.Run(samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]));
      power[i] += y * y;
    }
  }
  // 400 ms blocks with 75 % overlap; a clip shorter than one block is one block.
  const std::size_t block = std::min<std::size_t>(frames, static_cast<std::size_t>(0.4 * rate));
  // At 44100 Hz a block is 17640 frames and a step 4410, so one second gives 7 blocks. The minimum
  // of 1 keeps the loop moving when a block has under four frames.
  const std::size_t step = std::max<std::size_t>(1, block / 4);
  std::vector<double> blocks;
  for (std::size_t start = 0; start + block <= frames; start += step) {
    double sum = 0;
    for (std::size_t i = start; i < start + block; ++i) sum += power[i];
    blocks.push_back(sum / static_cast<double>(block));
  }
  auto lufs = [](double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0; };
  // Averages power, not decibels, over the blocks above `gate`; 0 means none passed.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double b : blocks) {
      if (lufs(b) > gate) {
        sum += b;
        ++n;
      }
    }
    return n > 0 ? sum / n : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  // The second gate sits 10 below the first mean. Equal numbers of blocks at -20 and -50 average
  // about -23, so the gate is near -33 and the result is -20.
  out.loudness = absolute > 0 ? lufs(gatedMean(lufs(absolute) - 10.0)) : -200.0;

  // The seam: the step from the last frame to the first, against the clip's
  // typical step.
  double stepSum = 0, seam = 0;
  for (int c = 0; c < channels; ++c) {
    auto at = [&](std::size_t i) { return samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]; };
    for (std::size_t i = 1; i < frames; ++i) stepSum += std::pow(at(i) - at(i - 1), 2);
    seam = std::max(seam, static_cast<double>(std::fabs(at(0) - at(frames - 1))));
  }
  // The floor of 1.0 avoids dividing by zero for a single frame.
  const double rmsStep = std::sqrt(stepSum / std::max<double>(1.0, static_cast<double>((frames - 1) * channels)));
  out.seamJump = rmsStep > 0 ? seam / rmsStep : 0.0;
  return out;
}

}  // namespace tomira::arttool::sound
