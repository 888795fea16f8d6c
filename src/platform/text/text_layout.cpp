/*
 * Turns a text command into positioned glyphs and sprites, plus the start and width of each line.
 * ParseRichText cuts the text into runs and sprites, AppendShapedRun makes units of the runs,
 * BreakLines groups each paragraph's units into lines, and LayoutText places them. The order
 * matters: letter spacing must be in the advances before lines are broken, and the line count must
 * be known before the block can be aligned vertically. Positions are pixels with y growing
 * downwards. Byte offsets are carried along, so glyphs and lines can be traced back to the
 * command's text.
 */
#include "platform/text/text_layout.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/text/line_break.hpp"
#include "platform/text/utf8.hpp"

namespace tomira::platform::text {
namespace {

// One unbreakable unit of a paragraph: a shaped cluster or a sprite.
struct Unit {
  // The first and last characters decide whether a break is allowed before and after the unit;
  // both stay 0 for a sprite.
  char32_t first = 0;
  char32_t last = 0;
  float advance = 0.0f;
  bool space = false;
  int sprite = -1;
  // Counted from the start of the whole command text, not of the run.
  std::uint32_t sourceByte = 0;
  std::vector<ShapedGlyph> glyphs;  // cluster-relative pen offsets
};

// Halves round away from zero, so 12.5 gives 13; a size of 0 becomes 1.
int PixelSizeOf(float fontSize) { return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512); }

// Shapes one text run and cuts it into clusters.
void AppendShapedRun(Font& font, int pixelSize, const TextRun& run, std::vector<Unit>& units) {
  const std::vector<ShapedGlyph> shaped = font.Shape(run.text, pixelSize);
  std::size_t i = 0;
  while (i < shaped.size()) {
    const std::uint32_t cluster = shaped[i].cluster;
    Unit u;
    u.sourceByte = run.offset + cluster;
    std::size_t j = i;
    // Glyphs of one cluster, such as a letter and its combining mark, must stay together on a
    // line.
    while (j < shaped.size() && shaped[j].cluster == cluster) {
      u.glyphs.push_back(shaped[j]);
      u.advance += shaped[j].xAdvance;
      ++j;
    }
    // The next cluster's offset ends this one. For 祭り, with three bytes per character, the first
    // unit covers bytes 0 to 2 and the second 3 to 5.
    const std::size_t end = j < shaped.size() ? shaped[j].cluster : run.text.size();
    std::size_t pos = cluster;
    u.first = pos < run.text.size() ? DecodeUtf8(run.text, pos) : 0;
    // A ligature covers several characters, so the last one can differ from the first.
    u.last = u.first;
    while (pos < end && pos < run.text.size()) u.last = DecodeUtf8(run.text, pos);
    u.space = IsBreakingSpace(u.first);
    units.push_back(std::move(u));
    i = j;
  }
}

// Needs i >= 1; BreakLines ensures this by testing i > start first.
bool BreakAllowedBefore(const std::vector<Unit>& units, std::size_t i) {
  const Unit& a = units[i - 1];
  const Unit& b = units[i];
  // A sprite breaks like an ideograph: on either side, unless the text next to it forbids it. A
  // following space stays on the sprite's line.
  if (a.sprite >= 0 || b.sprite >= 0) {
    if (b.sprite < 0 && (MayNotStartLine(b.first) || IsBreakingSpace(b.first))) return false;
    if (a.sprite < 0 && MayNotEndLine(a.last)) return false;
    return true;
  }
  return CanBreakBetween(a.last, b.first);
}

// Width of units [begin, end) without the spaces that end it.
float LineWidth(const std::vector<Unit>& units, std::size_t begin, std::size_t end) {
  while (end > begin && units[end - 1].space) --end;
  float w = 0.0f;
  for (std::size_t k = begin; k < end; ++k) w += units[k].advance;
  return w;
}

// Greedy line filling; returns the index each line starts at.
std::vector<std::size_t> BreakLines(const std::vector<Unit>& units, float maxWidth, bool wrap) {
  // Even an empty paragraph has one line, so blank lines take up height.
  std::vector<std::size_t> starts{0};
  if (!wrap || units.empty()) return starts;
  std::size_t start = 0;
  std::size_t lastBreak = 0;
  float width = 0.0f;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i > start && BreakAllowedBefore(units, i)) lastBreak = i;
    width += units[i].advance;
    // Spaces may hang past the edge. A unit that starts a line stays there even when too wide,
    // since moving it down would not help. The 0.01 absorbs rounding in the summed advances.
    if (units[i].space || width <= maxWidth + 0.01f || i == start) continue;
    // With no allowed break on this line, split right before the unit that overflows.
    std::size_t next = lastBreak > start ? lastBreak : i;
    while (next < units.size() && units[next].space) ++next;
    starts.push_back(next);
    start = next;
    lastBreak = next;
    // Units from the break up to i were already passed and now belong to the new line. With
    // advances of 10 and a width of 50, "ab cdef" overflows at e (60), breaks before c and goes on
    // with c, d and e = 30.
    width = LineWidth(units, start, i + 1);
  }
  return starts;
}

}  // namespace

