/*
 * Keeps settings in a hash map whose values are an int, a float or a string. The setters share
 * Set, which replaces both value and type, so a key set as an int and later as a string no longer
 * answers GetInt.
 */
#include "platform/settings/memory_settings_store.hpp"

namespace tomira::platform {

template <typename T>
void MemorySettingsStore::Set(std::string_view key, T&& value) {
  // Searching by view first means an owned key string is built only for a new key.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = std::forward<T>(value);
  } else {
    values_.emplace(std::string(key), std::forward<T>(value));
  }
}

void MemorySettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void MemorySettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
// Copied into a string because the map must own its text after the caller's buffer is gone.
void MemorySettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::optional<int> MemorySettingsStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // No conversion takes place: a stored float read as an int gives nothing, just like an absent
  // key.
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<float> MemorySettingsStore::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const float* v = std::get_if<float>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<std::string> MemorySettingsStore::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::nullopt;
}

bool MemorySettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemorySettingsStore::DeleteKey(std::string_view key) {
  // Erasing by iterator needs no temporary string, and an absent key is left as a no-op.
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() { values_.clear(); }

}  // namespace tomira::platform
