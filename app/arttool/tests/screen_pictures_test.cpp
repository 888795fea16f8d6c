// The slot screen's pictures: every control in each of its states, the
// titles, digits, coins, effects, lamps, line numbers and lines are frames
// of the main bundle's UI atlas; the full-screen pictures and the pays
// pages are files of the bundle. Controls are comfortable thumb targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/resource/atlas.hpp"
#include "platform/resource/picture_cache.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kBundle = fs::path(TOMIRA_ASSET_ROOT) / "abscenegamemain";

// A file that cannot be opened gives empty bytes and no error here, so the failure shows up later
// in the parser or decoder.
tomira::platform::Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return tomira::platform::Bytes(std::istreambuf_iterator<char>(in), {});
}

// Indexes the atlas frames by name, and decodes each page on the way so that a good table with a
// broken picture still fails. It returns a value, which rules out ASSERT, so a bad table records a
// failure and gives an empty map that the callers' lookups then fail on. A repeated name keeps the
// last frame, so a count of 1 in the tests proves presence, not uniqueness.
std::map<std::string, tomira::platform::AtlasFrame> UiFrames() {
  const auto json = ReadAll(kBundle / "atlases" / "ui" / "atlas.json");
  std::string error;
  std::vector<std::string> problems;
  const auto table = tomira::platform::ParseAtlasTable(std::string(json.begin(), json.end()), error, problems);
  EXPECT_TRUE(table.has_value()) << error;
  std::map<std::string, tomira::platform::AtlasFrame> frames;
  if (!table) return frames;
  for (const std::string& page : table->pages) {
    EXPECT_TRUE(tomira::platform::DecodePicture(ReadAll(kBundle / "atlases" / "ui" / page), error).has_value()) << page;
  }
  for (const auto& f : table->frames) frames[f.name] = f;
  return frames;
}

}  // namespace

TEST(ScreenPictures, EveryControlHasItsStatesAndIsAThumbTarget) {
  const auto frames = UiFrames();
  struct Control {
    std::string name;
    std::vector<std::string> states;
    // Least length of the shorter side in design units: 88 asks for at least 176 pixels in the
    // atlas, 120 for 240.
    int minDesignSize;
  };
  const std::vector<std::string> three = {"normal", "pressed", "disabled"};
  // These two have a fourth state of their own, so they are listed apart from the controls that
  // share `three`.
  std::vector<Control> controls = {{"spin", {"normal", "pressed", "disabled", "freespin"}, 120},
                                   {"auto", {"normal", "pressed", "disabled", "running"}, 88}};
  for (const char* c : {"skip", "help", "pays", "home", "timebonus", "getmedals", "share", "bet_minus", "bet_plus"}) {
    controls.push_back({c, three, 88});
  }
  for (const char* c : {"ok", "cancel", "yes", "no", "close", "left", "right"}) {
    // The prefix becomes part of the frame name, as in "ui/button_ok_pressed".
    controls.push_back({std::string("button_") + c, three, 88});
  }
  for (const Control& c : controls) {
    for (const std::string& state : c.states) {
      const std::string name = "ui/" + c.name + "_" + state;
      SCOPED_TRACE(name);
      const auto it = frames.find(name);
      // Must stop here, since the size check below dereferences `it`; the controls after a missing
      // frame are then not checked in that run.
      ASSERT_NE(it, frames.end());
      // Pictures are at twice the design size.
      EXPECT_GE(std::min(it->second.w, it->second.h), 2 * c.minDesignSize);
    }
  }
  for (const char* sp : {"x1", "x2", "quick"}) {
    for (const char* on : {"on", "off"}) EXPECT_EQ(frames.count(std::string("ui/speed_") + sp + "_" + on), 1u) << sp << on;
  }
  // Only the normal state of each count button is looked up, and its size is not checked.
  for (int n : {10, 20, 50, 100, 200}) EXPECT_EQ(frames.count("ui/auto_count_" + std::to_string(n) + "_normal"), 1u) << n;
  for (const char* p : {"ui/auto_menu", "ui/balloon", "ui/popup_panel", "ui/help_panel", "ui/help_cursor"}) {
    EXPECT_EQ(frames.count(p), 1u) << p;
  }
}

