/*
 * Walks a folder tree for PNG files and draws them as thumbnails on a grid of 16 columns, saved as
 * one PNG. Collect reduces the tree to an ordered list of entries, and an entry's index alone
 * decides its cell. MakeContactSheet then paints ground, picture and label into one shared raster.
 * A font or picture that cannot be loaded only leaves its part of the cell out, while a root that
 * is not a folder or a failed save is reported through error.
 */
#include "contact_sheet.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "raster.hpp"

namespace tomira::arttool {

namespace {

namespace fs = std::filesystem;
constexpr int kCellW = 176, kCellH = 150, kLabelH = 18, kColumns = 16;

struct Entry {
  std::string label;
  fs::path picture;
};

// Flip-book frames are <folder>_NNNN.png inside <folder>.
bool IsFrameOf(const fs::path& file, const std::string& folder) {
  const std::string name = file.filename().string();
  const std::string head = folder + "_";
  // The 8 is four digits plus ".png": in folder "spin", "spin_0007.png" has 13 characters, 5 for
  // the head and 8 more.
  if (name.size() != head.size() + 8 || name.compare(0, head.size(), head) != 0) return false;
  for (std::size_t i = head.size(); i < head.size() + 4; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return name.compare(head.size() + 4, 4, ".png") == 0;
}

std::vector<Entry> Collect(const fs::path& root) {
  // Directory iteration has no fixed order, so the sorted map and the sort below give the same
  // tree the same cell positions on each run.
  std::map<fs::path, std::vector<fs::path>> byFolder;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file() && e.path().extension() == ".png") byFolder[e.path().parent_path()].push_back(e.path());
  }
  std::vector<Entry> out;
  for (auto& [folder, files] : byFolder) {
    std::sort(files.begin(), files.end());
    const std::string name = folder.filename().string();
    // One PNG that breaks the frame naming makes the whole folder count as single pictures. A
    // folder enters the map with its first file, so files is not empty here.
    const bool flipbook = std::all_of(files.begin(), files.end(), [&](const fs::path& f) { return IsFrameOf(f, name); });
    if (flipbook) {
      // Zero-padded numbers sort in frame order, so 24 frames yield index 12 and a single frame
      // yields index 0.
      out.push_back({name + " x" + std::to_string(files.size()), files[files.size() / 2]});
    } else {
      for (const fs::path& f : files) out.push_back({f.stem().string(), f});
    }
  }
  return out;
}

// Here y is the text baseline, and x is both the pen's start and the left clipping edge.
void DrawLabel(Raster& sheet, FT_Face face, const std::string& text, int x, int y) {
  int pen = x;
  for (char c : text) {
    if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int top = y - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        const int px = pen + face->glyph->bitmap_left + static_cast<int>(col), py = top + static_cast<int>(row);
        // Clipping at 172 pixels keeps a long name from running into the neighbouring cell.
        if (px < x || px >= x + kCellW - 4 || py < 0 || py >= sheet.height) continue;
        const float a = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col] / 255.0f;
        Rgba& d = sheet.At(px, py);
        d.r += (1.0f - d.r) * a;
        d.g += (1.0f - d.g) * a;
        d.b += (1.0f - d.b) * a;
      }
    }
    // FreeType gives the advance in 1/64 pixel, so the shift leaves whole pixels.
    pen += static_cast<int>(face->glyph->advance.x >> 6);
  }
}

}  // namespace

bool MakeContactSheet(const std::string& root, const std::string& fontPath, const std::string& outPng,
                      std::string& error) {
  if (!fs::is_directory(root)) {
    error = root + ": no such folder";
    return false;
  }
  const std::vector<Entry> entries = Collect(root);
  // Rounds up, so 17 entries need 2 rows; an empty list still gets one row of bare ground.
  const int rows = std::max(1, static_cast<int>((entries.size() + kColumns - 1) / kColumns));
  Raster sheet(kColumns * kCellW, rows * kCellH);
  // A checker ground shows what is transparent.
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      const float v = ((x / 12 + y / 12) % 2 == 0) ? 0.16f : 0.22f;
      sheet.At(x, y) = {v, v, v + 0.03f, 1.0f};
    }
  }
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  const bool labels = FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, fontPath.c_str(), 0, &face) == 0;
  if (labels) FT_Set_Pixel_Sizes(face, 0, 12);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int cx = static_cast<int>(i % kColumns) * kCellW, cy = static_cast<int>(i / kColumns) * kCellH;
    Raster pic;
    std::string ignored;
    if (LoadPng(entries[i].picture.string(), pic, ignored)) {
      const Raster small = FitInto(pic, kCellW - 8, kCellH - kLabelH - 6);
      Paste(sheet, small, cx + (kCellW - small.width) / 2, cy + 4 + (kCellH - kLabelH - 6 - small.height) / 2);
    }
    if (labels) DrawLabel(sheet, face, entries[i].label, cx + 3, cy + kCellH - 5);
  }
  // The face goes first because closing the library also destroys the faces it still owns.
  if (face != nullptr) FT_Done_Face(face);
  if (lib != nullptr) FT_Done_FreeType(lib);
  fs::create_directories(fs::path(outPng).parent_path());
  return SavePng(outPng, sheet, error);
}

}  // namespace tomira::arttool
