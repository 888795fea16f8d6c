/*
 * Holds the picture state of every reel cell and turns it into the name of the texture frame to
 * draw. Construction asks a callback for the frame count of each combination of mode, blur, symbol
 * and kind and stores the names. Requests by cell, reel or symbol then set a cell's kind and
 * timing, Update moves the frames on and ends one-shots, and CellFrameName reads the result. The
 * game mode and each reel's blur flag are shared by these steps and choose the picture set. Frame
 * lamps and the fade colour are kept per reel, apart from the cells.
 */
#include "reels/symbol_animation.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/log/log.hpp"

namespace tomira::reels {

namespace {

// Indexed by the SYMBOL_TYPE value, so the order must follow that enum. AnimationImageDir deals
// with the blank and bonus types before LineSymbolDir reads this.
const std::array<const char*, kSymbols> kStems = {"", "bar1", "bar2", "bar3", "red7", "blue7", "wild", "", "", ""};

std::string LineSymbolDir(int blur, int symbol, int kind) {
  const std::string z = std::string("zu_") + kStems[static_cast<std::size_t>(symbol)];
  if (blur == 0) {
    static constexpr const char* kSharp[] = {"_half", "_highlight_bloom", "_black", "_softflash", "_flash_bloom"};
    // Sharp line symbols have five pictures; higher kinds fall back to the normal one, so bar2
    // with kind 7 gives zu_bar2_half.
    return z + (kind < 5 ? kSharp[kind] : "_half");
  }
  static constexpr const char* kBlur[] = {"_blur_half_nml", "_blur_highlight", "_blur_half_black",
                                          "_blur_half_softflash", "_blur_half_flash"};
  if (kind < 5) return z + kBlur[kind];
  // Only the bars have a blurred rainbow.
  if (kind == 5 && symbol <= static_cast<int>(SYMBOL_TYPE::BAR_3)) return z + "_blur_half_rain";
  return z + "_blur_half_nml";
}

// Mode and blur choose one of four tables, and kind indexes it without a check. AnimationImageDir
// has already tested the range, and a new kind needs an entry in all four tables.
std::string BonusDir(int mode, int blur, int kind) {
  const std::string b = "zu_bonus_";
  if (mode == 0 && blur == 0) {
    static constexpr const char* k[] = {"big", "highlight_bloom", "big_black", "softflash_big", "flash_big_bloom",
                                        "flash_big_rain_bloom", "flash_big_half_top_bloom",
                                        "flash_big_half_under_bloom", "flash_big_rain_half_top_bloom",
                                        "flash_big_rain_half_under_bloom"};
    return b + k[kind];
  }
  if (mode == 1 && blur == 0) {
    static constexpr const char* k[] = {"flash_big_red_bloom", "flash_big_red_bloom", "big_black",
                                        "flash_big_red_bloom", "red_flash_big_bloom", "flash_big_rain_bloom",
                                        "flash_big_red_half_top_bloom", "flash_big_red_half_under_bloom",
                                        "flash_big_rain_half_top_bloom", "flash_big_rain_half_under_bloom"};
    return b + k[kind];
  }
  if (mode == 0) {
    static constexpr const char* k[] = {"blur_big_nml",  "blur_highlight", "blur_big_black", "blur_big_softflash",
                                        "blur_big_flash", "blur_big_rain",  "blur_big_nml",   "blur_big_nml",
                                        "blur_big_nml",  "blur_big_nml"};
    return b + k[kind];
  }
  static constexpr const char* k[] = {"blur_big_red",  "blur_big_red",  "blur_big_black", "blur_big_red",
                                      "blur_big_redflash", "blur_big_rain", "blur_big_red", "blur_big_red",
                                      "blur_big_red",  "blur_big_nml"};
  return b + k[kind];
}

// CellFrameName returns a reference, so its empty answer has to be an object that outlives the
// call.
const std::string kNoFrame;

}  // namespace

const std::array<const char*, kSymbols> AnimationImageDirNameHead = {
    "blank", "zu_bar1", "zu_bar2", "zu_bar3", "zu_red7", "zu_blue7", "zu_wild", "zu_bonus", "blank", "blank"};

std::string AnimationImageDir(int mode, int blur, int symbol, int kind) {
  if (mode < 0 || mode >= kModes || blur < 0 || blur >= kBlurs || symbol < 0 || symbol >= kSymbols || kind < 0 ||
      kind >= kKinds) {
    return "blank";
  }
  const SYMBOL_TYPE s = static_cast<SYMBOL_TYPE>(symbol);
  // The bonus picture is drawn whole on its centre cell.
  if (s == SYMBOL_TYPE::BLANK || s == SYMBOL_TYPE::BONUS_UPPER || s == SYMBOL_TYPE::BONUS_UNDER) return "blank";
  if (s == SYMBOL_TYPE::BONUS_CENTER) return BonusDir(mode, blur, kind);
  return LineSymbolDir(blur, symbol, kind);
}

// For mode 0, blur 0, symbol 1 and kind 2 this gives AnimationTextures/zu_bar1/zu_bar1_black. A
// symbol out of range uses entry 0, in line with the "blank" that AnimationImageDir returns for
// it.
std::string AnimationFolderPath(int mode, int blur, int symbol, int kind) {
  const int s = symbol >= 0 && symbol < kSymbols ? symbol : 0;
  return std::string("AnimationTextures/") + AnimationImageDirNameHead[static_cast<std::size_t>(s)] + "/" +
         AnimationImageDir(mode, blur, symbol, kind);
}

// The folder name is repeated as the file stem and the number padded to four digits: frame 7 of
// zu_bar1_black ends in zu_bar1_black/zu_bar1_black_0007.
std::string AnimationFrameName(const std::string& folderPath, const std::string& folder, int frame) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "_%04d", frame);
  return folderPath + "/" + folder + digits;
}

