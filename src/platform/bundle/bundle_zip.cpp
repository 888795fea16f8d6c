/*
 * Writes bundle zips with libzip and checks the entry names of existing ones. IsSafeEntryName is
 * the shared rule: WriteZip applies it before creating anything, and CheckBundleZip applies it to
 * the names ListZipEntries returns. An archive handle is ended on each path by either zip_close or
 * zip_discard.
 */
#include "platform/bundle/bundle_zip.hpp"

#include <zip.h>

#include <array>
#include <system_error>

namespace tomira::platform::bundle {

namespace {

// Only the text is folded to lower case, and only for ASCII letters, so the suffix must be given
// in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// 2020-01-01 00:00 UTC: a fixed time keeps rebuilt bundles byte-identical.
constexpr time_t kFixedTime = 1577836800;

}  // namespace

bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '/') return false;
  std::size_t start = 0;
  // The <= lets a trailing '/' be seen as an empty last segment. For "scenes/" the first pass ends
  // at 6, the second starts at 7, the full length, finds an empty segment and refuses the name.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
    if (end == name.size()) break;
  }
  for (const char ch : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the control
    // character test; the cast lets them pass.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || ch == '\\' || ch == ':') return false;
  }
  return true;
}

bool IsStoredUncompressed(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kSounds = {".ogg", ".wav", ".mp3", ".opus", ".flac"};
  for (std::string_view s : kSounds) {
    if (EndsWithNoCase(name, s)) return true;
  }
  return false;
}

bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries, std::string& error) {
  // The names are all checked before the file at path is removed or created.
  for (const ZipEntry& e : entries) {
    if (!IsSafeEntryName(e.name)) {
      error = "refused entry name \"" + e.name + "\" (not a plain relative path)";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    error = "cannot create " + path.string();
    return false;
  }
  for (const ZipEntry& e : entries) {
    // libzip does not copy the buffer and reads sources only in zip_close, so entries and their
    // source files must stay unchanged until then.
    zip_source_t* source = e.source.empty()
                               ? zip_source_buffer(archive, e.data.data(), e.data.size(), 0)
                               : zip_source_file(archive, e.source.c_str(), 0, -1);
    if (source == nullptr) {
      error = "cannot read " + (e.source.empty() ? e.name : e.source.string());
      zip_discard(archive);
      return false;
    }
    const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it is still ours
      // to free.
      zip_source_free(source);
      error = "cannot add " + e.name + ": " + zip_strerror(archive);
      zip_discard(archive);
      return false;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, i, IsStoredUncompressed(e.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, i, kFixedTime, 0);
  }
  // The compressing and writing happen here. A failed close leaves the archive open, so it still
  // has to be discarded.
  if (zip_close(archive) != 0) {
    error = "cannot write " + path.string() + ": " + zip_strerror(archive);
    zip_discard(archive);
    std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

std::optional<std::vector<std::string>> ListZipEntries(const std::filesystem::path& path, std::string& error) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    error = path.filename().string() + " is not a readable zip: " + zip_error_strerror(&e);
    zip_error_fini(&e);
    return std::nullopt;
  }
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    // Raw asks for the name bytes as stored, without conversion, so the check judges what the zip
    // really holds.
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    // A name that cannot be read becomes "", which IsSafeEntryName refuses.
    names.emplace_back(name != nullptr ? name : "");
  }
  zip_discard(archive);
  return names;
}

// Looks at names only; size and sum are not compared here. One trailing '/' is dropped first, so
// "scenes/" is checked as "scenes", while a lone "/" is kept whole and refused.
bool CheckBundleZip(const std::filesystem::path& path, std::string& error) {
  const auto names = ListZipEntries(path, error);
  if (!names) return false;
  for (const std::string& name : *names) {
    // Folder entries ("scenes/") are fine; the rest of the name is checked.
    const std::string_view checked = name.size() > 1 && name.back() == '/' ? std::string_view(name).substr(0, name.size() - 1) : name;
    if (!IsSafeEntryName(checked)) {
      error = path.filename().string() + " holds a refused entry name \"" + name + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace tomira::platform::bundle
