// Pictures loaded by resource path. PNG files are decoded (stb_image) into
// gfx::Image and turned into renderer textures once; a Sprite names a
// texture and the rectangle of it to draw. A missing or broken picture gives
// a visible placeholder texture and one log line per path, never a failure.
//
// Atlases (see atlas.hpp) add named frames: once an atlas is loaded, Load
// finds its frames by name before it looks for a file. A flip-book is the
// frames sharing a name prefix, in natural name order. Pictures and atlases
// can be unloaded; their textures are freed at once, so whoever still holds
// one of their sprites must let go of it first.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/renderer.hpp"
#include "platform/resource/resources.hpp"

namespace tomira::platform {

struct Sprite {
  gfx::TextureId texture = gfx::kNoTexture;
  gfx::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture, 0..1
  float width = 0.0f;                     // pixels
  float height = 0.0f;
  std::string path;  // resource path or frame name it came from ("" when made in code)
  bool placeholder = false;
  float pivotX = 0.5f;  // fractions of the size, from the left and the bottom
  float pivotY = 0.5f;
  std::array<float, 4> border{};  // 9-slice edges in pixels: left, top, right, bottom
  bool Valid() const { return texture != gfx::kNoTexture; }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Decodes a PNG into RGBA8. Anything else, a file cut short, or a picture
// above 8192 on a side or 32 M pixels is refused with the reason in `error`
// (the size is read before any pixel memory is taken).
std::optional<gfx::Image> DecodePicture(const Bytes& bytes, std::string& error);

class PictureCache {
 public:
  PictureCache(gfx::Renderer& renderer, const ResourceProvider* resources);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // An atlas frame of that name, else the picture at `path`, then at
  // `path` + ".png".
  Sprite Load(std::string_view path);
  bool IsLoaded(std::string_view path) const { return cache_.find(path) != cache_.end(); }
  // Frees a picture loaded by path (not an atlas frame).
  void Unload(std::string_view path);
  gfx::Renderer& Renderer() { return renderer_; }

  // Reads a frame table and its pages. False, with a log line, when the
  // table is missing or unreadable; broken frames are logged and left out.
  // A frame name already given by another atlas keeps its first owner.
  bool LoadAtlas(std::string_view tablePath);
  void UnloadAtlas(std::string_view tablePath);
  bool IsAtlasLoaded(std::string_view tablePath) const { return atlases_.find(tablePath) != atlases_.end(); }
  // The frame of that name in a loaded atlas.
  std::optional<Sprite> FindFrame(std::string_view name) const;
  // The frames whose names start with `prefix`, in natural name order
  // ("coin_2" before "coin_10"). When no loaded atlas has any, the
  // pictures listed in the prefix's folder whose file names start with the
  // rest of it ("fx/coin_" looks in "fx" for "coin_*.png").
  std::vector<Sprite> FlipBook(std::string_view prefix);

 private:
  Sprite Placeholder(std::string_view path);

  struct LoadedAtlas {
    std::vector<gfx::TextureId> pages;
    std::vector<std::string> frames;  // names this atlas owns
  };
  std::map<std::string, LoadedAtlas, std::less<>> atlases_;
  std::map<std::string, Sprite, std::less<>> frames_;

  gfx::Renderer& renderer_;
  const ResourceProvider* resources_;
  std::map<std::string, Sprite, std::less<>> cache_;
  gfx::TextureId placeholderTexture_ = gfx::kNoTexture;
};

}  // namespace tomira::platform
