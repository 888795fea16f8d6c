/*
 * Turns a TextCommand into textured quads in two steps: Layout finds or computes glyph positions
 * in design pixels, then AppendQuads fetches each glyph's bitmap from the atlas and places it.
 * Cached layouts are relative to the box origin; position and colour are applied only when quads
 * are made. BuildQuads drives both steps and repeats the second if the atlas starts over midway.
 * Without a font, Layout and BuildQuads give empty results.
 */
#include "platform/text/text_system.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/log/log.hpp"

namespace tomira::platform::text {
namespace {

// A fixed number of bytes follows the text and its NUL, so different texts cannot share a key.
// Colour, box position and sprites are left out, so commands that differ only in those share one
// layout.
std::string LayoutKey(const gfx::TextCommand& c) {
  std::string key = c.text;
  key.push_back('\0');
  const float numbers[] = {c.fontSize, c.box.w, c.box.h};
  key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  key.push_back(static_cast<char>(c.halign));
  key.push_back(static_cast<char>(c.valign));
  key.push_back(c.wrap ? 'w' : '-');
  key.push_back(c.rich ? 'r' : '-');
  return key;
}

}  // namespace

std::vector<std::string> DefaultFontPaths() {
  return {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
      "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
  };
}

TextSystem::TextSystem(TextSettings settings) : settings_(std::move(settings)) {
  fontPath_ = settings_.fontPath;
  if (fontPath_.empty()) {
    for (const std::string& candidate : DefaultFontPaths()) {
      std::error_code ec;
      if (std::filesystem::exists(candidate, ec)) {
        fontPath_ = candidate;
        break;
      }
    }
  }
  if (fontPath_.empty()) {
    Log("text: no font found (install fonts-noto-cjk or set the font path); text will not be drawn");
    return;
  }
  std::string error;
  font_ = Font::Open(fontPath_, settings_.faceIndex, error);
  if (!font_) Log("text: " + error + "; text will not be drawn");
}

TextSystem::~TextSystem() = default;

const TextLayout& TextSystem::Layout(const gfx::TextCommand& command) {
  if (!font_) return empty_;
  std::string key = LayoutKey(command);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  // Clearing ends the life of every reference Layout returned earlier; plain insertions into the
  // map do not.
  if (layouts_.size() >= settings_.layoutCacheSize) layouts_.clear();
  gfx::TextCommand origin = command;
  origin.box.x = 0.0f;
  origin.box.y = 0.0f;
  return layouts_.emplace(std::move(key), LayoutText(*font_, origin)).first->second;
}

bool TextSystem::AppendQuads(const gfx::TextCommand& command, float outputScale, std::vector<TextQuad>& out) {
  const TextLayout& layout = Layout(command);
  const std::uint64_t generation = atlas_.Generation();
  const float page = static_cast<float>(atlas_.PageSize());
  // A pixelSize of 24 at scale 1.5 rasterises at 36, and k = 24/36 brings a bitmap 30 wide back to
  // 20 design pixels. When the clamp cuts the raster size, k grows to match, so the drawn size
  // stays the same.
  const int rasterSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(layout.pixelSize) * outputScale)), 1, 512);
  const float k = static_cast<float>(layout.pixelSize) / static_cast<float>(rasterSize);  // bitmap to design pixels
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasGlyph& a = atlas_.Get(*font_, g.glyph, rasterSize);
    if (atlas_.Generation() != generation) return false;  // atlas started over: places are stale
    if (a.page < 0) continue;
    TextQuad q;
    q.page = a.page;
    q.dst = {command.box.x + g.x + static_cast<float>(a.left) * k, command.box.y + g.y - static_cast<float>(a.top) * k,
             static_cast<float>(a.width) * k, static_cast<float>(a.height) * k};
    q.uv = {static_cast<float>(a.x) / page, static_cast<float>(a.y) / page, static_cast<float>(a.width) / page,
            static_cast<float>(a.height) / page};
    q.color = command.color;
    out.push_back(q);
  }
  for (const PlacedSprite& s : layout.sprites) {
    // The index comes from a layout that may have been cached for a command with more sprites, so
    // it is checked against this command's list.
    if (s.index < 0 || static_cast<std::size_t>(s.index) >= command.sprites.size()) continue;
    TextQuad q;
    q.sprite = true;
    q.texture = command.sprites[static_cast<std::size_t>(s.index)];
    q.dst = {command.box.x + s.rect.x, command.box.y + s.rect.y, s.rect.w, s.rect.h};
    q.uv = {0.0f, 0.0f, 1.0f, 1.0f};
    // Sprites take only the alpha, so they fade with the text without taking its colour.
    q.color = {1.0f, 1.0f, 1.0f, command.color.a};
    out.push_back(q);
  }
  return true;
}

std::vector<TextQuad> TextSystem::BuildQuads(const gfx::TextCommand& command, float outputScale) {
  std::vector<TextQuad> out;
  if (!font_) return out;
  // Written as a negation so that NaN also falls back to 1.
  if (!(outputScale > 0.0f)) outputScale = 1.0f;
  if (!AppendQuads(command, outputScale, out)) {
    out.clear();
    AppendQuads(command, outputScale, out);
  }
  return out;
}

}  // namespace tomira::platform::text
