/*
 * Turns command-line text into checked numbers and splits an argument list into flags and values.
 * A number counts only when the whole text is consumed and the result is in range; the list and
 * flag readers build on that rule. Failure comes back as an empty optional, or as false with an
 * error text that quotes the input.
 */
#include "args.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace tomira::sim {

std::optional<long long> ParseInt(std::string_view text, long long lo, long long hi) {
  long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow sets `ec`, and "12x" reads as 12 but leaves `ptr` at the x, so both are refused.
  if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan". A NaN would pass a caller's range test, because both
  // comparisons are false for it.
  if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

namespace {

// The shortest text that reads back as the same number.
std::string Shortest(double v) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

}  // namespace

bool ReadNumberFlag(std::string_view flag, std::string_view value, double lo, double hi, double& out,
                    std::string& error) {
  const std::optional<double> x = ParseNumber(value);
  if (!x || *x < lo || *x > hi) {
    error = std::string(flag) + " needs a number from " + Shortest(lo) + " to " + Shortest(hi) + ", got '" +
            std::string(value) + "'";
    return false;
  }
  out = *x;
  return true;
}

std::optional<std::vector<int>> ParseIntList(std::string_view text, std::size_t count, int lo, int hi) {
  std::vector<int> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::optional<long long> v = ParseInt(part, lo, hi);
    // An empty part fails here, so "1,,2" and the trailing comma of "1,2," are refused.
    if (!v) return std::nullopt;
    values.push_back(static_cast<int>(*v));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// Returns true on an error as well, so the caller must test `error` before using `value`, which
// then keeps its old content.
bool FlagReader::Next(std::string_view& flag, std::string_view& value, std::string& error) {
  if (pos_ >= args_.size()) return false;
  flag = args_[pos_++];
  if (flag.size() < 3 || flag.substr(0, 2) != "--") {
    error = "unexpected argument '" + std::string(flag) + "'";
    return true;
  }
  if (flag == "--help") {
    value = {};
    return true;
  }
  if (pos_ >= args_.size()) {
    error = "missing value after " + std::string(flag);
    return true;
  }
  value = args_[pos_++];
  return true;
}

}  // namespace tomira::sim
