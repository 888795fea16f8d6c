/*
 * Converts atlas frame tables between JSON text and AtlasTable, and orders names the way people
 * count. ParseAtlasTable refuses the whole text when its outer shape or page list is wrong, but
 * drops a single bad frame and goes on. The frames it returns have a valid page index, a non-empty
 * rectangle and a unique name, and callers can rely on that. WriteAtlasTable produces text in the
 * same form. NaturalLess stands apart and serves as a sort predicate.
 */
#include "platform/resource/atlas.hpp"

#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

namespace tomira::platform {
namespace {

// The cast matters because std::isdigit is undefined for negative values, which bytes of UTF-8
// text can be where char is signed.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Accepts whole numbers from 0 to 2^24 (16777216); 2.0 is refused because JSON stores it as a
// float. The cap lets callers add two such values, such as x + w, without overflowing an int. On
// failure out is unchanged.
bool ReadInt(const nlohmann::json& f, const char* key, int& out) {
  const auto it = f.find(key);
  if (it == f.end() || !it->is_number_integer()) return false;
  const auto v = it->get<long long>();
  if (v < 0 || v > 1 << 24) return false;
  out = static_cast<int>(v);
  return true;
}

// A missing key counts as success and leaves the default in out; a value of another type is a
// failure.
bool ReadFloat(const nlohmann::json& f, const char* key, float& out) {
  const auto it = f.find(key);
  if (it == f.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

}  // namespace

std::optional<AtlasTable> ParseAtlasTable(std::string_view json, std::string& error,
                                          std::vector<std::string>& problems) {
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  const auto pages = j.find("pages");
  const auto frames = j.find("frames");
  if (pages == j.end() || !pages->is_array() || frames == j.end() || !frames->is_array()) {
    error = "needs \"pages\" and \"frames\" arrays";
    return std::nullopt;
  }
  AtlasTable table;
  for (const auto& p : *pages) {
    // A bad page fails the whole table, because frames refer to pages by position and skipping one
    // would shift the rest.
    if (!p.is_string()) {
      error = "a page must be a file name";
      return std::nullopt;
    }
    table.pages.push_back(p.get<std::string>());
  }
  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 0; i < frames->size(); ++i) {
    const auto& f = (*frames)[i];
    const std::string where = "frame " + std::to_string(i);
    AtlasFrame frame;
    const auto name = f.is_object() ? f.find("name") : f.end();
    if (name == f.end() || !name->is_string() || name->get<std::string>().empty()) {
      problems.push_back(where + ": no name");
      continue;
    }
    frame.name = name->get<std::string>();
    // ReadInt has already refused negative numbers, so only the upper end is checked here.
    if (!ReadInt(f, "page", frame.page) || frame.page >= static_cast<int>(table.pages.size())) {
      problems.push_back(where + " (" + frame.name + "): no such page");
      continue;
    }
    if (!ReadInt(f, "x", frame.x) || !ReadInt(f, "y", frame.y) || !ReadInt(f, "w", frame.w) ||
        !ReadInt(f, "h", frame.h) || frame.w == 0 || frame.h == 0) {
      problems.push_back(where + " (" + frame.name + "): bad rectangle");
      continue;
    }
    if (!ReadFloat(f, "pivotX", frame.pivotX) || !ReadFloat(f, "pivotY", frame.pivotY)) {
      problems.push_back(where + " (" + frame.name + "): bad pivot");
      continue;
    }
    if (const auto b = f.find("border"); b != f.end()) {
      bool ok = b->is_array() && b->size() == 4;
      // Stops at the first entry that is not a number or is negative; frame.border may then be
      // partly filled, but the frame is dropped.
      for (std::size_t k = 0; ok && k < 4; ++k) {
        ok = (*b)[k].is_number() && (*b)[k].get<float>() >= 0.0f;
        if (ok) frame.border[k] = (*b)[k].get<float>();
      }
      if (!ok) {
        problems.push_back(where + " (" + frame.name + "): bad border");
        continue;
      }
    }
    // Checked last so that a frame dropped above does not claim its name, and a later good frame
    // may still use it. Among good frames the first one wins.
    if (!seen.insert(frame.name).second) {
      problems.push_back(where + ": repeated name " + frame.name);
      continue;
    }
    table.frames.push_back(std::move(frame));
  }
  return table;
}

std::string WriteAtlasTable(const AtlasTable& table) {
  nlohmann::json frames = nlohmann::json::array();
  for (const AtlasFrame& f : table.frames) {
    nlohmann::json o = {{"name", f.name}, {"page", f.page}, {"x", f.x},          {"y", f.y},
                        {"w", f.w},       {"h", f.h},       {"pivotX", f.pivotX}, {"pivotY", f.pivotY}};
    // An all-zero border is left out; reading the table back gives the same zeros by default.
    if (f.border != std::array<float, 4>{}) o["border"] = f.border;
    frames.push_back(std::move(o));
  }
  const nlohmann::json j = {{"pages", table.pages}, {"frames", std::move(frames)}};
  return j.dump(1) + "\n";
}

// Walks both names together, taking a run of digits as one number wherever both have one. For
// "coin_2" and "coin_10" the runs are "2" and "10", and the shorter is smaller. Working on text
// means a run of any length cannot overflow.
bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, k = 0;
  while (i < a.size() && k < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[k])) {
      std::size_t ie = i, ke = k;
      while (ie < a.size() && IsDigit(a[ie])) ++ie;
      while (ke < b.size() && IsDigit(b[ke])) ++ke;
      // Compare the numbers without leading zeros: longer is larger.
      std::string_view na = a.substr(i, ie - i), nb = b.substr(k, ke - k);
      while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
      if (na.size() != nb.size()) return na.size() < nb.size();
      // With equal lengths and no leading zeros, text order is number order.
      if (na != nb) return na < nb;
      i = ie;
      k = ke;
      continue;
    }
    if (a[i] != b[k]) return a[i] < b[k];
    ++i;
    ++k;
  }
  // At least one name is used up here, so the one with less left sorts first: "coin" before
  // "coin_1".
  if ((a.size() - i) != (b.size() - k)) return a.size() - i < b.size() - k;
  // Without this, "01" and "1" would tie and their order after a sort would be unspecified.
  return a < b;  // same by number value ("01" vs "1"): fall back to plain order
}

}  // namespace tomira::platform
