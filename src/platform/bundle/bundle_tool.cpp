// tomira-bundle: builds the scene bundles and their manifest (a build step).
//
//   tomira-bundle --out DIR [--content DIR] [--scenes DIR] BUNDLE=SCENE ...
//
// Bundle BUNDLE holds scenes/SCENE.json and every file under
// <content>/BUNDLE/; the scene comes from there, else from <scenes>/SCENE.json,
// else a placeholder scene is made.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundle/builder.hpp"

int main(int argc, char** argv) {
  using namespace tomira::platform::bundle;
  std::filesystem::path out, content, scenes;
  std::vector<BundleSource> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if ((arg == "--out" || arg == "--content" || arg == "--scenes") && hasValue) {
      std::filesystem::path& target = arg == "--out" ? out : arg == "--content" ? content : scenes;
      target = argv[++i];
      continue;
    }
    const std::size_t eq = arg.find('=');
    if (eq == std::string_view::npos || arg.starts_with("--")) {
      std::fprintf(stderr, "usage: tomira-bundle --out DIR [--content DIR] [--scenes DIR] BUNDLE=SCENE ...\n");
      return 2;
    }
    sources.push_back(BundleSource{std::string(arg.substr(0, eq)), std::string(arg.substr(eq + 1)), {}, scenes});
  }
  if (out.empty() || sources.empty()) {
    std::fprintf(stderr, "usage: tomira-bundle --out DIR [--content DIR] [--scenes DIR] BUNDLE=SCENE ...\n");
    return 2;
  }
  for (BundleSource& s : sources) {
    s.sceneFolder = scenes;
    if (!content.empty()) s.contentFolder = content / s.bundle;
  }
  std::string error;
  if (!BuildBundles(sources, out, error)) {
    std::fprintf(stderr, "tomira-bundle: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
