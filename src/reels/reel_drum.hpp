// The drum's symbol mapping: which strip cell each of a reel's 22 pieces
// shows. The drum only ever turns within one cell's angle; when it passes a
// cell the mapping shifts by one instead.
#pragma once

#include <array>

#include "outcome/machine.hpp"

namespace tomira::reels {

inline constexpr int kCells = GameDefine::REEL_ZGR_NUM;
inline constexpr float kCellAngle = GameDefine::REEL_PIECE_ANGLE;

// Index arithmetic on the 22 cells of a strip, for any int.
constexpr int wrap22(int i) { return ((i % kCells) + kCells) % kCells; }

struct ZgrState {
  int ZgrIdx = 0;
};

struct ReelState {
  int CenterZgrIdx = 0;
  std::array<ZgrState, kCells> zgrState{};
  void Reset() { *this = ReelState{}; }
};

class ReelDrum {
 public:
  // centrePiece[r]: which of reel r's pieces is drawn on the pay row; a
  // value outside 0..21 is logged and read as 0.
  explicit ReelDrum(std::array<int, REEL_NUM> centrePiece = {0, 0, 0, 0, 0});

  // Builds every reel's mapping with centre cell 0.
  void Start();
  bool Built() const { return built_; }

  // direction > 0: the centre cell index falls by one (a forward step);
  // direction < 0: it rises by one; 0 changes nothing.
  void ZgrDrawUpdate(int direction, int reelNum);
  int GetReelCenterIndexNum(int reelNum) const;
  int GetZgrIndexNum(int reelNum, int reelPieceNum) const;
  // Rotates the mapping by newCenter cells (on a fresh mapping the centre
  // becomes newCenter). Builds the mapping first if Start has not run.
  void SetCenteIdx(int reelNum, int newCenter);

  int CenterZgrObjectIndex(int reelNum) const;
  const ReelState& State(int reelNum) const;

 private:
  static int Reel(int reelNum);

  std::array<int, REEL_NUM> centrePiece_{};
  std::array<std::array<int, kCells>, REEL_NUM> decTbl_{};
  std::array<ReelState, REEL_NUM> reelState_{};
  bool built_ = false;
};

}  // namespace tomira::reels
