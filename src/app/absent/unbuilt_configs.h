#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "config/configure/game_initializer.h"
#include "config/tables/configurable.h"

namespace orvik::framework {
class Container;
}

namespace orvik::app::absent {

// The config object of a feature that is not in the game yet: it takes its tables and keeps nothing.
class UnbuiltFeatureConfig final : public config::StagedConfigurable<std::monostate> {
 public:
  generic::Steps Configure(bool, config::ConfigTables) override { co_return; }
};

// The configure order's keys whose feature is not built yet.
std::span<const std::string_view> UnbuiltConfigKeys();

// Registers an empty config object under each key of `UnbuiltConfigKeys` that has none, so that the
// configure pass runs with the features that exist.
void RegisterUnbuiltConfigs(framework::Container& main);

}  // namespace orvik::app::absent
