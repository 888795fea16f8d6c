// What a SQLite write-ahead log ("<db>-wal") would bring to its database,
// read from the file itself, without SQLite: used to check a journal before
// SQLite replays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tomira::platform {

struct WalSummary {
  // Frames of whole transactions: what a replay would apply.
  std::uint32_t committedFrames = 0;
  // The application id in the newest committed copy of the header page
  // (page 1), when the log holds one.
  std::optional<std::int32_t> applicationId;
};

// Nothing when there is no such file or it is empty; a file that is not a
// valid log gives zero committed frames (SQLite ignores it too).
std::optional<WalSummary> ReadWal(const std::filesystem::path& walFile);

}  // namespace tomira::platform
