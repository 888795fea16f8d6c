/*
 * Holds, for each reel, which strip cell each of its 22 pieces shows, and turns a reel by
 * rewriting that table. Start has to fill the table before steps and reads mean anything;
 * SetCenteIdx calls it when needed, ZgrDrawUpdate does not. CenterZgrIdx repeats the entry of the
 * centre piece and is refreshed after every rewrite.
 */
#include "reels/reel_drum.hpp"

#include <string>

#include "platform/log/log.hpp"

namespace tomira::reels {

ReelDrum::ReelDrum(std::array<int, REEL_NUM> centrePiece) {
  for (int r = 0; r < REEL_NUM; ++r) {
    int piece = centrePiece[static_cast<std::size_t>(r)];
    if (piece < 0 || piece >= kCells) {
      platform::Log("ReelDrum: centre piece of reel " + std::to_string(r + 1) + " not found (" +
                    std::to_string(piece) + "), using piece 0");
      piece = 0;
    }
    centrePiece_[static_cast<std::size_t>(r)] = piece;
  }
}

// A reel number out of range acts on reel 0 instead of indexing past the arrays.
int ReelDrum::Reel(int reelNum) { return reelNum >= 0 && reelNum < REEL_NUM ? reelNum : 0; }

void ReelDrum::Start() {
  for (int r = 0; r < REEL_NUM; ++r) {
    ReelState& state = reelState_[static_cast<std::size_t>(r)];
    state.Reset();
    state.CenterZgrIdx = 0;
    const int ci = centrePiece_[static_cast<std::size_t>(r)];
    for (int k = 0; k < kCells; ++k) {
      decTbl_[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = k - ci;
      // With centre piece 3, piece 3 shows cell 0, piece 4 cell 1 and piece 2 cell 21.
      state.zgrState[static_cast<std::size_t>(k)].ZgrIdx = wrap22(state.CenterZgrIdx + k - ci);
    }
  }
  built_ = true;
}

void ReelDrum::ZgrDrawUpdate(int direction, int reelNum) {
  if (direction == 0) return;
  ReelState& state = reelState_[static_cast<std::size_t>(Reel(reelNum))];
  // The shift reads from a copy, because the loop would otherwise read neighbours it has already
  // overwritten. Only the sign of direction counts: 3 moves one cell, just as 1 does.
  const ReelState old = state;
  for (int k = 0; k < kCells; ++k) {
    const int from = direction < 0 ? wrap22(k + 1) : wrap22(k - 1);
    state.zgrState[static_cast<std::size_t>(k)].ZgrIdx = old.zgrState[static_cast<std::size_t>(from)].ZgrIdx;
  }
  state.CenterZgrIdx = state.zgrState[static_cast<std::size_t>(CenterZgrObjectIndex(reelNum))].ZgrIdx;
}

int ReelDrum::GetReelCenterIndexNum(int reelNum) const {
  return reelState_[static_cast<std::size_t>(Reel(reelNum))].CenterZgrIdx;
}

int ReelDrum::GetZgrIndexNum(int reelNum, int reelPieceNum) const {
  return reelState_[static_cast<std::size_t>(Reel(reelNum))].zgrState[static_cast<std::size_t>(wrap22(reelPieceNum))].ZgrIdx;
}

void ReelDrum::SetCenteIdx(int reelNum, int newCenter) {
  if (!built_) {
    platform::Log("ReelDrum: centre set before the mapping was built; building it first");
    Start();
  }
  ReelState& state = reelState_[static_cast<std::size_t>(Reel(reelNum))];
  const ReelState old = state;
  for (int k = 0; k < kCells; ++k) {
    // The turn is relative to the present mapping: with centre cell 5, a newCenter of 3 gives 8.
    state.zgrState[static_cast<std::size_t>(k)].ZgrIdx = old.zgrState[static_cast<std::size_t>(wrap22(newCenter + k))].ZgrIdx;
  }
  state.CenterZgrIdx = state.zgrState[static_cast<std::size_t>(CenterZgrObjectIndex(reelNum))].ZgrIdx;
}

int ReelDrum::CenterZgrObjectIndex(int reelNum) const { return centrePiece_[static_cast<std::size_t>(Reel(reelNum))]; }

const ReelState& ReelDrum::State(int reelNum) const { return reelState_[static_cast<std::size_t>(Reel(reelNum))]; }

}  // namespace tomira::reels
