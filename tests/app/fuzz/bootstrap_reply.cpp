// Feeds arbitrary text through the bootstrap reply's checks and its restore. A reply may only be
// refused, or fail with a JSON error; whatever restores must name the game server.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/bootstrap/bootstrap_config.h"
#include "generic/json/json.h"
#include "model/networking/networking_params.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!orvik::app::BootstrapConfig::CheckJson(text)) return 0;
  orvik::generic::Json reply;
  try {
    reply = orvik::generic::ParseJson(text);
  } catch (const orvik::generic::JsonError&) {
    return 0;
  }
  orvik::app::BootstrapConfig config;
  orvik::model::NetworkingParams params;
  try {
    bool restored = config.Restore(reply.IsObject() ? &reply : nullptr, 8610, params);
    if (restored && (!params.BackendUrl || params.BackendUrl->empty())) std::abort();
  } catch (const orvik::generic::JsonError&) {
  }
  return 0;
}
