// Where the demo scene puts things, in design pixels (1080 x 1920, y down),
// as its scene file lays them out; the screen tests check these regions.
#pragma once

#include "platform/gfx/draw_list.hpp"

namespace tomira::demo::layout {

inline constexpr int kDesignWidth = 1080;
inline constexpr int kDesignHeight = 1920;
inline constexpr platform::gfx::Color kBackground{0.09f, 0.10f, 0.25f, 1.0f};
inline constexpr platform::gfx::Color kDrumPanel{0.25f, 0.05f, 0.06f, 1.0f};
inline constexpr platform::gfx::Rect kEnglishTitle{0, 90, 1080, 100};
inline constexpr platform::gfx::Rect kJapaneseTitle{0, 200, 1080, 110};
inline constexpr platform::gfx::Rect kPicture{360, 350, 360, 360};
inline constexpr platform::gfx::Rect kDrumViewport{140, 760, 800, 680};
inline constexpr platform::gfx::Rect kParagraph{90, 1480, 900, 300};
inline constexpr platform::gfx::Rect kFooter{0, 1830, 1080, 60};

}  // namespace tomira::demo::layout
