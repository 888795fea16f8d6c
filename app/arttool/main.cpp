// tomira-art: the asset pipeline's own tool.
//   textpath <font> <size> <x> <y> <anchor> <spacing> <text>
//       prints the string's width, then its outline as SVG path data
//   flipbooks <table> <source> <pictures-folder> <out-root>
//       makes the reel symbol flip-books of one symbol picture
//   sheet <root> <font> <out.png>
//       draws the contact sheet of every picture under root
//   effects <out-folder>
//       synthesises every sound effect and voice call
//   levels <sounds-folder> <table>
//       writes the length, peak and loudness of every clip under the folder
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "contact_sheet.hpp"
#include "flipbooks.hpp"
#include "sound/bake_effects.hpp"
#include "sound/level_table.hpp"
#include "text_path.hpp"

namespace {

using namespace tomira::arttool;

int Fail(const std::string& error) {
  std::fprintf(stderr, "tomira-art: %s\n", error.c_str());
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tomira-art textpath FONT SIZE X Y ANCHOR SPACING TEXT\n"
               "       tomira-art flipbooks TABLE SOURCE PICTURES OUT\n"
               "       tomira-art sheet ROOT FONT OUT.png\n"
               "       tomira-art effects OUT\n"
               "       tomira-art levels SOUNDS TABLE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::string error;
  if (args[0] == "textpath" && args.size() == 8) {
    TextPath path;
    if (!MakeTextPath(args[1], std::atof(args[2].c_str()), std::atof(args[3].c_str()), std::atof(args[4].c_str()),
                      args[5], std::atof(args[6].c_str()), args[7], path, error)) {
      return Fail(error);
    }
    std::printf("%.3f\n%s\n", path.width, path.d.c_str());
    return 0;
  }
  if (args[0] == "flipbooks" && args.size() == 5) {
    const auto rows = ReadFlipbookTable(args[1], error);
    if (rows.empty()) return Fail(error.empty() ? args[1] + ": no rows" : error);
    return MakeFlipbooks(rows, args[2], args[3], args[4], error) ? 0 : Fail(error);
  }
  if (args[0] == "sheet" && args.size() == 4) {
    return MakeContactSheet(args[1], args[2], args[3], error) ? 0 : Fail(error);
  }
  if (args[0] == "effects" && args.size() == 2) {
    return tomira::arttool::sound::BakeEffects(args[1], error) ? 0 : Fail(error);
  }
  if (args[0] == "levels" && args.size() == 3) {
    return tomira::arttool::sound::WriteLevelTable(args[1], args[2], error) ? 0 : Fail(error);
  }
  return Usage();
}