ReelZgrAnimationManager::ReelZgrAnimationManager(FrameCounter countFrames) : countFrames_(std::move(countFrames)) {
  AnimInitialize();
}

// Flattens the four indices with kind running fastest: mode 0, blur 1, symbol 2, kind 3 is entry
// (kSymbols + 2) * kKinds + 3. It checks nothing, so callers must pass values in range.
std::size_t ReelZgrAnimationManager::Folder(int mode, int blur, int symbol, int kind) {
  return static_cast<std::size_t>(((mode * kBlurs + blur) * kSymbols + symbol) * kKinds + kind);
}

int ReelZgrAnimationManager::SymbolAt(int reelNum, int idx) {
  return ToInt(CommonConstant::reelTable[static_cast<std::size_t>(wrap22(idx))][Reel(reelNum)]);
}

void ReelZgrAnimationManager::AnimInitialize() {
  mode_ = 0;
  // Replaces all the name lists with empty ones, so a second call doesn't append to the first
  // call's names.
  frameNames_.assign(static_cast<std::size_t>(kModes * kBlurs * kSymbols * kKinds), {});
  for (int m = 0; m < kModes; ++m) {
    for (int b = 0; b < kBlurs; ++b) {
      for (int s = 0; s < kSymbols; ++s) {
        for (int k = 0; k < kKinds; ++k) {
          const std::string folder = AnimationImageDir(m, b, s, k);
          const std::string path = AnimationFolderPath(m, b, s, k);
          // With no callback, or a negative count, the folder is taken as having no frames.
          // ValidKind then refuses the kind and CellFrameName returns an empty name.
          int count = countFrames_ ? countFrames_(path, folder) : 0;
          if (count < 0) count = 0;
          std::vector<std::string>& names = frameNames_[Folder(m, b, s, k)];
          for (int f = 0; f < count; ++f) names.push_back(AnimationFrameName(path, folder, f));
        }
      }
    }
  }
  cells_.fill(ZgrCell{});
  color_.fill(Rgba{});
  fadeCalled_.fill(false);
  blurred_.fill(false);
}

