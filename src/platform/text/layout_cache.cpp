/*
 * Keeps finished layouts in a list ordered by last use, with a hash index from key to list node. A
 * caller builds a key with Of, tries Find, and on a miss passes the key to Insert. Index keys are
 * views into strings owned by the list nodes, so an entry must leave the index before its strings
 * are overwritten.
 */
#include "platform/text/layout_cache.hpp"

#include <bit>
#include <functional>

namespace tomira::platform::text {
namespace {

// Numbers compare by their bits, as a key must (NaN equals itself).
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

}  // namespace

LayoutKeyView LayoutKeyView::Of(const gfx::TextCommand& c, std::string_view face) {
  LayoutKeyView key;
  key.text = c.text;
  key.face = face;
  key.fontSize = c.fontSize;
  key.width = c.box.w;
  key.height = c.box.h;
  key.letterSpacing = c.style.letterSpacing;
  key.halign = static_cast<std::uint8_t>(c.halign);
  key.valign = static_cast<std::uint8_t>(c.valign);
  key.wrap = c.wrap;
  key.rich = c.rich;
  return key;
}

// Floats go through Bits here and in the hash, so equal keys hash alike; 0.0 and -0.0 are
// different keys.
bool LayoutKeyView::operator==(const LayoutKeyView& o) const {
  return text == o.text && face == o.face && Bits(fontSize) == Bits(o.fontSize) && Bits(width) == Bits(o.width) &&
         Bits(height) == Bits(o.height) && Bits(letterSpacing) == Bits(o.letterSpacing) && halign == o.halign &&
         valign == o.valign && wrap == o.wrap && rich == o.rich;
}

std::size_t LayoutCache::Hash::operator()(const LayoutKeyView& k) const {
  std::size_t seed = std::hash<std::string_view>{}(k.text);
  Mix(seed, std::hash<std::string_view>{}(k.face));
  for (const float f : {k.fontSize, k.width, k.height, k.letterSpacing}) Mix(seed, Bits(f));
  // The alignments take a byte each and the flags a bit each: 1, 2, wrap on and rich off give 1 +
  // 512 + 65536 = 66049.
  Mix(seed, static_cast<std::size_t>(k.halign) | static_cast<std::size_t>(k.valign) << 8 |
                static_cast<std::size_t>(k.wrap) << 16 | static_cast<std::size_t>(k.rich) << 17);
  return seed;
}

const TextLayout* LayoutCache::Find(const LayoutKeyView& key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing only relinks the node, so the iterator held by the index stays valid.
  entries_.splice(entries_.begin(), entries_, it->second);
  return &it->second->layout;
}

const TextLayout& LayoutCache::Insert(const LayoutKeyView& key, TextLayout layout) {
  if (entries_.size() >= capacity_) {
    // The oldest entry's node becomes the new one, keeping its string storage.
    index_.erase(entries_.back().key);
    entries_.splice(entries_.begin(), entries_, std::prev(entries_.end()));
  } else {
    entries_.emplace_front();
  }
  Entry& e = entries_.front();
  e.text.assign(key.text);
  e.face.assign(key.face);
  e.key = key;
  // The views must point at the entry's own copies, since the caller's text may not live as long.
  e.key.text = e.text;
  e.key.face = e.face;
  e.layout = std::move(layout);
  index_.emplace(e.key, entries_.begin());
  return e.layout;
}

}  // namespace tomira::platform::text
