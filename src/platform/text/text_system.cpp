/*
 * Turns a text command into textured quads. A command's face name leads to an opened font, the
 * font and box size to a layout kept in a cache, and the layout's glyphs to places in the atlas,
 * from which the quads get their position, texture area and colour. Opened faces, layouts and
 * atlas pages live on between calls, so repeated text costs little. The atlas may start over while
 * a command is being built, which makes places already read stale; the build then stops and is run
 * a second time.
 */
#include "platform/text/text_system.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/log/log.hpp"

namespace tomira::platform::text {
namespace {

// The empty name and "body" become one key, so they share an entry among the opened faces and in
// the layout cache.
std::string FaceKey(std::string_view face) { return face.empty() || face == "body" ? std::string() : std::string(face); }

// Passing an error code keeps exists() from throwing on a path it cannot examine; such a path
// counts as absent. An empty result means that none was found.
std::string FirstExisting(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    std::error_code ec;
    if (std::filesystem::exists(candidate, ec)) return candidate;
  }
  return {};
}

gfx::Color Mix(gfx::Color a, gfx::Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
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

std::vector<std::string> DefaultFacePaths(std::string_view face) {
  if (face == "title") {
    return {"/usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf",
            "/usr/share/fonts/truetype/aoyagi-kouzan-t/aoyagikouzantfont2.ttf",
            "/usr/share/fonts/truetype/aoyagi-kouzan-t/AoyagiKouzanFont2.ttf"};
  }
  if (face == "digits") {
    return {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
            "/usr/share/fonts/truetype/bebas-neue/BebasNeue-Regular.ttf"};
  }
  if (face.empty() || face == "body") return DefaultFontPaths();
  return {};
}

// The cache size is read from settings_, not from the parameter, which has been moved from by
// then. This relies on settings_ being declared before layouts_.
TextSystem::TextSystem(TextSettings settings) : settings_(std::move(settings)), layouts_(settings_.layoutCacheSize) {}

TextSystem::~TextSystem() = default;

// A failed open is stored like a successful one, so the disk is not searched and the message not
// logged again for that name. References into the map survive later inserts.
TextSystem::OpenFace& TextSystem::Open(const std::string& name) {
  if (const auto it = faces_.find(name); it != faces_.end()) return it->second;
  OpenFace face;
  face.index = static_cast<int>(faces_.size());
  // The last branch is a temporary, so the whole expression yields a copied string, and the const
  // reference keeps it alive to the end of the function.
  const std::string& configured = name.empty()             ? settings_.fontPath
                                  : name == "title"         ? settings_.titleFontPath
                                  : name == "digits"        ? settings_.digitsFontPath
                                                            : std::string();
  // A configured path is taken as it is: if it fails to open, the default paths are not tried.
  face.path = configured.empty() ? FirstExisting(DefaultFacePaths(name)) : configured;
  const std::string shown = name.empty() ? "body" : name;
  if (face.path.empty()) {
    Log("text: no font for the " + shown + " face" +
        (name.empty() ? " (install fonts-noto-cjk or set the font path); text will not be drawn"
                      : "; the body face stands in"));
  } else {
    std::string error;
    face.font = Font::Open(face.path, name.empty() ? settings_.faceIndex : 0, error);
    if (!face.font) {
      Log("text: " + error + (name.empty() ? "; text will not be drawn" : "; the body face stands in for " + shown));
      // PathOf() reports this string, and an empty one stands for a face that has no font of its
      // own.
      face.path.clear();
    }
  }
  return faces_.emplace(name, std::move(face)).first->second;
}

Font* TextSystem::Face(std::string_view name) {
  OpenFace& face = Open(FaceKey(name));
  if (face.font) return face.font.get();
  // The body face has nothing to fall back on, so null comes back just when the body font is
  // missing too.
  return FaceKey(name).empty() ? nullptr : Open("").font.get();
}

const std::string& TextSystem::PathOf(std::string_view face) { return Open(FaceKey(face)).path; }

const TextLayout& TextSystem::Layout(const gfx::TextCommand& command) {
  Font* font = Face(command.style.face);
  if (font == nullptr) return empty_;
  const std::string face = FaceKey(command.style.face);
  const LayoutKeyView key = LayoutKeyView::Of(command, face);
  if (const TextLayout* cached = layouts_.Find(key)) return *cached;
  // The layout is made at origin 0, 0 so that one cached entry serves the text wherever it moves;
  // AppendQuads() adds the box position back.
  gfx::TextCommand origin = command;
  origin.box.x = 0.0f;
  origin.box.y = 0.0f;
  ++layoutsMade_;
  return layouts_.Insert(key, LayoutText(*font, origin));
}

TextExtent TextSystem::Measure(const gfx::TextCommand& command) {
  const TextLayout& layout = Layout(command);
  TextExtent e;
  for (const float w : layout.lineWidths) e.width = std::max(e.width, w);
  e.height = layout.height;
  e.lines = static_cast<int>(layout.lineWidths.size());
  return e;
}

// Returns false when the atlas started over midway. The quads added so far then point at old
// places and the caller must drop them.
bool TextSystem::AppendQuads(const gfx::TextCommand& command, float outputScale, std::vector<TextQuad>& out) {
  const TextLayout& layout = Layout(command);
  Font* font = Face(command.style.face);
  if (font == nullptr) return true;
  const int fontIndex = faces_.at(FaceKey(command.style.face)).font ? faces_.at(FaceKey(command.style.face)).index : 0;
  const std::uint64_t generation = atlas_.Generation();
  const float page = static_cast<float>(atlas_.PageSize());
  // Layout size 24 at output scale 1.5 gives a raster size of 36 and k = 24 / 36, so a bitmap 30
  // wide covers 20 design pixels. Since k comes from the rounded and clamped size, glyphs keep
  // their design size even at the limit of 512.
  const int rasterSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(layout.pixelSize) * outputScale)), 1, 512);
  const float k = static_cast<float>(layout.pixelSize) / static_cast<float>(rasterSize);  // bitmap to design pixels
  const gfx::TextStyle& style = command.style;
  const FontMetrics metrics = font->Metrics(layout.pixelSize);
  const float lineHeight = std::max(metrics.ascender + metrics.descender, 1.0f);

  const std::size_t first = out.size();
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasGlyph& a = atlas_.Get(*font, g.glyph, rasterSize, fontIndex);
    if (atlas_.Generation() != generation) return false;  // atlas started over: places are stale
    if (a.page < 0) continue;
    TextQuad q;
    q.page = a.page;
    // The pen sits on the baseline and y grows downwards, so the bitmap's top is subtracted.
    q.dst = {command.box.x + g.x + static_cast<float>(a.left) * k, command.box.y + g.y - static_cast<float>(a.top) * k,
             static_cast<float>(a.width) * k, static_cast<float>(a.height) * k};
    q.uv = {static_cast<float>(a.x) / page, static_cast<float>(a.y) / page, static_cast<float>(a.width) / page,
            static_cast<float>(a.height) / page};
    q.color = q.bottomColor = command.color;
    if (style.gradient) {
      // With ascender 20 and descender 5 the line is 25 high; a glyph reaching from 5 to 20 below
      // the line's top is mixed at 0.2 and 0.8.
      const float lineTop = command.box.y + g.y - metrics.ascender;
      q.color = Mix(command.color, style.gradientBottom, (q.dst.y - lineTop) / lineHeight);
      q.bottomColor = Mix(command.color, style.gradientBottom, (q.dst.y + q.dst.h - lineTop) / lineHeight);
    }
    out.push_back(q);
  }
  // Shadow and outline go under the fill: copies of every glyph, drawn first.
  std::vector<TextQuad>& under = under_;
  under.clear();
  // Copies go to a separate list, so `out` still holds just the fill while shadow and outline are
  // made from it. They take one flat colour, without the gradient.
  const auto copies = [&](float dx, float dy, gfx::Color c) {
    for (std::size_t i = first; i < out.size(); ++i) {
      TextQuad q = out[i];
      q.dst.x += dx;
      q.dst.y += dy;
      q.color = q.bottomColor = c;
      under.push_back(q);
    }
  };
  if (style.shadowColor.a > 0.0f) {
    gfx::Color c = style.shadowColor;
    c.a *= command.color.a;
    copies(style.shadowX, style.shadowY, c);
  }
  if (style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f) {
    gfx::Color c = style.outlineColor;
    c.a *= command.color.a;
    // A wider ring needs more copies to look closed: at width 3, 16 steps lie about 1.2 pixels
    // apart.
    const int steps = style.outlineWidth > 2.0f ? 16 : 8;
    for (int i = 0; i < steps; ++i) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
      copies(std::cos(angle) * style.outlineWidth, std::sin(angle) * style.outlineWidth, c);
    }
  }
  if (!under.empty()) out.insert(out.begin() + static_cast<std::ptrdiff_t>(first), under.begin(), under.end());

  // Sprites are added after the copies were made, so they get no shadow or outline.
  for (const PlacedSprite& s : layout.sprites) {
    if (s.index < 0 || static_cast<std::size_t>(s.index) >= command.sprites.size()) continue;
    TextQuad q;
    q.sprite = true;
    q.texture = command.sprites[static_cast<std::size_t>(s.index)];
    q.dst = {command.box.x + s.rect.x, command.box.y + s.rect.y, s.rect.w, s.rect.h};
    q.uv = {0.0f, 0.0f, 1.0f, 1.0f};
    // White leaves the picture's own colours alone; it follows the text's fading through alpha.
    q.color = q.bottomColor = {1.0f, 1.0f, 1.0f, command.color.a};
    out.push_back(q);
  }
  return true;
}

std::vector<TextQuad> TextSystem::BuildQuads(const gfx::TextCommand& command, float outputScale) {
  std::vector<TextQuad> out;
  BuildQuads(command, outputScale, out);
  return out;
}

void TextSystem::BuildQuads(const gfx::TextCommand& command, float outputScale, std::vector<TextQuad>& out) {
  out.clear();
  if (Face(command.style.face) == nullptr) return;
  // Written as a negation so that NaN is replaced as well as zero and negative scales.
  if (!(outputScale > 0.0f)) outputScale = 1.0f;
  if (!AppendQuads(command, outputScale, out)) {
    out.clear();
    AppendQuads(command, outputScale, out);
  }
}

}  // namespace tomira::platform::text
