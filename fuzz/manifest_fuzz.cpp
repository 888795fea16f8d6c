// Bundle manifests from a store: a manifest that reads never names a file
// outside the cache folder, a size out of bounds or a malformed sum, and it
// survives being written back and read again unchanged.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/bundle/bundle_zip.hpp"
#include "platform/bundle/manifest.hpp"

namespace bundle = tomira::platform::bundle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto manifest = bundle::ParseManifest(input, error);
  if (!manifest) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  for (const bundle::BundleEntry& e : manifest->bundles) {
    FUZZ_CHECK(bundle::IsPlainName(e.name) && bundle::IsPlainName(e.file));
    FUZZ_CHECK(bundle::IsSafeEntryName(e.file) && e.file.find('/') == std::string::npos);
    FUZZ_CHECK(e.size > 0 && e.size <= bundle::kMaxBundleBytes);
    FUZZ_CHECK(e.sha256.size() == 64);
  }
  const auto again = bundle::ParseManifest(bundle::ManifestToJson(*manifest), error);
  FUZZ_CHECK(again && *again == *manifest);
  return 0;
}