// Any state other than FREE_SPIN uses picture set 0. The cells notice the change in AdvanceCell
// and restart their frames there.
void ReelZgrAnimationManager::SetGameMode(SPIN_STATE state) { mode_ = state == SPIN_STATE::FREE_SPIN ? 1 : 0; }

int ReelZgrAnimationManager::FrameCount(int mode, int blur, int symbol, int kind) const {
  if (mode < 0 || mode >= kModes || blur < 0 || blur >= kBlurs || symbol < 0 || symbol >= kSymbols || kind < 0 ||
      kind >= kKinds) {
    return 0;
  }
  return static_cast<int>(frameNames_[Folder(mode, blur, symbol, kind)].size());
}

// A kind that is out of range, or has no frames for this symbol, becomes the normal picture 0. The
// answer holds for the mode and blur at the time of the call.
int ReelZgrAnimationManager::ValidKind(int reelNum, int idx, int kind) const {
  const int blur = blurred_[Reel(reelNum)] ? 1 : 0;
  if (kind < 0 || kind >= kKinds || FrameCount(mode_, blur, SymbolAt(reelNum, idx), kind) == 0) return 0;
  return kind;
}

// ---- per tick ----

void ReelZgrAnimationManager::AdvanceCell(int reelNum, int idx, float dt) {
  ZgrCell& c = cells_[CellIndex(reelNum, idx)];
  const int blur = blurred_[Reel(reelNum)] ? 1 : 0;
  if (c.shownMode != mode_ || c.shownBlur != blur) {
    // Another picture set: its frames start from the first.
    c.frame = 0;
    c.shownMode = mode_;
    c.shownBlur = blur;
  }
  const int count = FrameCount(mode_, blur, SymbolAt(reelNum, idx), c.kind);
  const float step = c.changeKomaSeconds > 0.0f ? c.changeKomaSeconds : CHANGE_KOMA_SECOND;
  c.komaDeltaTime += dt;
  if (c.komaDeltaTime >= step) {
    // Keep the remainder, so a frame lasts its time at any tick length.
    const int frames = static_cast<int>(std::floor(c.komaDeltaTime / step));
    // With a step of 0.04 s and 0.10 s gathered, two frames pass and 0.02 s stay for the next
    // update.
    c.komaDeltaTime -= static_cast<float>(frames) * step;
    // The frame wraps round the list: frame 5 of 6 moved on by 2 is frame 1. The test for an empty
    // list avoids a modulo by zero.
    c.frame = count > 0 ? (c.frame + frames) % count : 0;
  }
  if (c.isOneshot) {
    // The life runs out after the frame step, so a change to the next kind has the last word on
    // the frame shown.
    c.lifeSpan -= dt;
    if (c.lifeSpan < 0.0f) FinishedOneShotAnimation(reelNum, idx);
  }
}

void ReelZgrAnimationManager::Update(float dt) {
  for (int r = 0; r < REEL_NUM; ++r) {
    for (int i = 0; i < kCells; ++i) AdvanceCell(r, i, dt);
    if (fadeCalled_[Reel(r)]) {
      fadeTime_[Reel(r)] += dt;
      // The grey level rises in a straight line from 0 to 1 over kFadeSeconds and is capped there,
      // so a long tick still ends on full white.
      const float t = std::min(fadeTime_[Reel(r)] / kFadeSeconds, 1.0f);
      color_[Reel(r)] = Rgba{t, t, t, 1.0f};
      if (t >= 1.0f) fadeCalled_[Reel(r)] = false;
    }
  }
}

// ---- lamps ----

