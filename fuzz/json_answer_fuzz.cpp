// Server answers: any bytes give either a JSON value or an error text, and
// every member reader answers a value of its kind or nothing.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/net/json_reader.hpp"

namespace net = tomira::platform::net;

// Readers whose results are dropped are called only to show that they return on whatever type the
// key holds; the checks cover refused input and numbers that must be finite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto root = net::ParseJson(input, error);
  if (!root) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  for (const char* key : {"result", "coin", "teo_pattern", "rank", "lotResult", "tomiraCollectData"}) {
    net::TextMember(*root, key);
    net::Int32Member(*root, key);
    net::Int64Member(*root, key);
    net::BoolMember(*root, key);
    if (const auto d = net::NumberMember(*root, key)) FUZZ_CHECK(std::isfinite(*d));
    if (const auto text = net::TextMember(*root, key)) {
      // A number may also arrive as text, so spellings such as "nan" or "1e999" reach ParseDouble;
      // it may refuse them but must not return a non-finite value.
      if (const auto d = net::ParseDouble(*text)) FUZZ_CHECK(std::isfinite(*d));
      net::ParseInt32(*text);
      net::ParseBool(*text);
    }
  }
  const nlohmann::json empty = nlohmann::json::array();
  // contains() has to come first, since indexing a const nlohmann value with an absent key is
  // undefined. lotResult may still be a scalar or object, hence the is_array() test below.
  const nlohmann::json& list =
      root->is_array() ? *root : (root->is_object() && root->contains("lotResult") ? (*root)["lotResult"] : empty);
  if (list.is_array()) {
    for (const nlohmann::json& item : list) {
      if (const auto text = net::ScalarText(item)) net::ParseInt32(*text);
    }
  }
  return 0;
}
