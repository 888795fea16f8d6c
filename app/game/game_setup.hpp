// What the game program sets up around the engine: its components, the
// bundle base address (a setting, defaulting to the bundles built beside
// the program) and the bundle service.
#pragma once

#include <filesystem>
#include <string>

#include "platform/scene/registry.hpp"
#include "platform/settings/settings_store.hpp"

namespace tomira::game {

// The settings key that points the game at a bundle store ("https://…/AssetBundles/v1_2_0/").
inline constexpr const char* kBundleBaseAddressKey = "asset_bundle_base_address";
inline constexpr const char* kBundleFolder = "AssetBundles/v1_2_0/";
inline constexpr const char* kBootScene = "boot";

// The folder holding the running program.
std::filesystem::path ProgramFolder();
// file://<folder>/AssetBundles/v1_2_0/
std::string LocalBundleAddress(const std::filesystem::path& folder);
// The stored base address when there is one, else `fallback`.
std::string BundleBaseAddress(const platform::SettingsStore& settings, const std::string& fallback);

void RegisterGameComponents(platform::ComponentRegistry& registry);

}  // namespace tomira::game
