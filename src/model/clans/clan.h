/*
 * Holds one clan's data behind the IClan interface. The public fields are open to the code that
 * builds a clan, while the private ones change through the setters, some of them also through
 * ParseMoreData. The getters return what is stored: nothing is computed, checked or kept in step
 * with another field. A default-built clan is usable as it is, with just its Base assigned if
 * nothing else is known.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "model/clans/clan_interfaces.h"
#include "model/clans/clan_members.h"
#include "model/players/player_records.h"

namespace orvik::model {

// The full clan of the clan screens: identity, points, join thresholds, members, medals and realm.
class Clan final : public IClan {
 public:
  // The identity with its lenient defaults, then the details.
  static std::shared_ptr<Clan> Parse(const generic::Json& dict);

  // This and the other getters that return a reference point into the clan itself, so the
  // reference must not outlive it and shows later changes to the field.
  const std::string& Prefix() const override { return Base.Prefix; }
  ClanPrivacy Privacy() const override { return Base.Privacy; }
  const std::string& ID() const override { return Base.ID; }
  const std::string& Name() const override { return Base.Name; }
  const std::optional<ClanLogo>& Logo() const override { return Base.Logo; }
  const std::string& Location() const override { return LocationValue; }
  const std::string& Description() const override { return DescriptionValue; }
  std::int64_t InfluencePoints() const override { return InfluencePointsValue; }
  std::int64_t SciencePoints() const override { return SciencePointsValue; }
  std::int32_t MinLevel() const override { return _minLevel; }
  void SetMinLevel(std::int32_t value) override { _minLevel = value; }
  std::int64_t MinInfluence() const override { return _minInfluence; }
  void SetMinInfluence(std::int64_t value) override { _minInfluence = value; }
  std::int64_t MinScience() const override { return _minScience; }
  void SetMinScience(std::int64_t value) override { _minScience = value; }
  // Stored separately from the member list, so it can differ from the size of Members().
  std::int32_t MembersCount() const override { return MembersCountValue; }
  std::int32_t MaxMembersCount() const override { return MaxMembersCountValue; }
  // Shares ownership of a const list, so a caller may keep the old list after SetMembers puts
  // another in its place. Null until one is set.
  std::shared_ptr<const ClanMembersExtendedList> Members() const override { return _members; }
  void SetMembers(std::shared_ptr<const ClanMembersExtendedList> value) override {
    _members = std::move(value);
  }
  const std::vector<config::LootData>& Medals() const override { return _medals; }
  void SetMedals(std::vector<config::LootData> value) override { _medals = std::move(value); }
  generic::DateTime CreatedAt() const override { return _createdAt; }
  void SetCreatedAt(generic::DateTime value) override { _createdAt = value; }
  generic::DateTime LastOwnershipChange() const override { return _lastOwnershipChange; }
  void SetLastOwnershipChange(generic::DateTime value) override { _lastOwnershipChange = value; }
  std::optional<generic::DateTime> KingsSince() const override { return KingsSinceValue; }
  std::int32_t RealmId() const override { return RealmIdValue; }

  // Reads the details: dates, country, description, limits, points, throne and realm.
  void ParseMoreData(const generic::Json& dict);

  ClanBaseData Base;
  // The same text that ParseMoreData gives the reader as its default.
  std::string LocationValue = "WOR";
  // The literal word null, again matching ParseMoreData. It is an ordinary non-empty string, so a
  // test for emptiness does not catch it.
  std::string DescriptionValue = "null";
  std::int64_t InfluencePointsValue = 0;
  std::int64_t SciencePointsValue = 0;
  std::int32_t MembersCountValue = 0;
  std::int32_t MaxMembersCountValue = 0;
  std::optional<generic::DateTime> KingsSinceValue;
  // The default is -1 here and in ParseMoreData, which keeps a realm numbered 0 distinct from no
  // realm.
  std::int32_t RealmIdValue = -1;

 private:
  // ParseMoreData fills this one; the two minimums below change through their setters alone.
  std::int32_t _minLevel = 0;
  std::int64_t _minInfluence = 0;
  std::int64_t _minScience = 0;
  std::shared_ptr<const ClanMembersExtendedList> _members;
  std::vector<config::LootData> _medals;
  generic::DateTime _createdAt;
  generic::DateTime _lastOwnershipChange;
};

}  // namespace orvik::model
