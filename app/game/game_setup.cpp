/*
 * Finds the program's folder, turns it into a default bundle address that a stored setting can
 * override, and registers the game's components.
 */
#include "game_setup.hpp"

#include <system_error>

#include "platform/log/log.hpp"
#include "screen/slot_screen.hpp"
#include "shell/register_shell.hpp"

namespace tomira::game {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the current folder stands in for the program's.
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::string LocalBundleAddress(const std::filesystem::path& folder) {
  std::filesystem::path normal = std::filesystem::absolute(folder).lexically_normal();
  if (!normal.has_filename() && normal.has_parent_path()) normal = normal.parent_path();  // "/a/b/" -> "/a/b"
  return "file://" + normal.string() + "/" + kBundleFolder;
}

std::string BundleBaseAddress(const platform::SettingsStore& settings, const std::string& fallback) {
  const std::optional<std::string> stored = settings.GetString(kBundleBaseAddressKey);
  if (!stored || stored->empty()) return fallback;
  if (stored->rfind("https://", 0) != 0 && stored->rfind("file://", 0) != 0) {
    platform::Log(std::string("game: ") + kBundleBaseAddressKey + " is neither https:// nor file://; using " + fallback);
    return fallback;
  }
  return *stored;
}

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  shell::RegisterShellComponents(registry);
  RegisterSlotScreenComponents(registry);
}

}  // namespace tomira::game
