/*
 * Walks a SQLite write-ahead log from start to end and reports how many frames belong to finished
 * transactions, and which application id they leave on page 1. The file header has to pass its
 * checks first, because it supplies the page size, the checksum byte order and the two values
 * every frame must repeat. One running checksum then links the header to each frame in turn, so
 * reading stops at the first frame that does not fit, and frames after the last commit stay
 * uncounted.
 */
#include "platform/settings/wal_journal.hpp"

#include <array>
#include <fstream>
#include <vector>

namespace tomira::platform {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
// Where the database header keeps its application id (page 1).
constexpr std::size_t kApplicationIdOffset = 68;

// Each byte is widened before the shift, since a promoted int could overflow at `<< 24`. Bytes 00
// 00 10 00 give 4096.
std::uint32_t BigEndian(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

std::uint32_t LittleEndian(const unsigned char* p) {
  return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]};
}

// The log's running checksum over 8-byte steps, continuing from `sum`.
void Checksum(bool bigEndian, const unsigned char* data, std::size_t size, std::array<std::uint32_t, 2>& sum) {
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const std::uint32_t a = bigEndian ? BigEndian(data + i) : LittleEndian(data + i);
    const std::uint32_t b = bigEndian ? BigEndian(data + i + 4) : LittleEndian(data + i + 4);
    // The order matters: `sum[1]` takes in the already updated `sum[0]`. From {0, 0} with a = 1
    // and b = 2 the result is {1, 3}. Unsigned wraparound is part of the sum.
    sum[0] += a + sum[1];
    sum[1] += b + sum[0];
  }
}

}  // namespace

std::optional<WalSummary> ReadWal(const std::filesystem::path& walFile) {
  std::ifstream in(walFile, std::ios::binary);
  if (!in) return std::nullopt;
  std::array<unsigned char, kHeaderSize> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (in.gcount() == 0) return std::nullopt;
  WalSummary summary;
  if (in.gcount() != static_cast<std::streamsize>(header.size())) return summary;
  const std::uint32_t magic = BigEndian(header.data());
  const std::uint32_t pageSize = BigEndian(header.data() + 8);
  // The lowest magic bit is masked out because it only selects the checksum's byte order. The page
  // size must be a power of two (4096 & 4095 is 0), and it is bounded before it sizes the frame
  // buffer.
  if ((magic & 0xFFFFFFFEu) != 0x377F0682u || BigEndian(header.data() + 4) != 3007000u || pageSize < 512 ||
      pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
    return summary;
  }
  const bool bigEndian = (magic & 1u) != 0;
  std::array<std::uint32_t, 2> sum{0, 0};
  Checksum(bigEndian, header.data(), 24, sum);
  if (sum[0] != BigEndian(header.data() + 24) || sum[1] != BigEndian(header.data() + 28)) return summary;

  std::vector<unsigned char> frame(kFrameHeaderSize + pageSize);
  std::uint32_t frames = 0;
  std::optional<std::int32_t> pendingId;  // of the transaction being read
  for (;;) {
    in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    if (in.gcount() != static_cast<std::streamsize>(frame.size())) break;
    // A frame of another generation of the log, or torn: the log ends here.
    if (BigEndian(frame.data()) == 0 || BigEndian(frame.data() + 8) != BigEndian(header.data() + 16) ||
        BigEndian(frame.data() + 12) != BigEndian(header.data() + 20)) {
      break;
    }
    // Only the first 8 bytes of the frame header are summed, then the page. `sum` is not reset
    // between frames, so a frame matches only if all before it did.
    Checksum(bigEndian, frame.data(), 8, sum);
    Checksum(bigEndian, frame.data() + kFrameHeaderSize, pageSize, sum);
    if (sum[0] != BigEndian(frame.data() + 16) || sum[1] != BigEndian(frame.data() + 20)) break;
    ++frames;
    if (BigEndian(frame.data()) == 1) {
      pendingId = static_cast<std::int32_t>(BigEndian(frame.data() + kFrameHeaderSize + kApplicationIdOffset));
    }
    // `frames` also counts frames still waiting for a commit, so with five good frames and the
    // last commit on the third, the result stays 3. The pending id is published here for the same
    // reason.
    if (BigEndian(frame.data() + 4) != 0) {  // the last frame of a transaction
      summary.committedFrames = frames;
      if (pendingId) summary.applicationId = pendingId;
    }
  }
  return summary;
}

}  // namespace tomira::platform
