// tomira-pack <input-folder> <output-folder> [--page-size N] [--padding N]
// Packs every PNG under the input folder (frame name: its path there
// without ".png") into <output-folder>/atlas_<k>.png and atlas.json.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tomira::pack {

// Exit code: 0 done, 1 a file could not be read or written, 2 bad usage.
int RunPackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tomira::pack
