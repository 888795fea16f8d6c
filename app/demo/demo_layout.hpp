// Where the demo scene puts things, in design pixels (1136 x 640, landscape,
// y down), as its scene file lays them out; the screen tests check these
// regions.
#pragma once

#include "platform/gfx/draw_list.hpp"

namespace tomira::demo::layout {

inline constexpr int kDesignWidth = 1136;
inline constexpr int kDesignHeight = 640;
inline constexpr platform::gfx::Color kBackground{0.09f, 0.10f, 0.25f, 1.0f};
inline constexpr platform::gfx::Color kDrumPanel{0.25f, 0.05f, 0.06f, 1.0f};
inline constexpr platform::gfx::Rect kEnglishTitle{0, 12, 1136, 60};
inline constexpr platform::gfx::Rect kJapaneseTitle{0, 70, 1136, 64};
inline constexpr platform::gfx::Rect kPicture{60, 170, 240, 240};
inline constexpr platform::gfx::Rect kDrumViewport{360, 150, 740, 400};
inline constexpr platform::gfx::Rect kParagraph{30, 430, 320, 150};
inline constexpr platform::gfx::Rect kFooter{0, 596, 1136, 40};
inline constexpr int kDrums = 5;

}  // namespace tomira::demo::layout