void ReelZgrAnimationManager::ReelGawaActivate(int reelNum, REEL_GAWA_TYPE type, int animationClip,
                                               float animationSpeed) {
  const int t = static_cast<int>(type);
  if (t < 0 || t >= 4) return;
  auto& reel = lamps_[Reel(reelNum)];
  // The full lamp and the partial lamps exclude each other, while several partial lamps may be lit
  // together. Slot 0 is the full one.
  if (type == REEL_GAWA_TYPE::FULL) {
    for (int k = 1; k < 4; ++k) reel[static_cast<std::size_t>(k)].visible = false;
  } else {
    reel[0].visible = false;
  }
  reel[static_cast<std::size_t>(t)] = GawaLamp{true, animationClip, animationSpeed};
}

void ReelZgrAnimationManager::AllReelGawaActivate(REEL_GAWA_TYPE type, int animationClip, float animationSpeed) {
  for (int r = 0; r < REEL_NUM; ++r) ReelGawaActivate(r, type, animationClip, animationSpeed);
}

// Hides the lamp but keeps its clip and speed. Hiding a partial lamp doesn't bring the full one
// back.
void ReelZgrAnimationManager::ReelGawaDeactivate(int reelNum, REEL_GAWA_TYPE type) {
  const int t = static_cast<int>(type);
  if (t >= 0 && t < 4) lamps_[Reel(reelNum)][static_cast<std::size_t>(t)].visible = false;
}

void ReelZgrAnimationManager::AllReelGawaDeactivate(REEL_GAWA_TYPE type) {
  for (int r = 0; r < REEL_NUM; ++r) ReelGawaDeactivate(r, type);
}

void ReelZgrAnimationManager::ReelGawaAnimInitialize() {
  for (auto& reel : lamps_) reel.fill(GawaLamp{});
  AllReelGawaActivate(REEL_GAWA_TYPE::FULL, 0, 1.0f);
}

const GawaLamp& ReelZgrAnimationManager::Lamp(int reelNum, REEL_GAWA_TYPE type) const {
  const int t = static_cast<int>(type);
  // An unknown type answers with slot 0, so the reference is valid for any input.
  return lamps_[Reel(reelNum)][static_cast<std::size_t>(t >= 0 && t < 4 ? t : 0)];
}

// ---- pictures ----

void ReelZgrAnimationManager::DoAnimationDesignatedIndex(int reelNum, int idx, ANIMATION_KIND animationType,
                                                         float lifespan, ANIMATION_KIND nextAnimationIdx,
                                                         float waitFrameTime) {
  ZgrCell& c = cells_[CellIndex(reelNum, idx)];
  const int kind = ValidKind(reelNum, idx, static_cast<int>(animationType));
  // Asking again for the kind already shown leaves its frame alone, so repeated requests don't
  // make the animation stutter.
  if (kind != c.kind) c.frame = 0;
  c.kind = kind;
  // Exactly -1 means no time limit. With any other value the cell becomes a one-shot, and the kind
  // that follows it is checked now, not when the time is up.
  if (lifespan != -1.0f) {
    c.isOneshot = true;
    c.lifeSpan = lifespan;
    c.nextKind = ValidKind(reelNum, idx, static_cast<int>(nextAnimationIdx));
  } else {
    c.isOneshot = false;
  }
  c.changeKomaSeconds = waitFrameTime > 0.0f ? waitFrameTime : CHANGE_KOMA_SECOND;
}

void ReelZgrAnimationManager::StopAnimationDesignatedIndex(int reelNum, int idx) {
  ZgrCell& c = cells_[CellIndex(reelNum, idx)];
  if (c.kind != 0) c.frame = 0;
  c.kind = 0;
  c.isOneshot = false;
  c.changeKomaSeconds = CHANGE_KOMA_SECOND;
  c.komaDeltaTime = CHANGE_KOMA_SECOND;  // the normal picture from the next update
}

void ReelZgrAnimationManager::DoAnimationDesignatedReel(int reelNum, ANIMATION_KIND animationType, float lifespan,
                                                        ANIMATION_KIND nextAnimationIdx, float waitFrameTime) {
  for (int i = 0; i < kCells; ++i) {
    DoAnimationDesignatedIndex(reelNum, i, animationType, lifespan, nextAnimationIdx, waitFrameTime);
  }
}

