// Every picture folder the symbol animation manager loads is in the main
// bundle's symbol atlas as a flip-book: frames <folder>_0000, _0001, ... in
// pages that decode, all frames of a folder of one size. The folder names
// are built here from the manager's naming rules, not read from the bake's
// own table, so a missing or misspelt folder fails.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/resource/atlas.hpp"
#include "platform/resource/picture_cache.hpp"
#include "reels/symbol_animation.hpp"

namespace {

namespace fs = std::filesystem;

// TOMIRA_ASSET_ROOT has to come from the build, since there is no fallback here and the test does
// not compile without it.
const fs::path kAtlas = fs::path(TOMIRA_ASSET_ROOT) / "abscenegamemain" / "atlases" / "symbols";

// Symbols 0..9: BLANK, BAR_1, BAR_2, BAR_3, RED_SEVEN, BLUE_SEVEN, WILD,
// BONUS_CENTER, BONUS_UPPER, BONUS_UNDER.
const std::array<const char*, 10> kHeads = {"blank", "zu_bar1", "zu_bar2", "zu_bar3", "zu_red7",
                                            "zu_blue7", "zu_wild", "zu_bonus", "blank", "blank"};
// Indexed by symbol number. Entry 0 only keeps the numbers in step, because Folders answers symbol
// 0 before this table is read.
const std::array<const char*, 7> kStems = {"", "bar1", "bar2", "bar3", "red7", "blue7", "wild"};

// The place in the returned array is the animation kind, which the second test relies on. Only
// symbols 1..6 may come in, as 7 would read past kStems. Symbol 4 without blur starts with
// zu_red7_half, then zu_red7_highlight_bloom.
std::array<std::string, 10> LineSymbolFolders(int symbol, bool blurred) {
  const std::string z = std::string("zu_") + kStems[static_cast<std::size_t>(symbol)];
  std::array<std::string, 10> k;
  if (!blurred) {
    k = {z + "_half", z + "_highlight_bloom", z + "_black", z + "_softflash", z + "_flash_bloom"};
    // The list above fills kinds 0..4 only and leaves the rest as empty strings, so this loop has
    // to cover 5..9.
    for (int i = 5; i < 10; ++i) k[static_cast<std::size_t>(i)] = z + "_half";
  } else {
    k = {z + "_blur_half_nml", z + "_blur_highlight", z + "_blur_half_black", z + "_blur_half_softflash",
         z + "_blur_half_flash"};
    // Only the three bars have a rain folder for kind 5: symbol 2 gives zu_bar2_blur_half_rain,
    // while symbol 5 falls back to zu_blue7_blur_half_nml.
    k[5] = symbol <= 3 ? z + "_blur_half_rain" : z + "_blur_half_nml";
    for (int i = 6; i < 10; ++i) k[static_cast<std::size_t>(i)] = z + "_blur_half_nml";
  }
  return k;
}

// One table for each pair of mode and blur, again ordered by kind. Mode has to be 0 or 1, because
// any other value drops through to the last, blurred table whatever `blurred` says.
std::array<std::string, 10> BonusFolders(int mode, bool blurred) {
  const std::string b = "zu_bonus_";
  if (mode == 0 && !blurred) {
    return {b + "big", b + "highlight_bloom", b + "big_black", b + "softflash_big", b + "flash_big_bloom",
            b + "flash_big_rain_bloom", b + "flash_big_half_top_bloom", b + "flash_big_half_under_bloom",
            b + "flash_big_rain_half_top_bloom", b + "flash_big_rain_half_under_bloom"};
  }
  if (mode == 1 && !blurred) {
    const std::string red = b + "flash_big_red_bloom";
    return {red, red, b + "big_black", red, b + "red_flash_big_bloom", b + "flash_big_rain_bloom",
            b + "flash_big_red_half_top_bloom", b + "flash_big_red_half_under_bloom",
            b + "flash_big_rain_half_top_bloom", b + "flash_big_rain_half_under_bloom"};
  }
  if (mode == 0) {
    const std::string nml = b + "blur_big_nml";
    return {nml, b + "blur_highlight", b + "blur_big_black", b + "blur_big_softflash", b + "blur_big_flash",
            b + "blur_big_rain", nml, nml, nml, nml};
  }
  // The last kind uses the nml folder although its neighbours use the red one. The second test
  // compares kind by kind, so this order matters.
  const std::string red = b + "blur_big_red";
  return {red, red, b + "blur_big_black", red, b + "blur_big_redflash", b + "blur_big_rain", red, red, red,
          b + "blur_big_nml"};
}

// Symbols 0, 8 and 9 get "blank" for every kind. Returning early for them also keeps the index
// into kStems within 1..6.
std::array<std::string, 10> Folders(int mode, bool blurred, int symbol) {
  if (symbol == 0 || symbol >= 8) {
    std::array<std::string, 10> k;
    k.fill("blank");
    return k;
  }
  return symbol == 7 ? BonusFolders(mode, blurred) : LineSymbolFolders(symbol, blurred);
}

// A file that cannot be opened gives empty bytes and no error here, so the failure shows up in the
// parse or decode checks of ReadAtlas.
tomira::platform::Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return tomira::platform::Bytes(std::istreambuf_iterator<char>(in), {});
}

// Pads the number to four digits, so frame 7 ends in _0007. The buffer has room for the
// underscore, six digits and the terminator.
std::string FrameName(const std::string& path, const std::string& folder, int k) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "_%04d", k);
  return path + "/" + folder + digits;
}

