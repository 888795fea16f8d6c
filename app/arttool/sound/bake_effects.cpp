/*
 * Renders three lists of effects to 16-bit mono WAV files in separate folders. Each effect builds
 * its samples from its own noise generator, Finish trims and levels them, and WriteMonoWav stores
 * them. Baking stops at the first file that cannot be written, and files written before it remain.
 */
#include "sound/bake_effects.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "sound/effects.hpp"
#include "sound/loudness.hpp"

namespace tomira::arttool::sound {

namespace {

namespace fs = std::filesystem;

void PutLe(std::ofstream& out, std::uint32_t v, int bytes) {
  // Emits the low byte first, as WAV requires, whatever the byte order of the machine.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteMonoWav(const fs::path& path, const Buf& b, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  const auto data = static_cast<std::uint32_t>(b.s.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36.
  PutLe(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kRate, 4);
  PutLe(out, kRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, data, 4);
  for (float v : b.s) {
    const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    PutLe(out, static_cast<std::uint16_t>(q), 2);
  }
  // Stream failures stick, so this check also catches a file that did not open.
  if (!out) error = path.string() + ": cannot write";
  return static_cast<bool>(out);
}

// Ends quietly: trailing near-silence cut, a short fade so nothing clicks.
void Finish(Buf& b, const Effect& e) {
  // Loops skip the trim and fade, since either would break the join between their end and start.
  if (!e.loop) {
    std::size_t end = b.s.size();
    while (end > 0 && std::fabs(b.s[end - 1]) < 0.0005f) --end;
    b.s.resize(std::max<std::size_t>(end, kRate / 20));
    Fade(b, 0.0, 0.01);
  }
  // Loudness first, then a soft limiter keeps the peaks under -1 dBFS.
  const ClipLevels before = MeasureLevels(b.s, 1, kRate);
  // A clip at -26 aimed at -20 gets 6 dB, a factor of about 2. Near-silent clips are left alone,
  // as their gain would be enormous.
  if (before.loudness > -150) Gain(b, static_cast<float>(std::pow(10.0, (e.loudness - before.loudness) / 20.0)));
  const float ceiling = 0.891f, knee = 0.6f * ceiling;
  for (float& v : b.s) {
    const float a = std::fabs(v);
    // Values up to the knee pass unchanged, and larger ones bend towards the ceiling: 1.0 becomes
    // about 0.84.
    if (a > knee) v = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), v);
  }
}

}  // namespace

bool BakeEffects(const std::string& outFolder, std::string& error) {
  std::error_code ec;
  fs::create_directories(fs::path(outFolder) / "voice" / "shateki", ec);
  // The seed runs on through all three lists, so results repeat between runs, but inserting an
  // effect changes the noise of those after it.
  std::uint32_t seed = 1;
  auto bake = [&](const std::vector<Effect>& effects, const fs::path& folder) {
    for (const Effect& e : effects) {
      Noise noise(seed++);
      Buf b = e.make(noise);
      Finish(b, e);
      if (!WriteMonoWav(folder / (e.name + ".wav"), b, error)) return false;
    }
    return true;
  };
  return bake(SlotEffects(), fs::path(outFolder)) && bake(VoiceCalls(), fs::path(outFolder) / "voice") &&
         bake(ShatekiVoiceCalls(), fs::path(outFolder) / "voice" / "shateki");
}

}  // namespace tomira::arttool::sound
