// The text layouts most recently used, up to a fixed count: a hit moves its
// entry to the front, a miss past the count drops the one used longest ago
// and reuses its storage. Looking up a cached layout allocates nothing: the
// key is read straight from the command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gfx/draw_list.hpp"
#include "platform/text/text_layout.hpp"

namespace tomira::platform::text {

// What a layout depends on (not the box position, nor colours).
struct LayoutKeyView {
  std::string_view text;
  std::string_view face;  // "" for the body face
  float fontSize = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float letterSpacing = 0.0f;
  std::uint8_t halign = 0;
  std::uint8_t valign = 0;
  bool wrap = false;
  bool rich = false;

  static LayoutKeyView Of(const gfx::TextCommand& command, std::string_view face);
  bool operator==(const LayoutKeyView& other) const;
};

class LayoutCache {
 public:
  explicit LayoutCache(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}
  LayoutCache(const LayoutCache&) = delete;
  LayoutCache& operator=(const LayoutCache&) = delete;

  // The cached layout, now the most recently used; nullptr when not cached.
  const TextLayout* Find(const LayoutKeyView& key);
  // Caches a layout (the key must not be cached yet) and returns it.
  const TextLayout& Insert(const LayoutKeyView& key, TextLayout layout);

  std::size_t Size() const { return entries_.size(); }
  std::size_t Capacity() const { return capacity_; }

 private:
  struct Hash {
    std::size_t operator()(const LayoutKeyView& key) const;
  };
  struct Entry {
    std::string text;
    std::string face;
    LayoutKeyView key;  // views into text and face above
    TextLayout layout;
  };

  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first; nodes never move
  std::unordered_map<LayoutKeyView, std::list<Entry>::iterator, Hash> index_;
};

}  // namespace tomira::platform::text