std::vector<RichPiece> ParseRichText(std::string_view text, bool rich) {
  std::vector<RichPiece> out;
  constexpr std::string_view kOpen = "<sprite=";
  std::size_t runStart = 0;
  std::size_t pos = 0;
  while (rich && (pos = text.find(kOpen, pos)) != std::string_view::npos) {
    const std::size_t numStart = pos + kOpen.size();
    const std::size_t close = text.find('>', numStart);
    int index = -1;
    // At most four characters, so an index cannot exceed 9999.
    if (close != std::string_view::npos && close > numStart && close - numStart <= 4) {
      const auto [ptr, ec] = std::from_chars(text.data() + numStart, text.data() + close, index);
      // The number must reach the closing bracket, so 12a is rejected.
      if (ec != std::errc{} || ptr != text.data() + close) index = -1;
    }
    if (index < 0) {
      // runStart stays where it is, so a malformed tag is kept as ordinary text.
      pos = numStart;
      continue;
    }
    // For an A, a tag for sprite 12 and a B, pos is 1, the number starts at 9 and the bracket
    // closes at 11. The pieces get offsets 0, 1 and 12.
    if (pos > runStart) out.push_back(TextRun{text.substr(runStart, pos - runStart), static_cast<std::uint32_t>(runStart)});
    out.push_back(SpriteRun{index, static_cast<std::uint32_t>(pos)});
    pos = runStart = close + 1;
  }
  if (runStart < text.size()) out.push_back(TextRun{text.substr(runStart), static_cast<std::uint32_t>(runStart)});
  return out;
}

