// Scene bundles are zip files. Writing refuses entry names that could
// point outside the bundle when unpacked or looked up; reading lists the
// entries so a downloaded bundle is checked before it is mounted. Sounds
// are stored, not deflated: the audio decoder seeks backwards, and a
// deflated entry would be decompressed again from its start on every seek.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tomira::platform::bundle {

// A relative, '/'-separated path: no leading '/', no empty, "." or ".."
// segment, no backslash, colon or control character, at most 255 bytes.
bool IsSafeEntryName(std::string_view name);
// .ogg, .wav, .mp3, .opus, .flac: stored as they are.
bool IsStoredUncompressed(std::string_view name);

struct ZipEntry {
  std::string name;
  std::filesystem::path source;  // file to copy, or
  std::string data;              // bytes to write when source is empty
};

// Writes the entries in the given order with fixed timestamps, so the same
// inputs always give the same bytes. False (and `error`) on a refused name
// or any write failure; nothing is left at `path` then.
bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries, std::string& error);

// The entry names, or nothing (and `error`) when the file is not a zip.
std::optional<std::vector<std::string>> ListZipEntries(const std::filesystem::path& path, std::string& error);

// A zip whose every entry name is safe.
bool CheckBundleZip(const std::filesystem::path& path, std::string& error);

}  // namespace tomira::platform::bundle
