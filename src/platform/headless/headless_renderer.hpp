// The renderer of the headless backend: keeps textures by size only and
// records each submitted DrawList, so tests can look at what was drawn
// without a window.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/gfx/renderer.hpp"

namespace tomira::platform {

class HeadlessRenderer final : public gfx::Renderer {
 public:
  HeadlessRenderer(int designWidth = 640, int designHeight = 1136) : width_(designWidth), height_(designHeight) {}

  int DesignWidth() const override { return width_; }
  int DesignHeight() const override { return height_; }
  gfx::TextureId CreateTexture(const gfx::Image& image) override {
    const gfx::TextureId id = next_++;
    sizes_[id] = {image.width, image.height};
    return id;
  }
  void DestroyTexture(gfx::TextureId id) override { sizes_.erase(id); }
  std::pair<int, int> TextureSize(gfx::TextureId id) const override {
    const auto it = sizes_.find(id);
    return it == sizes_.end() ? std::pair<int, int>{0, 0} : it->second;
  }
  void Submit(const gfx::DrawList& frame) override {
    last_ = frame;
    ++submitted_;
  }

  const gfx::DrawList& LastFrame() const { return last_; }
  std::uint64_t SubmittedFrames() const { return submitted_; }
  std::size_t LiveTextures() const { return sizes_.size(); }

 private:
  int width_, height_;
  gfx::TextureId next_ = 1;
  std::map<gfx::TextureId, std::pair<int, int>> sizes_;
  gfx::DrawList last_;
  std::uint64_t submitted_ = 0;
};

}  // namespace tomira::platform
