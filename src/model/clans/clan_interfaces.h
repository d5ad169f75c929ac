#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "generic/time/date_time.h"
#include "model/clans/clan_logo.h"
#include "model/players/player_records.h"

namespace orvik::model {

struct ClanMembersExtendedList;

// A clan's tag and who may join it.
class IClanPrefixData {
 public:
  virtual ~IClanPrefixData() = default;
  virtual const std::string& Prefix() const = 0;
  virtual ClanPrivacy Privacy() const = 0;
};

// A clan's identity as every screen shows it.
class IClanBaseData : public IClanPrefixData {
 public:
  virtual const std::string& ID() const = 0;
  virtual const std::string& Name() const = 0;
  // None when the server sent no emblem.
  virtual const std::optional<ClanLogo>& Logo() const = 0;
};

// A clan as the ratings list it, with its country code.
class IClanRatingData : public IClanBaseData {
 public:
  virtual const std::string& Location() const = 0;
};

// The full clan of the clan screens: its points, join thresholds, members, medals and realm.
class IClan : public IClanRatingData {
 public:
  virtual const std::string& Description() const = 0;
  virtual std::int64_t InfluencePoints() const = 0;
  virtual std::int64_t SciencePoints() const = 0;
  virtual std::int32_t MinLevel() const = 0;
  virtual void SetMinLevel(std::int32_t value) = 0;
  virtual std::int64_t MinInfluence() const = 0;
  virtual void SetMinInfluence(std::int64_t value) = 0;
  virtual std::int64_t MinScience() const = 0;
  virtual void SetMinScience(std::int64_t value) = 0;
  virtual std::int32_t MembersCount() const = 0;
  virtual std::int32_t MaxMembersCount() const = 0;
  // None in a clan that was never read with its members.
  virtual std::shared_ptr<const ClanMembersExtendedList> Members() const = 0;
  virtual void SetMembers(std::shared_ptr<const ClanMembersExtendedList> value) = 0;
  virtual const std::vector<config::LootData>& Medals() const = 0;
  virtual void SetMedals(std::vector<config::LootData> value) = 0;
  virtual generic::DateTime CreatedAt() const = 0;
  virtual void SetCreatedAt(generic::DateTime value) = 0;
  virtual generic::DateTime LastOwnershipChange() const = 0;
  virtual void SetLastOwnershipChange(generic::DateTime value) = 0;
  // The time since which the clan holds its realm's throne; none when it does not.
  virtual std::optional<generic::DateTime> KingsSince() const = 0;
  virtual std::int32_t RealmId() const = 0;
};

}  // namespace orvik::model
