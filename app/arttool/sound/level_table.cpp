/*
 * Finds the clips under a folder, decodes them one at a time, measures each with MeasureLevels and
 * writes a tab-separated row for it. The first clip that fails to decode ends the run, so the
 * table may then hold only the rows before it.
 */
#include "sound/level_table.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "sound/loudness.hpp"

namespace tomira::arttool::sound {

bool WriteLevelTable(const std::string& folder, const std::string& table, std::string& error) {
  namespace fs = std::filesystem;
  std::vector<fs::path> clips;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".wav" || ext == ".ogg")) clips.push_back(e.path());
  }
  // Directory iteration has no set order; sorting keeps the rows in the same order from run to
  // run.
  std::sort(clips.begin(), clips.end());
  fs::create_directories(fs::path(table).parent_path());
  std::ofstream out(table);
  out << "clip\tseconds\tpeak_dbfs\tloudness_lufs\n";
  for (const fs::path& p : clips) {
    const auto clip = platform::audio::LoadClipFile(p.string(), 44100, error);
    if (!clip) return false;
    const ClipLevels l = MeasureLevels(clip->samples, 2, clip->sampleRate);
    char line[200];
    std::snprintf(line, sizeof line, "%s\t%.3f\t%.1f\t%.1f\n", fs::relative(p, folder).string().c_str(), l.seconds,
                  l.peakDb, l.loudness);
    out << line;
  }
  // False too when the table could not be opened or a write failed.
  return static_cast<bool>(out);
}

}  // namespace tomira::arttool::sound