// A frame's page number is an index into pageSizes, so the sizes must stay in the page order of
// the table.
struct LoadedAtlas {
  std::map<std::string, tomira::platform::AtlasFrame> frames;
  std::vector<std::pair<int, int>> pageSizes;
};

LoadedAtlas ReadAtlas() {
  LoadedAtlas out;
  const tomira::platform::Bytes json = ReadAll(kAtlas / "atlas.json");
  std::string error;
  std::vector<std::string> problems;
  const auto table = tomira::platform::ParseAtlasTable(std::string(json.begin(), json.end()), error, problems);
  // EXPECT is used because ASSERT can only stand in functions returning void. A failed parse
  // therefore returns an empty atlas, which the first test asserts against.
  EXPECT_TRUE(table.has_value()) << error;
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  if (!table) return out;
  for (const std::string& page : table->pages) {
    const auto picture = tomira::platform::DecodePicture(ReadAll(kAtlas / page), error);
    EXPECT_TRUE(picture.has_value()) << page << ": " << error;
    // A page that fails to decode still adds an entry of 0 x 0, otherwise every later page would
    // move down one index.
    out.pageSizes.emplace_back(picture ? picture->width : 0, picture ? picture->height : 0);
  }
  for (const auto& f : table->frames) out.frames[f.name] = f;
  return out;
}

}  // namespace

// Walks 2 modes, 2 blurs, 10 symbols and 10 kinds, and counts each folder's frames up from _0000
// to the first missing name. A folder without frames ends the whole test, while a wrong size is
// reported and the walk goes on.
TEST(SymbolPictures, EveryFolderTheManagerNamesIsAFlipBookOfOneSizeInTheAtlas) {
  const LoadedAtlas atlas = ReadAtlas();
  ASSERT_FALSE(atlas.frames.empty());
  std::set<std::string> checked;
  for (int mode = 0; mode < 2; ++mode) {
    for (int blur = 0; blur < 2; ++blur) {
      for (int symbol = 0; symbol < 10; ++symbol) {
        for (const std::string& folder : Folders(mode, blur == 1, symbol)) {
          const std::string path = std::string("AnimationTextures/") + kHeads[static_cast<std::size_t>(symbol)] + "/" + folder;
          // Many kinds share a folder, so each path is checked once. The blank folder is named for
          // both blur values but is met first without blur, so it is held to the 2x size.
          if (!checked.insert(path).second) continue;
          SCOPED_TRACE(path);
          int count = 0;
          while (atlas.frames.count(FrameName(path, folder, count)) != 0) ++count;
          ASSERT_GE(count, 1) << "no frame " << FrameName(path, folder, 0);
          // Nothing past a gap: the frames run _0000.._(count-1).
          EXPECT_EQ(atlas.frames.count(FrameName(path, folder, count + 1)), 0u);
          for (int k = 0; k < count; ++k) {
            const auto& f = atlas.frames.at(FrameName(path, folder, k));
            ASSERT_LT(static_cast<std::size_t>(f.page), atlas.pageSizes.size());
            const auto [pw, ph] = atlas.pageSizes[static_cast<std::size_t>(f.page)];
            EXPECT_LE(f.x + f.w, pw);
            EXPECT_LE(f.y + f.h, ph);
            // A cell is 150 x 110 design units at 2x; the shrine spans three
            // cells; the blurred set is drawn at half that resolution.
            const int scale = blur == 1 ? 1 : 2;
            // Without blur a line symbol must be 300 x 220 and the bonus 300 x 660; with blur they
            // must be 150 x 110 and 150 x 330.
            EXPECT_EQ(f.w, 150 * scale);
            EXPECT_EQ(f.h, (symbol == 7 ? 330 : 110) * scale);
          }
        }
      }
    }
  }
  // The rules above give 86 different paths: 1 blank, 63 for the line symbols and 22 for the
  // bonus. The lower bound catches tables or loops that have collapsed.
  EXPECT_GE(checked.size(), 80u);
}

TEST(SymbolPictures, TheReelMachinesOwnFolderNamesAgreeAndHaveFrames) {
  // The same check through the reel machine's naming code, so the two
  // readings of the naming rules cannot drift apart.
  namespace reels = tomira::reels;
  const LoadedAtlas atlas = ReadAtlas();
  for (int mode = 0; mode < reels::kModes; ++mode) {
    for (int blur = 0; blur < reels::kBlurs; ++blur) {
      for (int symbol = 0; symbol < reels::kSymbols; ++symbol) {
        // Here the position counts, not just the set of names: entry `kind` must match the
        // manager's answer for that kind. The array has ten entries, so kKinds must not go beyond
        // ten.
        const auto expected = Folders(mode, blur == 1, symbol);
        for (int kind = 0; kind < reels::kKinds; ++kind) {
          const std::string folder = reels::AnimationImageDir(mode, blur, symbol, kind);
          const std::string path = reels::AnimationFolderPath(mode, blur, symbol, kind);
          SCOPED_TRACE(path);
          EXPECT_EQ(folder, expected[static_cast<std::size_t>(kind)]);
          // Frame 0 is enough to show that the manager's full path reaches the atlas; the first
          // test covers the rest of the sequence.
          EXPECT_EQ(atlas.frames.count(reels::AnimationFrameName(path, folder, 0)), 1u);
        }
      }
    }
  }
}
