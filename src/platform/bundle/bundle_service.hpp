// The bundle service in the world: where game components find the
// asset-bundle manager. The program installs it once, before the first
// scene, on an object kept across scene changes; Install also adds the
// frame hook that steps the HTTP client and the manager at the start of
// every frame.
//
//   BundleService::Install(engine, http, manager, "file:///…/AssetBundles/v1_2_0/");
//   ... in a component: BundleService::Find(GetWorld())->Manager()
#pragma once

#include <string>

#include "platform/bundle/asset_bundle_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/net/http_client.hpp"

namespace tomira::platform::bundle {

class BundleService final : public Component {
 public:
  // http and manager must outlive the engine's frames.
  static BundleService& Install(Engine& engine, net::HttpClient& http, AssetBundleManager& manager,
                                std::string baseAddress);
  static BundleService* Find(World& world);

  AssetBundleManager& Manager() const { return *manager_; }
  net::HttpClient& Http() const { return *http_; }
  // The asset-bundle base address setting.
  const std::string& BaseAddress() const { return baseAddress_; }

 private:
  net::HttpClient* http_ = nullptr;
  AssetBundleManager* manager_ = nullptr;
  std::string baseAddress_;
};

}  // namespace tomira::platform::bundle
