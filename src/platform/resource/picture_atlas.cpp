// The atlas half of the picture cache: frame tables, frames by name,
// flip-books and unloading.
#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/resource/atlas.hpp"
#include "platform/resource/picture_cache.hpp"

namespace tomira::platform {
namespace {

// Gives "ui" for "ui/atlas.json" and an empty view when there is no slash. The result points into
// path and lives no longer than it does.
std::string_view Folder(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

std::string InFolder(std::string_view folder, std::string_view name) {
  return folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
}

}  // namespace

// Reads and parses the table, uploads its pages, then registers its frames by name in frames_,
// where Load, FindFrame and FlipBook look them up. It fails only when the table itself is missing
// or unreadable; bad pages and frames are logged and skipped, and the result is still true.
bool PictureCache::LoadAtlas(std::string_view tablePath) {
  // A repeated call succeeds without reading or uploading again.
  if (IsAtlasLoaded(tablePath)) return true;
  const std::optional<Bytes> bytes = resources_ != nullptr ? resources_->Read(tablePath) : std::nullopt;
  if (!bytes) {
    Log("Atlas not found: " + std::string(tablePath));
    return false;
  }
  std::string error;
  std::vector<std::string> problems;
  const std::optional<AtlasTable> table =
      ParseAtlasTable(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error, problems);
  if (!table) {
    Log("Atlas unreadable: " + std::string(tablePath) + " (" + error + ")");
    return false;
  }
  for (const std::string& p : problems) Log("Atlas " + std::string(tablePath) + ": " + p);

  LoadedAtlas atlas;
  std::vector<std::pair<int, int>> sizes;
  for (const std::string& page : table->pages) {
    const std::string pagePath = InFolder(Folder(tablePath), page);
    // Page names come from the table's data, so the joined path must pass IsSafeResourcePath
    // before it is read. A refused path is treated like a missing page.
    std::optional<Bytes> pageBytes = IsSafeResourcePath(pagePath) ? resources_->Read(pagePath) : std::nullopt;
    std::optional<gfx::Image> image = pageBytes ? DecodePicture(*pageBytes, error) : std::nullopt;
    if (!image) {
      Log("Atlas " + std::string(tablePath) + ": page " + page + " missing or unreadable");
      // A failed page still takes a slot in both lists, because frames index them by page number.
      atlas.pages.push_back(gfx::kNoTexture);
      sizes.emplace_back(0, 0);
      continue;
    }
    atlas.pages.push_back(renderer_.CreateTexture(*image));
    sizes.emplace_back(image->width, image->height);
  }
  for (const AtlasFrame& f : table->frames) {
    // The index is in range: the parser checked it against the page list, and sizes has one entry
    // for each page.
    const auto [pw, ph] = sizes[static_cast<std::size_t>(f.page)];
    if (pw == 0) continue;  // its page is already reported
    if (f.x + f.w > pw || f.y + f.h > ph) {
      Log("Atlas " + std::string(tablePath) + ": frame " + f.name + " lies outside its page");
      continue;
    }
    // The first atlas to register a name keeps it. The skipped name is not added to atlas.frames,
    // so unloading this atlas cannot remove the other one's frame.
    if (frames_.find(f.name) != frames_.end()) {
      Log("Atlas " + std::string(tablePath) + ": frame " + f.name + " is already loaded from another atlas");
      continue;
    }
    Sprite s;
    s.texture = atlas.pages[static_cast<std::size_t>(f.page)];
    // Pixels become fractions of the page: on a page 2048 wide, x = 2 and w = 64 give about
    // 0.00098 and 0.03125. A failed page was skipped above, so this never divides by its zero
    // width.
    s.uv = {static_cast<float>(f.x) / static_cast<float>(pw), static_cast<float>(f.y) / static_cast<float>(ph),
            static_cast<float>(f.w) / static_cast<float>(pw), static_cast<float>(f.h) / static_cast<float>(ph)};
    s.width = static_cast<float>(f.w);
    s.height = static_cast<float>(f.h);
    s.path = f.name;
    s.pivotX = f.pivotX;
    s.pivotY = f.pivotY;
    s.border = f.border;
    frames_.emplace(f.name, s);
    atlas.frames.push_back(f.name);
  }
  atlases_.emplace(std::string(tablePath), std::move(atlas));
  return true;
}

// Removes the names this atlas registered and then destroys its pages. Sprites handed out earlier
// are copies that still hold the old texture ids, so stop drawing them before calling this. An
// unknown path does nothing.
void PictureCache::UnloadAtlas(std::string_view tablePath) {
  const auto it = atlases_.find(tablePath);
  if (it == atlases_.end()) return;
  for (const std::string& name : it->second.frames) frames_.erase(name);
  for (const gfx::TextureId page : it->second.pages) {
    if (page != gfx::kNoTexture) renderer_.DestroyTexture(page);
  }
  atlases_.erase(it);
}

// Looks at loaded atlas frames alone; unlike Load, it reads no file and gives no placeholder.
std::optional<Sprite> PictureCache::FindFrame(std::string_view name) const {
  const auto it = frames_.find(name);
  if (it == frames_.end()) return std::nullopt;
  return it->second;
}

// Collects the sprites whose names start with prefix, in natural order. Atlas frames come first;
// single PNG files in the prefix's folder are tried when no frame matched, so the two sources are
// never mixed. The result is empty when neither has a match.
std::vector<Sprite> PictureCache::FlipBook(std::string_view prefix) {
  std::vector<Sprite> out;
  // The map is sorted, so names with a common prefix sit together, starting at lower_bound.
  for (auto it = frames_.lower_bound(prefix); it != frames_.end() && it->first.starts_with(prefix); ++it) {
    out.push_back(it->second);
  }
  if (out.empty() && resources_ != nullptr) {
    for (const std::string& path : resources_->List(Folder(prefix))) {
      if (path.starts_with(prefix) && path.ends_with(".png")) {
        Sprite s = Load(path);
        // An unreadable picture is left out of the sequence, so it does not flash up as a
        // placeholder.
        if (!s.placeholder) out.push_back(std::move(s));
      }
    }
  }
  // Plain text order would play "coin_10" before "coin_2".
  std::sort(out.begin(), out.end(), [](const Sprite& a, const Sprite& b) { return NaturalLess(a.path, b.path); });
  return out;
}

}  // namespace tomira::platform