// Gathers the expected names first and looks them up in one loop, so a single run reports each
// missing frame.
TEST(ScreenPictures, TitlesDigitsEffectsLampsAndLinesAreInTheAtlas) {
  const auto frames = UiFrames();
  std::vector<std::string> names;
  for (int d = 0; d < 10; ++d) names.push_back("pay_num_texture/pay_num_" + std::to_string(d));
  for (const char* t : {"BigWin", "MegaWin", "GigaWin", "SGigaWin", "FreeSpin", "FreeSpinTotal", "TomiraChance"}) {
    names.push_back(std::string("titles/") + t);
  }
  for (const char* e : {"spark", "star", "petal", "lamp_glow", "tap_ring", "waterfall_streak", "firework_white",
                        "firework_blue", "firework_green", "firework_red", "firework_purple", "firework_yellow"}) {
    names.push_back(std::string("effects/") + e);
  }
  for (const char* g : {"full", "up", "ce", "un", "off"}) names.push_back(std::string("reel/reel_gawa_") + g);
  for (int n = 1; n <= 30; ++n) {
    names.push_back("reel/line_num_" + std::to_string(n));
    names.push_back("reel/line_num_" + std::to_string(n) + "_lit");
    names.push_back(std::string("lines/line_") + (n < 10 ? "0" : "") + std::to_string(n));
  }
  for (const std::string& n : names) EXPECT_EQ(frames.count(n), 1u) << n;
  // The coin turns in at least eight frames, numbered without a gap.
  int coins = 0;
  while (frames.count("effects/coin/coin_" + std::string(coins < 10 ? "000" : "00") + std::to_string(coins)) != 0) ++coins;
  // Counting stops at the first missing number, so frames 0000 to 0005 plus 0007 count as 6 and
  // fail.
  EXPECT_GE(coins, 8);
  // Pay digits line up: all of one height.
  EXPECT_EQ(frames.at("pay_num_texture/pay_num_1").h, frames.at("pay_num_texture/pay_num_8").h);
}

// Decodes each picture from its own file instead of the atlas and compares its pixel size with the
// list.
TEST(ScreenPictures, FullScreenPicturesAndPaysPagesAreFilesOfTheirSize) {
  struct File {
    std::string path;
    int width, height;  // 0: any
  };
  // A panel with height 0 is held to its width alone, and the reel frame, with two zeros, only has
  // to decode.
  std::vector<File> files = {{"Textures/background/slot_background.png", 2272, 1280},
                             {"Textures/ui/money_panel_teo.png", 2272, 0},
                             {"Textures/ui/money_panel_credit.png", 2272, 0},
                             {"Textures/reel/reel_frame.png", 0, 0}};
  // Four pages in two languages make eight files, such as "paysTable_Bonus01_en.png".
  for (const char* page : {"Dividend", "Payline", "Bonus01", "Bonus02"}) {
    for (const char* lang : {"jp", "en"}) {
      files.push_back({std::string("Textures/pays/paysTable_") + page + "_" + lang + ".png", 2000, 1120});
    }
  }
  for (const char* lang : {"jp", "en"}) {
    files.push_back({std::string("Textures/help/help_overlay_") + lang + ".png", 2272, 1280});
  }
  for (const File& f : files) {
    SCOPED_TRACE(f.path);
    std::string error;
    const auto picture = tomira::platform::DecodePicture(ReadAll(kBundle / f.path), error);
    // Guards the dereferences below; the trace above names the file that failed.
    ASSERT_TRUE(picture.has_value()) << error;
    if (f.width > 0) {
      EXPECT_EQ(picture->width, f.width);
    }
    if (f.height > 0) {
      EXPECT_EQ(picture->height, f.height);
    }
  }
}
