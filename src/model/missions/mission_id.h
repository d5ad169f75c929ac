#pragma once

#include <cstdint>
#include <string>

#include "config/enumerations/enumerations.h"

namespace orvik::model {

// What a hero is sent to: a mine by its config id, or a realm entity by its server id and type.
struct MissionId {
  std::int32_t ConfigId = 0;
  std::string ServerId;
  config::RealmEntityType EntityType = config::RealmEntityType::Undefined;
  bool Special = false;

  static MissionId Mine(std::int32_t configId) { return MissionId{configId, {}, {}, false}; }
  static MissionId Realm(std::string serverId, config::RealmEntityType type) {
    return MissionId{0, std::move(serverId), type, false};
  }
  bool IsDefault() const { return *this == MissionId{}; }
  bool IsRealm() const { return !ServerId.empty() || EntityType != config::RealmEntityType::Undefined; }
  // The same mission, where the special flag of a dark castle does not count.
  bool IsAlike(const MissionId& other) const {
    return ConfigId == other.ConfigId && ServerId == other.ServerId && EntityType == other.EntityType &&
           (EntityType == config::RealmEntityType::DarkCastle || Special == other.Special);
  }
  friend bool operator==(const MissionId&, const MissionId&) = default;
};

}  // namespace orvik::model
