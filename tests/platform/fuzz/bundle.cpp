// Opens arbitrary bytes as a bundle and reads every asset in it: errors are fine, crashes are not.
#include <cstddef>
#include <cstdint>

#include "platform/assets/asset_bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik::platform;
  auto bundle = AssetBundle::OpenMemory(Bytes(data, data + size), "fuzzed");
  if (!bundle) return 0;
  for (const auto& path : (*bundle)->Paths()) (void)(*bundle)->Load(path);
  return 0;
}
