/*
 * Parses JSON text and reads typed values out of it, reporting failure through empty optionals.
 * ParseJson checks the raw text before the parser sees it. The member readers share one lookup,
 * Member, and test the kind before they convert, since get on the wrong kind would throw.
 * ScalarText and the Parse functions handle values kept as text, such as a number sent as "12".
 */
#include "platform/net/json_reader.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace tomira::platform::net {

namespace {

// Counts bracket nesting outside strings, so a hostile "[[[[..." never
// reaches the parser.
bool NestingWithin(std::string_view text, int limit) {
  // Closing brackets without an opening one can take this below zero; the parser refuses such text
  // itself.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // A backslash covers just the next character: in "a\"[" the middle quote does not end the
      // string, so the bracket is not counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 64 the 65th open bracket fails at once, without reading the rest.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// The pointer leads into object, so it is good only while object exists unchanged.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Strips spaces and tabs only; a line break stays and makes the conversions below fail.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
  // The parser stops at a NUL byte as if the text ended there, so "6\0junk"
  // would read as 6; JSON never holds a raw NUL, so refuse it.
  if (text.find('\0') != std::string_view::npos) {
    error = "not valid JSON (holds a NUL byte)";
    return std::nullopt;
  }
  if (!NestingWithin(text, kMaxJsonDepth)) {
    error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  // The final false turns exceptions off: bad text, including extra text after a complete value,
  // gives a discarded value instead.
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    error = text.empty() ? "empty text is not JSON" : "not valid JSON";
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> TextMember(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* m = Member(object, key);
  if (m == nullptr || !m->is_string()) return std::nullopt;
  return m->get<std::string>();
}

// A number written with a fraction or an exponent, such as 1.0 or 1e3, is stored as floating point
// and gives an empty result.
std::optional<std::int64_t> Int64Member(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* m = Member(object, key);
  if (m == nullptr) return std::nullopt;
  if (m->is_number_integer()) return m->get<std::int64_t>();
  if (m->is_number_unsigned()) {
    const std::uint64_t u = m->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  return std::nullopt;
}

// Reads the wider type first and then checks the range, so 2147483648 gives an empty result
// instead of wrapping to a negative number.
std::optional<std::int32_t> Int32Member(const nlohmann::json& object, std::string_view key) {
  const std::optional<std::int64_t> v = Int64Member(object, key);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*v);
}

// Integers are accepted too, so 3 reads as 3.0; beyond 2^53 they may be rounded to the nearest
// double.
std::optional<double> NumberMember(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* m = Member(object, key);
  if (m == nullptr || !m->is_number()) return std::nullopt;
  const double d = m->get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<bool> BoolMember(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* m = Member(object, key);
  if (m == nullptr || !m->is_boolean()) return std::nullopt;
  return m->get<bool>();
}

// dump writes the stored value and not the original characters, so 2.50 comes out as 2.5. The
// capitals of "True" and "False" are no obstacle to ParseBool, which ignores case.
std::optional<std::string> ScalarText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return std::string(value.get<bool>() ? "True" : "False");
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a leading '-' but no '+', so the plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must use up the whole text: "12a" stops early at 'a' and fails, and "2147483648"
  // fails through ec as out of range.
  if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseDouble(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also reads "inf" and "nan" as doubles; the finite test turns them away.
  if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  // Folds only text, so word must be given in lower case. Equal sizes are checked first, which
  // keeps text[i] in range.
  auto same = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char c = text[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
    }
    return true;
  };
  if (same("true")) return true;
  if (same("false")) return false;
  return std::nullopt;
}

}  // namespace tomira::platform::net
