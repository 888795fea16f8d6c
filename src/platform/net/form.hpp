// A URL-encoded form: fields kept in the order they were added, encoded as
// application/x-www-form-urlencoded ("a=1&name=T%C3%B4+mi").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tomira::platform::net {

class Form {
 public:
  void Add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
  std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// Percent-encodes every byte but the unreserved ones; a space becomes '+'.
std::string FormEncode(std::string_view text);

}  // namespace tomira::platform::net
