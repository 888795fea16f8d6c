// What a frame draws, as data. The engine walks its cameras and canvases and
// appends commands in draw order; a backend (the SDL renderer, or the
// headless recorder that tests inspect) turns them into pixels.
//
// Coordinates are design pixels of the design resolution: origin at the top
// left, x to the right, y down. The backend scales the design resolution to
// the window and letterboxes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tomira::platform::gfx {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A texture owned by the renderer; 0 draws untextured (plain colour).
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct Vertex {
  float x = 0.0f, y = 0.0f;  // design pixels
  float u = 0.0f, v = 0.0f;  // 0..1 inside the texture
  Color color;               // tint, multiplied with the texel
  // Clip-space w of a point placed in 3D (x and y already divided by it):
  // the GPU interpolates u, v and colour perspective-correctly with it, so
  // a quad seen at an angle needs no cutting. 1 for flat drawing.
  float w = 1.0f;
};

// Colours are blended premultiplied: Alpha covers, Additive adds light,
// Multiply darkens by the source colour, Screen brightens by it.
enum class BlendMode : std::uint8_t { Alpha, Additive, Multiply, Screen };

// Fill a viewport with a colour (a camera's clear).
struct ClearCommand {
  Rect viewport;
  Color color;
};

// Textured, tinted triangles; vertices.size() is a multiple of 3.
struct TrianglesCommand {
  TextureId texture = kNoTexture;
  BlendMode blend = BlendMode::Alpha;
  std::vector<Vertex> vertices;
  std::optional<Rect> clip;
  float glow = 0.0f;  // 0 = no glow; otherwise the strength of its bloom
};

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

// How a text is dressed; everything off by default. `face` names a font of
// the text service ("" is the body face; "title" the brush face, "digits"
// the digits face).
struct TextStyle {
  std::string face;
  float letterSpacing = 0.0f;  // extra design pixels after each character
  float outlineWidth = 0.0f;   // design pixels
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float shadowX = 0.0f, shadowY = 0.0f;  // drop shadow offset, design pixels, y down
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no shadow
  bool gradient = false;  // vertical fill from the text colour (top) to gradientBottom
  Color gradientBottom;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A run of UTF-8 text laid out in a box. With `rich` set, "<sprite=N>"
// places inline picture N of `sprites` at that point of the line.
struct TextCommand {
  std::string text;
  float fontSize = 32.0f;
  Rect box;
  Color color;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = true;
  bool rich = false;
  std::vector<TextureId> sprites;
  std::optional<Rect> clip;
  TextStyle style;
  float glow = 0.0f;  // 0 = no glow; otherwise the strength of its bloom
};

// Where the following commands draw: a render target made by
// Renderer::CreateRenderTarget (covering the whole design area), or the
// screen again with kNoTexture. With `clear` set the target is filled first.
struct TargetCommand {
  TextureId target = kNoTexture;
  std::optional<Color> clear;
};

using DrawCommand = std::variant<ClearCommand, TrianglesCommand, TextCommand, TargetCommand>;

struct DrawItem {
  DrawCommand command;
  // Node::Id() of the scene object that drew it (0: the engine itself);
  // its path is made only when asked for (platform::SourcePath).
  std::uint64_t source = 0;
};

// The frame's commands. Clear keeps the storage of the commands' vertex
// lists and strings, and the Take functions lend it out again, so a frame
// like the last one allocates nothing. Only as many spares are kept as the
// cleared frame had commands: drawables that bring their own storage would
// otherwise grow the spares every frame. A copy carries the commands only.
struct DrawList {
  std::vector<DrawItem> items;

  DrawList() = default;
  DrawList(const DrawList& other) : items(other.items) {}
  DrawList& operator=(const DrawList& other) {
    if (this != &other) items = other.items;
    return *this;
  }
  DrawList(DrawList&&) noexcept = default;
  DrawList& operator=(DrawList&&) noexcept = default;

  void Clear() {
    std::size_t triangles = 0, texts = 0;
    for (DrawItem& item : items) {
      if (auto* t = std::get_if<TrianglesCommand>(&item.command)) {
        spareVertices_.push_back(std::move(t->vertices));
        ++triangles;
      } else if (auto* text = std::get_if<TextCommand>(&item.command)) {
        spareText_.push_back(std::move(text->text));
        spareSprites_.push_back(std::move(text->sprites));
        ++texts;
      }
    }
    items.clear();
    Trim(spareVertices_, triangles);
    Trim(spareText_, texts);
    Trim(spareSprites_, texts);
  }
  std::vector<Vertex> TakeVertices() { return Take(spareVertices_); }
  std::string TakeText() { return Take(spareText_); }
  std::vector<TextureId> TakeSprites() { return Take(spareSprites_); }
  // Vertex lists and strings kept for the next frame.
  std::size_t SpareCount() const { return spareVertices_.size() + spareText_.size() + spareSprites_.size(); }

 private:
  template <class T>
  static T Take(std::vector<T>& spares) {
    if (spares.empty()) return T{};
    T out = std::move(spares.back());
    spares.pop_back();
    out.clear();
    return out;
  }
  // Drops the oldest spares (the front), keeping the ones just handed back.
  template <class T>
  static void Trim(std::vector<T>& spares, std::size_t keep) {
    if (spares.size() > keep) spares.erase(spares.begin(), spares.end() - static_cast<std::ptrdiff_t>(keep));
  }

  std::vector<std::vector<Vertex>> spareVertices_;
  std::vector<std::string> spareText_;
  std::vector<std::vector<TextureId>> spareSprites_;
};

}  // namespace tomira::platform::gfx
