// A settings store that lives in memory only: same behaviour as the disk
// store, nothing kept after the process ends. For tests and simulation.
#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "platform/settings/settings_store.hpp"

namespace tomira::platform {

class MemorySettingsStore final : public SettingsStore {
 public:
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  std::optional<int> GetInt(std::string_view key) const override;
  std::optional<float> GetFloat(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Commit() override { return true; }

  std::size_t Size() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;

  // Lookups by string_view without building a std::string.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  template <typename T>
  void Set(std::string_view key, T&& value);

  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
};

}  // namespace tomira::platform
