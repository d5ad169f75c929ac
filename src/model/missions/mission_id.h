#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

  // The default id, naming no mission.
  static const MissionId& Default();

  static MissionId ForMine(std::int32_t configId) { return MissionId{configId, {}, {}, false}; }
  static MissionId Mine(std::int32_t configId) { return ForMine(configId); }
  // A realm entity under its GUID in lower-case text; text that is no GUID gives the empty GUID.
  static MissionId ForRealm(std::string_view serverId, config::RealmEntityType type, bool special);
  // The realm entity a hero record names: a realm mission like any other, never special.
  static MissionId Realm(std::string_view serverId, config::RealmEntityType type) {
    return ForRealm(serverId, type, false);
  }
  // No config id and no server id; the type and flag are not looked at.
  bool IsDefault() const { return ConfigId == 0 && HasEmptyGuid(); }
  bool IsMine() const { return ConfigId >= 1 && ConfigId < RealmConfigId; }
  // A negative config id, or a realm entity without a server id.
  bool IsBroken() const { return ConfigId < 0 || (ConfigId == RealmConfigId && HasEmptyGuid()); }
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
  bool Like(const MissionId& other) const { return IsAlike(other); }
  // Agrees with equality, or with likeness when `like`, which leaves the special flag out.
  std::size_t GetHashCode(bool like = false) const;
  // By config id, type, server id and, unless `like`, the special flag, false first.
  int CompareTo(const MissionId& other, bool like = false) const;
  // The server id in its lower-case hyphenated form, the empty GUID's for a mine.
  std::string Guid() const;
  bool HasEmptyGuid() const;

  // 'Default', '12', or '<guid>':Type:True for a realm entity.
  std::string ToString() const;
  // "<guid>|Type|True|12", as saves keep it.
  std::string Serialize() const;
  // The default id for text that is not a whole storage form.
  static MissionId Deserialize(std::string_view text);

  friend bool operator==(const MissionId&, const MissionId&) = default;
};

// Compares and hashes mission ids by equality, or by likeness for keys that must survive a dark castle
// becoming the main castle.
class MissionIdComparer {
 public:
  static const MissionIdComparer Default;
  static const MissionIdComparer Like;

  bool Equals(const MissionId& x, const MissionId& y) const { return _like ? x.Like(y) : x == y; }
  std::size_t GetHashCode(const MissionId& id) const { return id.GetHashCode(_like); }
  int Compare(const MissionId& x, const MissionId& y) const { return x.CompareTo(y, _like); }

 private:
  explicit constexpr MissionIdComparer(bool like) : _like(like) {}
  bool _like;
};

// The order of realm entity lists: config id, then type, then server id, the special flag left out, so
// that a castle that becomes the main castle keeps its place.
struct MissionIdLikeLess {
  bool operator()(const MissionId& a, const MissionId& b) const;
};

// A GUID text in any of its standard forms as its lower-case hyphenated form; the empty GUID's for
// anything else.
std::string CanonicalGuid(std::string_view text);
// The same, with nothing for text that is no GUID.
std::optional<std::string> TryCanonicalGuid(std::string_view text);

}  // namespace orvik::model
