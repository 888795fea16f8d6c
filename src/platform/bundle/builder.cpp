/*
 * Turns bundle sources into zips plus one manifest describing them. BuildBundles runs
 * BuildSceneBundle on one source after another, which gathers content files, adds a scene file
 * when the content has none, zips to a temporary file, then reads that back to measure and hash
 * it. Zips and manifest both go out through WriteFileIfChanged, so repeated inputs leave the
 * output files untouched. This depends on the zip being byte-identical, hence the sorted entries
 * here and the fixed times in WriteZip.
 */
#include "platform/bundle/builder.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/bundle/bundle_zip.hpp"
#include "platform/bundle/sha256.hpp"

namespace tomira::platform::bundle {

namespace fs = std::filesystem;

namespace {

// An empty file gives an empty string; only a file that cannot be opened gives nullopt.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

// In these initializer lists nlohmann turns a list made up only of string-led pairs into an object
// and other lists into arrays, so brace depth matters. Object keys are kept sorted, so the same
// scene name always gives the same text.
std::string PlaceholderScene(std::string_view scene) {
  const nlohmann::json text = {
      {"name", "Title"},
      {"size", {1000, 120}},
      {"components",
       {{{"type", "Text"},
         {"fields",
          {{"text", std::string(scene)}, {"fontSize", 56}, {"alignment", 1}, {"verticalAlignment", 1}, {"color", {1, 1, 1, 1}}}}}}}};
  const nlohmann::json note = {
      {"name", "Note"},
      {"position", {0, -90, 0}},
      {"size", {1000, 60}},
      {"components",
       {{{"type", "Text"},
         {"fields",
          {{"text", "This screen is not built yet."}, {"fontSize", 28}, {"alignment", 1},
           {"color", {0.8, 0.8, 0.85, 1}}}}}}}};
  const nlohmann::json loadPanel = {
      {"name", "LoadPanel_black"},
      {"active", false},
      {"size", {1136, 640}},
      {"components", {{{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 1}}}}}}}};
  const nlohmann::json root = {
      {"objects",
       {{{"name", "Main Camera"},
         {"components", {{{"type", "Camera"}, {"fields", {{"backgroundColor", {0.12, 0.06, 0.16, 1}}}}}}}},
        {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {text, note}}},
        {{"name", "LoadingCanvas"},
         {"components", {{{"type", "Canvas"}, {"fields", {{"sortingOrder", 100}}}}}},
         {"children", {loadPanel}}}}}};
  return root.dump(2) + "\n";
}

bool WriteFileIfChanged(const fs::path& path, std::string_view bytes, std::string& error) {
  if (const auto existing = ReadFile(path); existing && *existing == bytes) return true;
  // The temporary file lies beside the target, so the rename stays within one folder and readers
  // never meet a half-written file under the final name.
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    error = "cannot rename " + temp.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<BundleEntry> BuildSceneBundle(const BundleSource& source, const fs::path& outFolder, std::string& error) {
  if (!IsPlainName(source.bundle) || !IsPlainName(source.scene)) {
    error = "bundle and scene names must be plain names: " + source.bundle + ", " + source.scene;
    return std::nullopt;
  }
  // The plain-name check above keeps this entry and the output file names free of separators.
  const std::string sceneEntry = "scenes/" + source.scene + ".json";
  std::vector<ZipEntry> entries;
  bool sceneFromContent = false;
  std::error_code ec;
  if (!source.contentFolder.empty() && fs::is_directory(source.contentFolder, ec)) {
    for (auto it = fs::recursive_directory_iterator(source.contentFolder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      // The generic form uses '/' on every platform: <contentFolder>/pictures/a.png becomes
      // "pictures/a.png".
      const std::string name = fs::relative(it->path(), source.contentFolder, ec).generic_string();
      if (ec || !IsSafeEntryName(name)) {
        error = source.bundle + ": refused entry name \"" + name + "\" (not a plain relative path)";
        return std::nullopt;
      }
      entries.push_back(ZipEntry{name, it->path(), {}});
      sceneFromContent = sceneFromContent || name == sceneEntry;
    }
    // A failed open or increment sets ec and ends the loop, so a broken listing is reported here
    // rather than producing a bundle with files left out.
    if (ec) {
      error = source.bundle + ": cannot list " + source.contentFolder.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  if (!sceneFromContent) {
    const fs::path sceneSource = source.sceneFolder / (source.scene + ".json");
    ZipEntry scene{sceneEntry, {}, {}};
    if (!source.sceneFolder.empty() && fs::is_regular_file(sceneSource, ec)) {
      scene.source = sceneSource;
    } else {
      scene.data = PlaceholderScene(source.scene);
    }
    entries.push_back(std::move(scene));
  }
  // Directory iteration has no specified order. Without the sort, the same files could give
  // different bytes and a different sum.
  std::sort(entries.begin(), entries.end(), [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });

  fs::create_directories(outFolder, ec);
  const fs::path temp = outFolder / (source.bundle + ".zip.build");
  if (!WriteZip(temp, entries, error)) {
    error = source.bundle + ": " + error;
    return std::nullopt;
  }
  const std::optional<std::string> bytes = ReadFile(temp);
  // Removed before the result is looked at, so the temporary zip goes away whether or not the read
  // worked.
  fs::remove(temp, ec);
  if (!bytes) {
    error = source.bundle + ": cannot read back the zip";
    return std::nullopt;
  }
  // Size and sum come from the same bytes that are written next. Bundle "abscenetitle" gets the
  // file name "abscenetitle.zip".
  BundleEntry entry{source.bundle, source.bundle + ".zip", static_cast<std::int64_t>(bytes->size()), Sha256Hex(*bytes)};
  if (!WriteFileIfChanged(outFolder / entry.file, *bytes, error)) return std::nullopt;
  return entry;
}

bool BuildBundles(const std::vector<BundleSource>& sources, const fs::path& outFolder, std::string& error) {
  BundleManifest manifest;
  for (const BundleSource& source : sources) {
    std::optional<BundleEntry> entry = BuildSceneBundle(source, outFolder, error);
    if (!entry) return false;
    manifest.bundles.push_back(std::move(*entry));
  }
  // Written last, once each bundle is in place. After an earlier failure the old manifest stays,
  // though zips finished before it may already be new.
  return WriteFileIfChanged(outFolder / kManifestFile, ManifestToJson(manifest), error);
}

}  // namespace tomira::platform::bundle