void ReelZgrAnimationManager::StopAnimationDesignatedReel(int reelNum) {
  for (int i = 0; i < kCells; ++i) StopAnimationDesignatedIndex(reelNum, i);
}

// Goes through the whole strip, so cells out of view are animated too and are right when they turn
// into sight. The versions for all reels call this once per reel.
void ReelZgrAnimationManager::DoAnimationDesignatedReelSymbol(int reelNum, SYMBOL_TYPE symbol,
                                                              ANIMATION_KIND animationType, float lifespan,
                                                              ANIMATION_KIND nextAnimationIdx, float waitFrameTime) {
  for (int i = 0; i < kCells; ++i) {
    if (SymbolAt(reelNum, i) == ToInt(symbol)) {
      DoAnimationDesignatedIndex(reelNum, i, animationType, lifespan, nextAnimationIdx, waitFrameTime);
    }
  }
}

void ReelZgrAnimationManager::StopAnimationDesignatedReelZgrKind(int reelNum, SYMBOL_TYPE symbol) {
  for (int i = 0; i < kCells; ++i) {
    if (SymbolAt(reelNum, i) == ToInt(symbol)) StopAnimationDesignatedIndex(reelNum, i);
  }
}

void ReelZgrAnimationManager::DoAnimationDesignatedZgrKind(SYMBOL_TYPE symbol, ANIMATION_KIND animationType,
                                                           float lifespan, ANIMATION_KIND nextAnimationIdx,
                                                           float waitFrameTime) {
  for (int r = 0; r < REEL_NUM; ++r) {
    DoAnimationDesignatedReelSymbol(r, symbol, animationType, lifespan, nextAnimationIdx, waitFrameTime);
  }
}

void ReelZgrAnimationManager::StopAnimationDesignatedZgrKind(SYMBOL_TYPE symbol) {
  for (int r = 0; r < REEL_NUM; ++r) StopAnimationDesignatedReelZgrKind(r, symbol);
}

void ReelZgrAnimationManager::AllZgrBlackOut() {
  // Symbols 1 to 7 cover the line symbols and the bonus; the others use the blank folder and have
  // nothing to darken.
  for (int s = 1; s <= 7; ++s) DoAnimationDesignatedZgrKind(static_cast<SYMBOL_TYPE>(s), ANIMATION_KIND::BLACK);
}

void ReelZgrAnimationManager::AllZgrReturnNormalState() {
  for (int s = 1; s <= 7; ++s) StopAnimationDesignatedZgrKind(static_cast<SYMBOL_TYPE>(s));
}

void ReelZgrAnimationManager::FadeZgrAnimation(int reelNum) {
  const std::size_t r = Reel(reelNum);
  // A call during a running fade doesn't start it again from black. The return to normal below
  // happens at each call and covers the symbols of all reels, not just this one.
  if (!fadeCalled_[r]) {
    fadeCalled_[r] = true;
    fadeTime_[r] = 0.0f;
    color_[r] = Rgba{0.0f, 0.0f, 0.0f, 1.0f};
  }
  AllZgrReturnNormalState();
}

// A fade cut short ends on white, never on the grey it had reached.
void ReelZgrAnimationManager::ForceStopFadeAnimation() {
  for (std::size_t r = 0; r < REEL_NUM; ++r) {
    fadeCalled_[r] = false;
    color_[r] = Rgba{};
  }
}

void ReelZgrAnimationManager::FinishedOneShotAnimation(int reelNum, int zgrBaseNum) {
  ZgrCell& c = cells_[CellIndex(reelNum, zgrBaseNum)];
  c.isOneshot = false;
  c.lifeSpan = -1.0f;
  // Compared before kind is overwritten: a one-shot followed by its own kind runs on without a
  // jump. The next kind has no time limit and uses the standard frame time, not the one-shot's.
  if (c.kind != c.nextKind) c.frame = 0;
  c.kind = c.nextKind;
  c.changeKomaSeconds = CHANGE_KOMA_SECOND;
}

