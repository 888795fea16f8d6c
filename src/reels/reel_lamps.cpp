/*
 * Turns lamp events and patterns into animations on strip cells and reel-side lamps, and fades the
 * grey of the background and the waku. An event selects a pattern from LightsEventProp, and
 * execLightingAnimation resolves it through a switch, two group tables and a chain of five-reel
 * groups. The window methods choose cells by the reel's present centre, so their result fits only
 * while the reel stays there; several of them test finishMove first. Broad changes come before
 * narrow ones throughout, since a later call draws over an earlier one.
 */
#include "reels/reel_lamps.hpp"

#include "reels/lights_event_table.hpp"

namespace tomira::reels {

namespace {

using P = ANIMATION_PATTERN;
using K = ANIMATION_KIND;
using G = REEL_GAWA_TYPE;
using S = SYMBOL_TYPE;

// The reel (0..4) of a pattern in a group of five starting at `first`, or -1.
int Nth(P p, P first) {
  // Relies on the five patterns of a group being consecutive in the enum, reel 1 first: first + 2
  // gives 2, first + 5 gives -1.
  const int n = static_cast<int>(p) - static_cast<int>(first);
  return n >= 0 && n < 5 ? n : -1;
}

// The table is indexed by cell, then by reel. The cell may run off either end of the strip, so 23
// reads cell 1 and -1 reads cell 21; the reel must be valid.
SYMBOL_TYPE SymbolAt(int reel, int idx) {
  return CommonConstant::reelTable[static_cast<std::size_t>(wrap22(idx))][static_cast<std::size_t>(reel)];
}

// Works on fixed cell numbers and does not consult reelTable, so a change to the strips has to be
// carried over here by hand.
int BonusPoints(int centre) { return centre == 19 ? 2 : (centre >= 17 && centre <= 21 ? 1 : 0); }

// The symbol patterns: R1..R5 then ALL, per symbol and kind (NONE = back to normal).
struct SymbolGroup {
  P first;
  S symbol;
  K kind;
};
// Each entry covers six consecutive patterns from `first`, so the enum must keep that order and
// the ranges must not overlap; the first entry that fits is used.
constexpr SymbolGroup kSymbolGroups[] = {
    {P::R1_WILD_ZGR_FLASH, S::WILD, K::FLASH},           {P::R1_WILD_ZGR_HIGHLIGHT, S::WILD, K::HIGHLIGHT},
    {P::R1_WILD_ZGR_NORMAL, S::WILD, K::NONE},           {P::R1_R_SEVEN_ZGR_RAINBOW, S::RED_SEVEN, K::RAINBOW},
    {P::R1_R_SEVEN_ZGR_FLASH, S::RED_SEVEN, K::FLASH},   {P::R1_R_SEVEN_ZGR_HIGHLIGHT, S::RED_SEVEN, K::HIGHLIGHT},
    {P::R1_R_SEVEN_ZGR_NORMAL, S::RED_SEVEN, K::NONE},   {P::R1_B_SEVEN_ZGR_RAINBOW, S::BLUE_SEVEN, K::RAINBOW},
    {P::R1_B_SEVEN_ZGR_FLASH, S::BLUE_SEVEN, K::FLASH},  {P::R1_B_SEVEN_ZGR_HIGHLIGHT, S::BLUE_SEVEN, K::HIGHLIGHT},
    {P::R1_B_SEVEN_ZGR_NORMAL, S::BLUE_SEVEN, K::NONE},  {P::R1_BONUS_ZGR_RAINBOW, S::BONUS_CENTER, K::RAINBOW},
    {P::R1_BONUS_ZGR_FLASH, S::BONUS_CENTER, K::FLASH},  {P::R1_BONUS_ZGR_HIGHLIGHT, S::BONUS_CENTER, K::HIGHLIGHT},
    {P::R1_BONUS_ZGR_NORMAL, S::BONUS_CENTER, K::NONE},
};

// Lamp patterns that set one clip on the FULL lamp: the all-reels form acts
// on the firing reel, R1..R5 on their reel.
struct ClipGroup {
  P single;  // P::NONE when the group has no all-reels form
  P first;
  int clip;
};
constexpr ClipGroup kClipGroups[] = {
    {P::REEL_GAWA_LIGHTS_ON, P::R1_GAWA_ON, 0},          {P::REEL_GAWA_RBW_ON_NML, P::R1_GAWA_RBW_ON_NML, 1},
    {P::REEL_GAWA_WHITERED_ON, P::R1_GAWA_WHITERED_ON, 10}, {P::REEL_GAWA_BLUEGREEN_ON, P::R1_GAWA_BLUEGREEN_ON, 4},
    {P::NONE, P::R1_GAWA_SOFTFLASH_ON, -1},              {P::NONE, P::R1_GAWA_FLASH_ON, -2},
    {P::REEL_GAWA_LIGHTS_GREEN_ON, P::R1_GAWA_GREEN_ON, 3}, {P::REEL_GAWA_LIGHTS_RED_ON, P::R1_GAWA_RED_ON, 2},
};

}  // namespace

// Starts from the present value, so a fade that interrupts another continues without a jump. When
// the value is already at the target nothing runs.
void GreyFade::Start(float target, float time) {
  from = value;
  to = target;
  seconds = time;
  elapsed = 0.0f;
  running = value != target;
  if (!running) value = target;
}

void GreyFade::Step(float dt) {
  if (!running) return;
  elapsed += dt;
  // Ends exactly on the target whatever the last step's length, and keeps a zero duration away
  // from the division below.
  if (seconds <= 0.0f || elapsed >= seconds) {
    value = to;
    running = false;
    return;
  }
  // From 0.25 to 1.0 over 0.75 s, the value after 0.3 s is 0.25 + 0.75 * 0.4 = 0.55.
  value = from + (to - from) * (elapsed / seconds);
}

void ReelLamps::Tick(float dt) {
  backGroundColorChange_.Step(dt);
  wakuColorChange_.Step(dt);
}

void ReelLamps::ExecLightingAnimation(int reel, ANIMATION_EVENT_TYPE event) {
  const int e = static_cast<int>(event);
  // An event outside the table is ignored, so it cannot index past the end.
  if (e < 0 || e >= kAnimationEventCount) return;
  execLightingAnimation(reel, LightsEventProp[static_cast<std::size_t>(e)].animPat);
}

// The number is cast unchecked, so callers must pass a valid ANIMATION_KIND value.
void ReelLamps::Apply(int r, int idx, int kind) {
  zgr_.DoAnimationDesignatedIndex(r, idx, static_cast<K>(kind));
}

void ReelLamps::execLightingAnimation(int reelNum, ANIMATION_PATTERN p) {
  // Matters only to patterns that act on the firing reel; those with a reel in their name take it
  // from Nth.
  const int reel = reelNum >= 0 && reelNum < REEL_NUM ? reelNum : 0;
  int n = -1;
  switch (p) {
    case P::REEL_EMPHASISE_BG_WAKU_ON: SwithEmphasise(REEL_EMPHASISE_TYPE::BACK_WAKU); return;
    case P::REEL_EMPHASISE_BG_ON: SwithEmphasise(REEL_EMPHASISE_TYPE::BACK); return;
    case P::REEL_EMPHASISE_OFF: SwithEmphasise(REEL_EMPHASISE_TYPE::NONE); return;
    case P::REEL_GAWA_RBW_ON_DISPARATE: {
      static constexpr int kUp[] = {6, 7, 8, 9, 9};
      static constexpr int kUnder[] = {5, 6, 7, 8, 10};
      zgr_.ReelGawaActivate(reel, G::UP, kUp[reel], 1.0f);
      zgr_.ReelGawaActivate(reel, G::UNDER, kUnder[reel], 1.0f);
      return;
    }
    case P::REEL_GAWA_LIGHTS_OFF: zgr_.AllReelGawaDeactivate(G::FULL); return;
    case P::REEL_GAWA_UNDER_RED_FLASH: zgr_.AllReelGawaActivate(G::UNDER, 3, 1.0f); return;
    case P::REEL_GAWA_TOP_GREEN_FLASH: zgr_.AllReelGawaActivate(G::UP, 4, 1.0f); return;
    case P::ALL_ZGR_RETURN_NORMALSTATE: zgr_.AllZgrReturnNormalState(); return;
    case P::ALL_ZGR_FADE_RETURN_NORMALSTATE: zgr_.FadeZgrAnimation(reel); return;
    case P::ALL_ZGR_BLACKOUT: zgr_.AllZgrBlackOut(); return;
    case P::NEAR_R_SEVEN_ZGR_HIGHLIGHT:
    case P::NEAR_B_SEVEN_ZGR_HIGHLIGHT: {
      const S symbol = p == P::NEAR_R_SEVEN_ZGR_HIGHLIGHT ? S::RED_SEVEN : S::BLUE_SEVEN;
      // The search is given targetIdx, the cell the reel will finally stop on, not the present
      // centre, so the choice does not depend on how far the reel has turned.
      for (int r = 0; r < REEL_NUM; ++r) {
        // A strip without that symbol lights nothing.
        if (const auto idx = zgr_.GetZgrIdxNearTargetIdx(r, machine_.Reel(r).targetIdx, symbol)) {
          zgr_.DoAnimationDesignatedIndex(r, *idx, K::HIGHLIGHT);
        }
      }
      return;
    }
    default:
      break;
  }
  for (const ClipGroup& g : kClipGroups) {
    // Without the test against P::NONE, the pattern NONE would match the groups that have no
    // all-reels form and switch a lamp on.
    if (g.single != P::NONE && p == g.single) return zgr_.ReelGawaActivate(reel, G::FULL, g.clip, 1.0f);
    if ((n = Nth(p, g.first)) >= 0) return zgr_.ReelGawaActivate(n, G::FULL, g.clip, 1.0f);
  }
  for (const SymbolGroup& g : kSymbolGroups) {
    // 0 to 4 name one reel and 5 means all of them: R1_WILD_ZGR_FLASH + 2 flashes the wilds of
    // reel index 2 only, + 5 those of every reel.
    const int k = static_cast<int>(p) - static_cast<int>(g.first);
    if (k < 0 || k > 5) continue;
    for (int r = 0; r < REEL_NUM; ++r) {
      if (k < 5 && r != k) continue;
      if (g.kind == K::NONE) {
        zgr_.StopAnimationDesignatedReelZgrKind(r, g.symbol);
      } else {
        zgr_.DoAnimationDesignatedReelSymbol(r, g.symbol, g.kind);
      }
    }
    return;
  }
  // Nth gives -1 on a miss, so n is a usable reel only inside the branch that matched.
  if ((n = Nth(p, P::R1_GAWA_SOFTFLASH_ON_3RROTVER)) >= 0) {
    zgr_.ReelGawaActivate(n, G::UP, 11, 0.25f);
    zgr_.ReelGawaActivate(n, G::UNDER, 11, 0.25f);
  } else if ((n = Nth(p, P::R1_GAWA_OFF)) >= 0) {
    zgr_.ReelGawaDeactivate(n, G::FULL);
  } else if ((n = Nth(p, P::R1_GAWA_UNDER_RED_FLASH)) >= 0) {
    zgr_.ReelGawaActivate(n, G::UNDER, 3, 1.0f);
  } else if ((n = Nth(p, P::R1_GAWA_TOP_GREEN_FLASH)) >= 0) {
    zgr_.ReelGawaActivate(n, G::UP, 4, 1.0f);
  } else if ((n = Nth(p, P::R1_ZGR_RETURN_NORMALSTATE)) >= 0) {
    zgr_.StopAnimationDesignatedReel(n);
  } else if ((n = Nth(p, P::R1_ZGR_RETURN_BLACKOUT)) >= 0) {
    zgr_.DoAnimationDesignatedReel(n, K::BLACK);
  } else if ((n = Nth(p, P::R1_ZGR_HIGHLIGHT)) >= 0) {
    zgr_.DoAnimationDesignatedReel(n, K::HIGHLIGHT);
  } else if ((n = Nth(p, P::R1_ZGR_FLASH)) >= 0) {
    zgr_.DoAnimationDesignatedReel(n, K::FLASH);
  } else if ((n = Nth(p, P::R1_ZGR_SOFTFLASH)) >= 0) {
    zgr_.DoAnimationDesignatedReel(n, K::SOFT_FLASH);
  } else if ((n = Nth(p, P::R1_ZGR_SLOW_SOFTFLASH)) >= 0) {
    zgr_.DoAnimationDesignatedReel(n, K::SOFT_FLASH, -1.0f, K::NONE, 0.25f);
  } else if ((n = Nth(p, P::R1_INFRAME_ZGR_ON)) >= 0) {
    // The window is reset first and the bonus lit over it; the other way round, the reset would
    // overwrite the bonus cells.
    ChangeLightZgrInFrame(n, 0, 0, 0);
    BonusOnlyHighLight(n, 6, 1, 7);
  } else if ((n = Nth(p, P::R1_INFRAME_ZGR_HIGHLIGHT)) >= 0) {
    ChangeLightZgrInFrame(n, 6, 1, 7);
  } else if ((n = Nth(p, P::R1_ZGR_ONESHOT_FLASH)) >= 0) {
    zgr_.DoAnimationDesignatedReel(n, K::FLASH, 0.75f, K::NONE);
  } else if ((n = Nth(p, P::R1_ZGR_ONESHOT_FLASH_HIGHLIGHT)) >= 0) {
    zgr_.DoAnimationDesignatedReel(n, K::FLASH, 0.5f, K::HIGHLIGHT, 0.05f);
  } else if ((n = Nth(p, P::R1_ZGR_ONESHOT_FLASH_INFRAME_HIGHLIGHT)) >= 0) {
    ToHighLightZgrInFrame(n, K::FLASH, 0.5f, 0.05f);
  } else if ((n = Nth(p, P::R1_ZGR_OFF_WILD_HIGHLIGHT)) >= 0) {
    // The whole reel goes black before its wilds are lit, as the blackout would otherwise cover
    // them too.
    zgr_.DoAnimationDesignatedReel(n, K::BLACK);
    zgr_.DoAnimationDesignatedReelSymbol(n, S::WILD, K::HIGHLIGHT);
  } else if ((n = Nth(p, P::R1_ZGR_NORMAL_WILD_HIGHLIGHT)) >= 0) {
    zgr_.StopAnimationDesignatedReel(n);
    zgr_.DoAnimationDesignatedReelSymbol(n, S::WILD, K::HIGHLIGHT);
  }
  // NONE and the four reach/bonus highlight patterns do nothing.
}

// ---- window cells ----

void ReelLamps::BonusCheck(int ReelNum, bool& upper, bool& bottom) const {
  // The other methods take BONUS_UPPER at a cell to mean BONUS_CENTER one index higher, and
  // BONUS_UNDER one index lower. A bonus centre two cells away therefore still has a part inside
  // the three-cell window, and these flags report that.
  const int c = Centre(ReelNum);
  upper = SymbolAt(ReelNum, c + 2) == S::BONUS_CENTER;
  bottom = SymbolAt(ReelNum, c - 2) == S::BONUS_CENTER;
}

// Lights the three window cells and blacks out the rest of the strip. A bonus is lit through its
// centre cell: if the reel's centre shows BONUS_UPPER, the animation goes to c + 1 with the
// `upper` kind. Bonus centres at c + 2 and c - 2 count as partly visible and are spared the
// blackout.
void ReelLamps::ChangeLightZgrInFrame(int r, int upper, int center, int bottom) {
  const int c = Centre(r);
  bool up = false, down = false;
  BonusCheck(r, up, down);
  for (int i = 0; i < kCells; ++i) {
    if (i == c) {
      const S s = SymbolAt(r, c);
      if (s == S::BONUS_UPPER) Apply(r, c + 1, upper);
      else if (s == S::BONUS_UNDER) Apply(r, c - 1, bottom);
      else Apply(r, c, center);
    } else if (i == wrap22(c + 1) || i == wrap22(c - 1)) {
      // A bonus centre next to the middle is left alone, because the i == c branch has charge of
      // it; setting it here could replace its `upper` or `bottom` kind with `center`.
      if (SymbolAt(r, i) != S::BONUS_CENTER) Apply(r, i, center);
    } else if (i == wrap22(c + 2) && up) {
      Apply(r, i, upper);
    } else if (i == wrap22(c - 2) && down) {
      Apply(r, i, bottom);
    } else {
      Apply(r, i, static_cast<int>(K::BLACK));
    }
  }
}

// Chooses cells as ChangeLightZgrInFrame does, but passes the same kind for all of them. What
// varies is the fallback: highlight inside the window, the upper or bottom highlight for a bonus
// reaching in, black elsewhere.
void ReelLamps::ToHighLightZgrInFrame(int r, ANIMATION_KIND kind, float lifespan, float wait) {
  const int c = Centre(r);
  bool up = false, down = false;
  BonusCheck(r, up, down);
  const auto flash = [&](int idx, K fallback) { zgr_.DoAnimationDesignatedIndex(r, idx, kind, lifespan, fallback, wait); };
  for (int i = 0; i < kCells; ++i) {
    if (i == c) {
      const S s = SymbolAt(r, c);
      if (s == S::BONUS_UPPER) flash(c + 1, K::HIGHLIGHT_UPPER);
      else if (s == S::BONUS_UNDER) flash(c - 1, K::HIGHLIGHT_BOTTOM);
      else flash(c, K::HIGHLIGHT);
    } else if (i == wrap22(c + 1) || i == wrap22(c - 1)) {
      if (SymbolAt(r, i) != S::BONUS_CENTER) flash(i, K::HIGHLIGHT);
    } else if (i == wrap22(c + 2) && up) {
      flash(i, K::HIGHLIGHT_UPPER);
    } else if (i == wrap22(c - 2) && down) {
      flash(i, K::HIGHLIGHT_BOTTOM);
    } else {
      flash(i, K::BLACK);
    }
  }
}

// Touches only cells out of view, so whatever runs in the window, or on a bonus reaching into it,
// goes on.
void ReelLamps::ZgrOffOutOfFrame(int r) {
  const int c = Centre(r);
  bool up = false, down = false;
  BonusCheck(r, up, down);
  for (int i = 0; i < kCells; ++i) {
    if (i == c || i == wrap22(c + 1) || i == wrap22(c - 1)) continue;
    if ((i == wrap22(c + 2) && up) || (i == wrap22(c - 2) && down)) continue;
    Apply(r, i, static_cast<int>(K::BLACK));
  }
}

void ReelLamps::BonusOnlyHighLight(int r, int upper, int center, int bottom) {
  const int c = Centre(r);
  const S s = SymbolAt(r, c);
  if (s == S::BONUS_UPPER) Apply(r, c + 1, upper);
  if (s == S::BONUS_UNDER) Apply(r, c - 1, bottom);
  if (s == S::BONUS_CENTER) Apply(r, c, center);
  // Takes the nearest bonus centre not handled above and stops there. One at c - 2 gets `bottom`;
  // one at c + 3 is wholly outside the window and goes black. A centre at distance 1 is covered by
  // the BONUS_UPPER and BONUS_UNDER cases.
  for (int d : {2, -2, 3, -3, 4, -4}) {
    if (SymbolAt(r, c + d) != S::BONUS_CENTER) continue;
    Apply(r, c + d, d == 2 ? upper : (d == -2 ? bottom : static_cast<int>(K::BLACK)));
    break;
  }
}

void ReelLamps::OverDrawZgrOutOfFrame(int r) {
  if (!machine_.Reel(r).finishMove) return;
  ZgrOffOutOfFrame(r);
  BonusOnlyHighLight(r, 6, 1, 7);
}

// Does not test finishMove; the caller must know that the reel's present centre is the one to
// light.
void ReelLamps::OverDrawStoppedReelZgrLamp(int r) {
  ChangeLightZgrInFrame(r, 0, 0, 0);
  BonusOnlyHighLight(r, 6, 1, 7);
}

void ReelLamps::OverDrawReelZgrLamp() {
  for (int r = 0; r < REEL_NUM; ++r) OverDrawStoppedReelZgrLamp(r);
}

bool ReelLamps::StopReelBonusOverFive() const {
  int points = 0;
  for (int r = 0; r < REEL_NUM; ++r) {
    if (machine_.Reel(r).finishMove) points += BonusPoints(Centre(r));
  }
  // Needs at least five points from stopped reels: centres 19, 19 and 17 give 2 + 2 + 1 = 5 and
  // pass, two reels at 19 give 4 and do not.
  return points > 4;
}

// In a free spin a stopped reel's bonus is lit at once; otherwise it waits until the stopped reels
// together pass StopReelBonusOverFive, and then uses other kinds.
void ReelLamps::OverDrawFreespinBnsLamp(int r) {
  if (!machine_.Reel(r).finishMove) return;
  if (machine_.Plan().freeSpin) {
    BonusOnlyHighLight(r, 6, 1, 7);
  } else if (StopReelBonusOverFive()) {
    BonusOnlyHighLight(r, 8, 5, 9);
  }
}

void ReelLamps::InLineZgrHighlight() {
  // Everything is blacked out first so that only symbols on a line stand out. Line entries outside
  // 1 to 6 are skipped. The highlight is asked for by reel and symbol, not by row, and two lines
  // sharing a symbol simply ask twice.
  for (int s = 0; s < kSymbols; ++s) zgr_.DoAnimationDesignatedZgrKind(static_cast<S>(s), K::BLACK);
  for (const auto& line : machine_.Plan().lineSymbols) {
    for (int r = 0; r < REEL_NUM; ++r) {
      const int s = line[static_cast<std::size_t>(r)];
      if (s >= 1 && s <= 6) zgr_.DoAnimationDesignatedReelSymbol(r, static_cast<S>(s), K::HIGHLIGHT);
    }
  }
}

// The bonus pass comes last because both branches redraw the strips and would cover it.
void ReelLamps::ReelMoveFinishedZgrShow() {
  if (machine_.Plan().paid) {
    InLineZgrHighlight();
  } else {
    OverDrawReelZgrLamp();
  }
  for (int r = 0; r < REEL_NUM; ++r) OverDrawFreespinBnsLamp(r);
}

// Both calls return early while the reel is moving, so this has an effect only once finishMove is
// set.
void ReelLamps::AfterLampUpdate(int reel) {
  OverDrawZgrOutOfFrame(reel);
  OverDrawFreespinBnsLamp(reel);
}

// Clears running effects before setting the resting look, then puts the bonus lighting back on
// reels that have stopped.
void ReelLamps::ForceChangeDefaultAnimation() {
  zgr_.ForceFinishedOneShotAnimation();
  SwithEmphasise(REEL_EMPHASISE_TYPE::NONE);
  for (int s = 0; s < kSymbols; ++s) zgr_.StopAnimationDesignatedZgrKind(static_cast<S>(s));
  zgr_.AllReelGawaActivate(G::FULL, 0, 1.0f);
  for (int r = 0; r < REEL_NUM; ++r) OverDrawFreespinBnsLamp(r);
}

// Like ForceChangeDefaultAnimation, but ends on the result display, with the paid lines or the
// plain window, instead of normal symbols.
void ReelLamps::ForceChangeHighlightLine() {
  zgr_.ForceFinishedOneShotAnimation();
  SwithEmphasise(REEL_EMPHASISE_TYPE::NONE);
  zgr_.AllReelGawaActivate(G::FULL, 0, 1.0f);
  ReelMoveFinishedZgrShow();
}

void ReelLamps::Skip() {
  zgr_.ForceStopFadeAnimation();
  zgr_.ForceFinishedOneShotAnimation();
  SwithEmphasise(REEL_EMPHASISE_TYPE::NONE);
  zgr_.AllReelGawaActivate(G::FULL, 0, 1.0f);
  for (int r = 0; r < REEL_NUM; ++r) {
    // Stopped reels get their window lighting back; a moving reel returns to normal, since its
    // centre is not final yet.
    if (machine_.Reel(r).finishMove) {
      OverDrawStoppedReelZgrLamp(r);
    } else {
      zgr_.StopAnimationDesignatedReel(r);
    }
  }
}

void ReelLamps::SwithEmphasise(REEL_EMPHASISE_TYPE ret) {
  // Both fades are halted first, so a value outside the cases leaves the greys where they are.
  backGroundColorChange_.running = false;
  wakuColorChange_.running = false;
  switch (ret) {
    case REEL_EMPHASISE_TYPE::BACK_WAKU:
      backGroundColorChange_.Start(0.25f, 0.15f);
      wakuColorChange_.Start(0.25f, 0.15f);
      break;
    case REEL_EMPHASISE_TYPE::BACK:
      backGroundColorChange_.Start(0.25f, 0.15f);
      // The waku is sent back to full even here, so going from BACK_WAKU to BACK does not leave it
      // dark.
      wakuColorChange_.Start(1.0f, 0.15f);
      break;
    case REEL_EMPHASISE_TYPE::NONE:
      backGroundColorChange_.Start(1.0f, 0.75f);
      wakuColorChange_.Start(1.0f, 0.75f);
      break;
    default:
      break;
  }
}

}  // namespace tomira::reels
