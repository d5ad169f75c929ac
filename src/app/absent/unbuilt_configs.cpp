/*
 * Gives each unbuilt config key an empty object, leaving alone the keys that already resolve.
 */
#include "app/absent/unbuilt_configs.h"

#include <memory>

#include "framework/container/container.h"

namespace orvik::app::absent {

std::span<const std::string_view> UnbuiltConfigKeys() {
  // Static storage keeps the array alive for the span handed to callers.
  static constexpr std::string_view keys[] = {"IBattlerUIConfig"};
  return keys;
}

void RegisterUnbuiltConfigs(framework::Container& main) {
  for (std::string_view key : UnbuiltConfigKeys()) {
    if (main.TryResolve<config::IConfigurable>(key) != nullptr) continue;
    main.RegisterInstance<config::IConfigurable>(std::make_unique<UnbuiltFeatureConfig>(), key);
  }
}

}  // namespace orvik::app::absent
