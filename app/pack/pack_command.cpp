/*
 * Turns a folder of PNG files into atlas pages and their table. The arguments are checked before
 * the disk is touched, then the files are listed, decoded, named and sorted, and PackAtlas does
 * the packing in memory. Nothing is written until all of that has succeeded, so a bad picture
 * leaves an earlier output as it was. The pages are written first, left-over pages are removed
 * next, and the table comes last.
 */
#include "pack_command.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "atlas_packer.hpp"
#include "platform/resource/picture_cache.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tomira::pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: tomira-pack <input-folder> <output-folder> [--page-size N] [--padding N]\n";

// Accepts only text that is a number to its end: "12x" stops at the x and gives nothing, as do
// empty text and a value too large for an int.
std::optional<int> ParseInt(const std::string& text) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<platform::Bytes> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

int RunPackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> folders;
  PackOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--page-size" || a == "--padding") {
      // A missing value and an unreadable one both end up empty and share one message.
      const std::optional<int> v = i + 1 < args.size() ? ParseInt(args[i + 1]) : std::nullopt;
      if (!v) {
        err << a << " needs a whole number\n" << kUsage;
        return 2;
      }
      (a == "--page-size" ? options.pageSize : options.padding) = *v;
      // Steps over the value, which would otherwise be taken for a folder.
      ++i;
    } else if (a.starts_with("--")) {
      err << "unknown option " << a << "\n" << kUsage;
      return 2;
    } else {
      folders.push_back(a);
    }
  }
  if (folders.size() != 2) {
    err << kUsage;
    return 2;
  }
  const fs::path input = folders[0], output = folders[1];
  std::error_code ec;
  if (!fs::is_directory(input, ec)) {
    err << "not a folder: " << input.string() << "\n";
    return 1;
  }
  std::vector<fs::path> files;
  // The error_code forms report a folder that cannot be read through `ec` instead of throwing; the
  // loop then stops and the check below reports it.
  for (fs::recursive_directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".png") files.push_back(it->path());
  }
  if (ec) {
    err << "cannot list " << input.string() << ": " << ec.message() << "\n";
    return 1;
  }
  std::vector<PackInput> inputs;
  for (const fs::path& file : files) {
    PackInput in;
    // The name is the path below the input folder with forward slashes on every platform:
    // in/coin/coin_1.png becomes coin/coin_1.
    in.name = fs::relative(file, input).replace_extension().generic_string();
    std::string error;
    const std::optional<platform::Bytes> bytes = ReadFile(file);
    // When the file could not even be read, `error` stays empty and the message below goes out
    // without a reason.
    std::optional<platform::gfx::Image> image = bytes ? platform::DecodePicture(*bytes, error) : std::nullopt;
    if (!image) {
      err << "cannot read " << file.string() << (error.empty() ? "" : ": " + error) << "\n";
      return 1;
    }
    in.image = std::move(*image);
    inputs.push_back(std::move(in));
  }
  // A directory is listed in no fixed order, so sorting makes the table repeatable. The natural
  // order puts coin_2 before coin_10.
  std::sort(inputs.begin(), inputs.end(), [](const PackInput& a, const PackInput& b) { return platform::NaturalLess(a.name, b.name); });

  std::string error;
  const std::optional<PackedAtlas> atlas = PackAtlas(inputs, options, error);
  if (!atlas) {
    err << error << "\n";
    return options.pageSize < 16 || options.padding < 0 ? 2 : 1;
  }
  fs::create_directories(output, ec);
  for (std::size_t k = 0; k < atlas->pages.size(); ++k) {
    const platform::gfx::Image& page = atlas->pages[k];
    const fs::path path = output / atlas->table.pages[k];
    if (stbi_write_png(path.string().c_str(), page.width, page.height, 4, page.rgba.data(), page.width * 4) == 0) {
      err << "cannot write " << path.string() << "\n";
      return 1;
    }
  }
  // Pages of an earlier, larger run would otherwise linger beside the table.
  for (std::size_t k = atlas->pages.size();; ++k) {
    // remove returns false for a file that is not there, so this ends at the first missing number.
    // After a run with one page it tries atlas_1, then atlas_2, and so on.
    if (!fs::remove(output / ("atlas_" + std::to_string(k) + ".png"), ec)) break;
  }
  std::ofstream table(output / "atlas.json", std::ios::binary | std::ios::trunc);
  table << platform::WriteAtlasTable(atlas->table);
  // Flushing here brings out a write error while it can still be reported; the destructor would
  // swallow it.
  if (!table.flush()) {
    err << "cannot write " << (output / "atlas.json").string() << "\n";
    return 1;
  }
  out << "packed " << inputs.size() << " pictures into " << atlas->pages.size() << " page(s) in " << output.string()
      << "\n";
  return 0;
}

}  // namespace tomira::pack