TextLayout LayoutText(Font& font, const gfx::TextCommand& command) {
  TextLayout layout;
  layout.pixelSize = PixelSizeOf(command.fontSize);
  const FontMetrics metrics = font.Metrics(layout.pixelSize);
  // Inline pictures fill the em box: one font size square, on the baseline
  // the way ideographs sit (0.88 em above it).
  const float spriteSize = static_cast<float>(layout.pixelSize);
  const float spriteRise = spriteSize * 0.88f;

  // Paragraphs end at line feeds; each is broken into lines separately.
  struct Line {
    // These point into paragraphs, which must not change once lines are recorded.
    std::vector<Unit>::const_iterator begin, end;
  };
  // Starting with one paragraph lets empty text lay out as a single line.
  std::vector<std::vector<Unit>> paragraphs(1);
  // Supplies the line start for a paragraph without units: an a, two line feeds and a b give 0, 2
  // and 3.
  std::vector<std::uint32_t> paragraphStarts{0};
  for (const RichPiece& piece : ParseRichText(command.text, command.rich)) {
    if (const auto* sprite = std::get_if<SpriteRun>(&piece)) {
      Unit u;
      u.sprite = sprite->index;
      u.advance = spriteSize;
      u.sourceByte = sprite->offset;
      paragraphs.back().push_back(std::move(u));
      continue;
    }
    const TextRun& run = std::get<TextRun>(piece);
    std::size_t from = 0;
    while (from <= run.text.size()) {
      std::size_t nl = run.text.find('\n', from);
      const std::size_t to = nl == std::string_view::npos ? run.text.size() : nl;
      std::string_view part = run.text.substr(from, to - from);
      // Drops the carriage return of a CRLF line end so that it is not shaped.
      if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
      if (!part.empty()) AppendShapedRun(font, layout.pixelSize, TextRun{part, run.offset + static_cast<std::uint32_t>(from)}, paragraphs.back());
      if (nl == std::string_view::npos) break;
      // Also happens for a final line feed, so text ending in one gets an empty last line.
      paragraphs.emplace_back();
      paragraphStarts.push_back(run.offset + static_cast<std::uint32_t>(nl + 1));
      from = nl + 1;
    }
  }

  // Letter spacing widens every unit, so line breaking counts it too.
  const float spacing = command.style.letterSpacing;
  if (spacing != 0.0f) {
    for (auto& units : paragraphs) {
      for (Unit& u : units) u.advance += spacing;
    }
  }

  std::vector<Line> lines;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    const std::vector<Unit>& units = paragraphs[p];
    const std::vector<std::size_t> starts = BreakLines(units, command.box.w, command.wrap);
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : units.size();
      // Trailing spaces left in would shift centred and right-aligned lines to the left.
      std::size_t trimmed = end;
      while (trimmed > starts[k] && units[trimmed - 1].space) --trimmed;
      lines.push_back({units.begin() + static_cast<std::ptrdiff_t>(starts[k]), units.begin() + static_cast<std::ptrdiff_t>(trimmed)});
      layout.lineStarts.push_back(starts[k] < units.size() ? units[starts[k]].sourceByte : paragraphStarts[p]);
    }
  }

  layout.height = metrics.lineHeight * static_cast<float>(lines.size());
  float top = command.box.y;
  // Text taller than the box gets a negative shift and sticks out equally above and below.
  if (command.valign == gfx::VAlign::Middle) top += (command.box.h - layout.height) * 0.5f;
  if (command.valign == gfx::VAlign::Bottom) top += command.box.h - layout.height;

  for (std::size_t li = 0; li < lines.size(); ++li) {
    float width = 0.0f;
    for (auto it = lines[li].begin; it != lines[li].end; ++it) width += it->advance;
    if (lines[li].begin != lines[li].end) width -= spacing;  // none after the last character
    layout.lineWidths.push_back(width);
    float x = command.box.x;
    if (command.halign == gfx::HAlign::Center) x += (command.box.w - width) * 0.5f;
    if (command.halign == gfx::HAlign::Right) x += command.box.w - width;
    // With top 10, ascender 35 and line height 48, the first two baselines are at 45 and 93.
    const float baseline = top + metrics.ascender + metrics.lineHeight * static_cast<float>(li);
    for (auto it = lines[li].begin; it != lines[li].end; ++it) {
      if (it->sprite >= 0) {
        layout.sprites.push_back({it->sprite, {x, baseline - spriteRise, spriteSize, spriteSize}});
      } else {
        // The pen moves by the glyphs' own advances, while x moves by the unit's, which includes
        // letter spacing. Spacing therefore falls between clusters and never inside one.
        float pen = x;
        for (const ShapedGlyph& g : it->glyphs) {
          layout.glyphs.push_back({g.glyph, pen + g.xOffset, baseline - g.yOffset, it->sourceByte});
          pen += g.xAdvance;
        }
      }
      x += it->advance;
    }
  }
  return layout;
}

}  // namespace tomira::platform::text
