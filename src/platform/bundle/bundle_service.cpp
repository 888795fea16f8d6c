/*
 * Puts a BundleService on a node kept across scenes, gives it the client, manager and address, and
 * drives both from one frame hook.
 */
#include "platform/bundle/bundle_service.hpp"

namespace tomira::platform::bundle {

BundleService& BundleService::Install(Engine& engine, net::HttpClient& http, AssetBundleManager& manager,
                                      std::string baseAddress) {
  World& world = engine.GetWorld();
  Node& node = world.CreateNode("BundleService");
  world.KeepAcrossScenes(node);
  BundleService& service = node.AddComponent<BundleService>();
  service.http_ = &http;
  service.manager_ = &manager;
  service.baseAddress_ = std::move(baseAddress);
  manager.SetBaseAddress(service.baseAddress_);
  // Step comes first so that Update can act on what arrived in the same frame.
  engine.AddFrameHook([&http, &manager](World&) {
    http.Step();
    manager.Update();
  });
  return service;
}

BundleService* BundleService::Find(World& world) { return world.FindObjectOfType<BundleService>(true); }

}  // namespace tomira::platform::bundle
