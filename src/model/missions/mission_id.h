#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "config/enumerations/enumerations.h"

namespace orvik::model {

// What a hero is sent to: a mine by its config id, or a realm entity by its server id and type.
struct MissionId {
  std::int32_t ConfigId = 0;
  std::string ServerId;
  config::RealmEntityType EntityType = config::RealmEntityType::Undefined;
  bool Special = false;

  // The config id that marks a realm entity.
  static constexpr std::int32_t RealmConfigId = 2147483647;

  static MissionId Mine(std::int32_t configId) { return MissionId{configId, {}, {}, false}; }
  // A realm entity under its GUID in lower-case text; text that is no GUID gives the empty GUID.
  static MissionId ForRealm(std::string_view serverId, config::RealmEntityType type, bool special);
  static MissionId Realm(std::string serverId, config::RealmEntityType type) {
    return MissionId{0, std::move(serverId), type, false};
  }
  bool IsDefault() const { return *this == MissionId{}; }
  bool IsRealmMission() const { return ConfigId == RealmConfigId; }
  bool IsClanMine() const { return IsRealmMission() && EntityType == config::RealmEntityType::ClanMine; }
  bool IsLair() const { return IsRealmMission() && EntityType == config::RealmEntityType::Lair; }
  // A dark castle that is not the realm's main castle.
  bool IsAvanpost() const {
    return IsRealmMission() && EntityType == config::RealmEntityType::DarkCastle && !Special;
  }
  bool IsMainDarkCastle() const {
    return IsRealmMission() && EntityType == config::RealmEntityType::DarkCastle && Special;
  }
  bool IsRealm() const { return !ServerId.empty() || EntityType != config::RealmEntityType::Undefined; }
  // The same mission, where the special flag of a dark castle does not count.
  bool IsAlike(const MissionId& other) const {
    return ConfigId == other.ConfigId && ServerId == other.ServerId && EntityType == other.EntityType &&
           (EntityType == config::RealmEntityType::DarkCastle || Special == other.Special);
  }
  friend bool operator==(const MissionId&, const MissionId&) = default;
};

// The order of realm entity lists: config id, then type, then server id, the special flag left out, so
// that a castle that becomes the main castle keeps its place.
struct MissionIdLikeLess {
  bool operator()(const MissionId& a, const MissionId& b) const;
};

// A GUID text in any of its standard forms as its lower-case hyphenated form; the empty GUID's for
// anything else.
std::string CanonicalGuid(std::string_view text);

}  // namespace orvik::model
