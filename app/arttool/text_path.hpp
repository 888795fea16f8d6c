// Glyph outlines as SVG path data, so pictures carry their lettering as
// shapes and need no font when they are rendered.
#pragma once

#include <string>

namespace tomira::arttool {

struct TextPath {
  std::string d;       // SVG path data in design units
  double width = 0.0;  // advance of the whole string
};

// `text` (UTF-8) in the face at `fontPath` (face 0), `size` units tall per
// em, its baseline at y; anchor "start", "middle" or "end" places x;
// `spacing` is added between letters.
bool MakeTextPath(const std::string& fontPath, double size, double x, double y, const std::string& anchor,
                  double spacing, const std::string& text, TextPath& out, std::string& error);

}  // namespace tomira::arttool
