// Reading JSON that came from outside (server answers, manifests). Nothing
// here throws: a text that is not JSON, nests too deep, or holds a member
// of another type than asked for gives an empty result and, for parsing, an
// error text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tomira::platform::net {

// Deeper nesting than this is refused before parsing.
inline constexpr int kMaxJsonDepth = 64;

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

// Members of an object; empty when `object` is not an object, the member is
// missing or it is not of the kind asked for.
std::optional<std::string> TextMember(const nlohmann::json& object, std::string_view key);
// A JSON integer that fits in 32 bits.
std::optional<std::int32_t> Int32Member(const nlohmann::json& object, std::string_view key);
std::optional<std::int64_t> Int64Member(const nlohmann::json& object, std::string_view key);
// Any JSON number (finite).
std::optional<double> NumberMember(const nlohmann::json& object, std::string_view key);
std::optional<bool> BoolMember(const nlohmann::json& object, std::string_view key);

// The text form of a scalar: a string as it is, numbers and booleans as
// written ("12", "2.5", "True"/"False" for booleans); empty for null,
// objects and arrays.
std::optional<std::string> ScalarText(const nlohmann::json& value);

// Whole-text conversions of such text forms (surrounding spaces allowed).
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true"/"false", letter case ignored.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace tomira::platform::net