// Takes the same way out as a one-shot whose time is up, so the cells go on to their next kind and
// not straight to normal.
void ReelZgrAnimationManager::ForceFinishedOneShotAnimation() {
  for (int r = 0; r < REEL_NUM; ++r) {
    for (int i = 0; i < kCells; ++i) {
      if (cells_[CellIndex(r, i)].isOneshot) FinishedOneShotAnimation(r, i);
    }
  }
}

// Sets the frame timers of all cells to the same start, so cells with equal frame times change
// together. Frames and remaining lifespans are kept.
void ReelZgrAnimationManager::AnimationWaitTimeReset() {
  for (ZgrCell& c : cells_) c.komaDeltaTime = 0.0f;
}

void ReelZgrAnimationManager::reelBlurJudge(int reelNum, bool rotate) { blurred_[Reel(reelNum)] = rotate; }

std::optional<int> ReelZgrAnimationManager::GetZgrIdxNearTargetIdx(int reelNum, int tgtIdx, SYMBOL_TYPE tgtZgr) const {
  // Searches outwards from the target and tries the higher index first, so of two equally near
  // cells the higher wins. From cell 21 it looks at 0, then 20. Half the strip in both directions
  // covers the whole reel, and nullopt means that the reel doesn't carry the symbol.
  for (int d = 0; d <= kCells / 2; ++d) {
    for (int sign : {1, -1}) {
      const int i = wrap22(tgtIdx + sign * d);
      if (SymbolAt(reelNum, i) == ToInt(tgtZgr)) return i;
      if (d == 0) break;
    }
  }
  return std::nullopt;
}

void ReelZgrAnimationManager::StopAllAnimation() {
  ReelGawaAnimInitialize();
  for (ZgrCell& c : cells_) {
    if (c.kind != 0) c.frame = 0;
    c.kind = 0;
    c.isOneshot = false;
  }
  // The toggles are cleared as well, so that the next SetAnimZgrKind for a symbol switches it on
  // and not off.
  AnimationSymbol_.fill(false);
}

bool ReelZgrAnimationManager::KomaIsInAnimation(int reelNum, int komaIdx) const {
  return cells_[CellIndex(reelNum, komaIdx)].kind != 0;
}

bool ReelZgrAnimationManager::OneShotAnimationPlay(int reelNum, int idx) const {
  return cells_[CellIndex(reelNum, idx)].isOneshot;
}

void ReelZgrAnimationManager::SetAnimZgrKind(SYMBOL_TYPE zgrKind) {
  const int s = ToInt(zgrKind);
  if (s < 0 || s >= kSymbols) return;
  // Works as a switch for each symbol: one call starts the animation on all reels, the next one
  // stops it. Values out of range are ignored.
  AnimationSymbol_[static_cast<std::size_t>(s)] = !AnimationSymbol_[static_cast<std::size_t>(s)];
  if (AnimationSymbol_[static_cast<std::size_t>(s)]) {
    DoAnimationDesignatedZgrKind(zgrKind, ANIMATION_KIND::NONE);
  } else {
    StopAnimationDesignatedZgrKind(zgrKind);
  }
}

const ZgrCell& ReelZgrAnimationManager::Cell(int reelNum, int idx) const { return cells_[CellIndex(reelNum, idx)]; }

const std::string& ReelZgrAnimationManager::CellFrameName(int reelNum, int idx) const {
  const ZgrCell& c = cells_[CellIndex(reelNum, idx)];
  const int blur = blurred_[Reel(reelNum)] ? 1 : 0;
  const auto& names = frameNames_[Folder(mode_, blur, SymbolAt(reelNum, idx), c.kind)];
  if (names.empty()) return kNoFrame;
  // The mode or blur may have changed since the last update, leaving a frame beyond the end of the
  // new list. The modulo keeps it inside: frame 9 in a list of 4 reads entry 1.
  return names[static_cast<std::size_t>(c.frame) % names.size()];
}

}  // namespace tomira::reels
