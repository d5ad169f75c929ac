// Each realm's settings row, and whether a player may move on to another realm of the same group.
#pragma once

#include <cstdint>
#include <optional>

#include "config/definitions/processed_tables.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class IRealmsConfig {
 public:
  virtual ~IRealmsConfig() = default;
  // The realm's row; for an unknown id a default row carrying that id, whose activities never start.
  virtual RealmConfig GetConfig(std::int32_t realmId) const = 0;
  // True when another realm shares the realm's group.
  virtual bool CanSwitchRealmFrom(std::int32_t realmId) const = 0;
  // The realm's row; none for an id the table lacks. Stand-ins that know every realm keep the default.
  virtual std::optional<RealmConfig> FindConfig(std::int32_t realmId) const { return GetConfig(realmId); }
};

namespace realms_detail {
struct Data {
  generic::OrderedMap<std::int32_t, RealmConfig> realms;
};
}  // namespace realms_detail

class RealmsConfig final : public StagedConfigurable<realms_detail::Data>, public IRealmsConfig {
 public:
  // Fails without the realms table.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  RealmConfig GetConfig(std::int32_t realmId) const override;
  bool CanSwitchRealmFrom(std::int32_t realmId) const override;
  std::optional<RealmConfig> FindConfig(std::int32_t realmId) const override;
};

}  // namespace orvik::config
