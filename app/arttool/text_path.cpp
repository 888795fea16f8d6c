/*
 * Turns a line of text into SVG path data by walking the font's outlines with FreeType.
 * MakeTextPath decodes the text, measures it, shifts the start for the anchor, then has FreeType
 * call the four segment functions with a Pen for each glyph. Glyphs are loaded in font units and
 * scaled here, and y is flipped because fonts count upwards and SVG downwards.
 */
#include "text_path.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <vector>

namespace tomira::arttool {

namespace {

std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE3 >> 4 is 14, so three bytes. A stray continuation byte,
    // or a sequence cut off by the end of the text, becomes one '?' and the scan moves on by a
    // single byte.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // Drops the length bits, then each following byte adds six bits: E3 81 82 gives 3, 0xC1 and
    // finally 0x3042.
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

struct Pen {
  std::string* d;
  double scale, ox, oy;
  void Add(char op, const FT_Vector* p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%c%.2f %.2f ", op, ox + p->x * scale, oy - p->y * scale);
    *d += buf;
  }
  void AddPair(char op, const FT_Vector* a, const FT_Vector* b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%c%.2f %.2f %.2f %.2f ", op, ox + a->x * scale, oy - a->y * scale,
                  ox + b->x * scale, oy - b->y * scale);
    *d += buf;
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* pen = static_cast<Pen*>(user);
  // FreeType's contours are closed implicitly, so a new one first closes the one before it. The
  // last has no successor, and MakeTextPath adds its Z.
  if (!pen->d->empty() && pen->d->back() != 'Z') *pen->d += "Z ";
  pen->Add('M', to);
  // Any value other than 0 would make FT_Outline_Decompose stop early.
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  static_cast<Pen*>(user)->Add('L', to);
  return 0;
}
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  static_cast<Pen*>(user)->AddPair('Q', c, to);
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* pen = static_cast<Pen*>(user);
  char buf[144];
  std::snprintf(buf, sizeof buf, "C%.2f %.2f %.2f %.2f %.2f %.2f ", pen->ox + c1->x * pen->scale,
                pen->oy - c1->y * pen->scale, pen->ox + c2->x * pen->scale, pen->oy - c2->y * pen->scale,
                pen->ox + to->x * pen->scale, pen->oy - to->y * pen->scale);
  *pen->d += buf;
  return 0;
}

}  // namespace

bool MakeTextPath(const std::string& fontPath, double size, double x, double y, const std::string& anchor,
                  double spacing, const std::string& text, TextPath& out, std::string& error) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    error = "cannot start FreeType";
    return false;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(lib, fontPath.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(lib);
    error = fontPath + ": cannot open font";
    return false;
  }
  const double scale = size / face->units_per_EM;
  const std::vector<char32_t> chars = DecodeUtf8(text);
  // First pass: the advance, to place the anchor.
  double width = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (FT_Load_Char(face, chars[i], FT_LOAD_NO_SCALE) == 0) width += face->glyph->advance.x * scale;
    if (i + 1 < chars.size()) width += spacing;
  }
  // With three letters of advance 20 and spacing 2 the width is 64, so "middle" at x = 100 starts
  // at 68 and "end" at 36.
  double pen = anchor == "middle" ? x - width / 2 : anchor == "end" ? x - width : x;
  FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  out = {};
  for (char32_t c : chars) {
    if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE) != 0) continue;
    // A space has no points: it draws nothing, but the pen still moves on by its advance.
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
      std::string d;
      Pen p{&d, scale, pen, y};
      FT_Outline_Decompose(&face->glyph->outline, &funcs, &p);
      if (!d.empty()) out.d += d + "Z ";
    }
    pen += face->glyph->advance.x * scale + spacing;
  }
  out.width = width;
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return true;
}

}  // namespace tomira::arttool
