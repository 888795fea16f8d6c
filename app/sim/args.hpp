// Small, strict parsers for command-line values: a bad value gives an error
// text instead of a half-parsed number.
#pragma once

#include <limits>
#include <optional>
#include <ostream>
#include <variant>
#include <string>
#include <string_view>
#include <vector>

namespace tomira::sim {

struct ParseError {
  std::string message;
};

// An integer in [lo, hi], the whole text.
std::optional<long long> ParseInt(std::string_view text, long long lo, long long hi);
// A finite decimal number, the whole text.
std::optional<double> ParseNumber(std::string_view text);
// Exactly `count` comma-separated integers, each in [lo, hi].
std::optional<std::vector<int>> ParseIntList(std::string_view text, std::size_t count, int lo, int hi);

// Reads a whole-number flag value in [lo, hi] into `out`; on failure says so
// in `error` ("--seed needs a whole number from 0, got 'x'").
template <typename T>
bool ReadIntFlag(std::string_view flag, std::string_view value, long long lo, long long hi, T& out,
                 std::string& error) {
  const std::optional<long long> n = ParseInt(value, lo, hi);
  if (!n) {
    error = std::string(flag) + " needs a whole number from " + std::to_string(lo) +
            (hi == std::numeric_limits<long long>::max() ? "" : " to " + std::to_string(hi)) + ", got '" +
            std::string(value) + "'";
    return false;
  }
  out = static_cast<T>(*n);
  return true;
}

// Reads a finite number in [lo, hi] into `out`; on failure says so in `error`
// ("--bonus-pay-sum needs a number from 0 to 999999999999.99, got '1e308'").
bool ReadNumberFlag(std::string_view flag, std::string_view value, double lo, double hi, double& out,
                    std::string& error);

// The front of every command: "--help" prints `usage` to `out`; otherwise
// `parse(list, error)` reads the options, and a failure prints the error and
// `usage` to `err`. Returns the options, or the exit status to end with.
template <typename Options>
std::variant<Options, int> ReadCommandOptions(
    std::string_view command, std::string_view usage, const std::vector<std::string_view>& list,
    std::optional<Options> (*parse)(const std::vector<std::string_view>& args, std::string& error), std::ostream& out,
    std::ostream& err) {
  for (std::string_view a : list) {
    if (a == "--help") {
      out << usage;
      return 0;
    }
  }
  std::string error;
  auto options = parse(list, error);
  if (!options) {
    err << "tomira-sim " << command << ": " << error << "\n" << usage;
    return 2;
  }
  return std::move(*options);
}

// Walks "--flag value" pairs; `Next` gives the flag and its value.
class FlagReader {
 public:
  FlagReader(const std::vector<std::string_view>& args) : args_(args) {}
  // False at the end. A flag without a value sets `error`.
  bool Next(std::string_view& flag, std::string_view& value, std::string& error);

 private:
  const std::vector<std::string_view>& args_;
  std::size_t pos_ = 0;
};

}  // namespace tomira::sim
