/*
 * Sets the contract through which other code reads and changes the player's heroes without knowing
 * the class that stores them. Nearly all calls name a hero by config id; the const queries answer
 * about one hero or the whole set, and the other methods change records. Results come back in two
 * ways: values such as the id list belong to the caller, while references and pointers such as the
 * hero map show data held elsewhere.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/heroes/hero_data.h"
#include "model/missions/mission_id.h"

namespace orvik::model {

// The player's owned heroes: their levels, ranks, runes, deaths, missions and sharing.
class IHeroesProfile {
 public:
  // Virtual, so that an implementation can be deleted through a pointer to this interface.
  virtual ~IHeroesProfile() = default;

  // A reader can keep the last value seen for a hero and compare it later to learn whether its own
  // view is stale.
  virtual std::int32_t TimeStamp(std::int32_t heroId) const = 0;
  // Returned by value, so a caller can loop over the ids while removing heroes; doing that over
  // Heroes() would erase entries under the running iterator.
  virtual std::vector<std::int32_t> IDs() const = 0;
  virtual bool IsHeroPresent(std::int32_t heroId) const = 0;
  // A pointer can be null, so test it before use.
  virtual const HeroData* GetHeroData(std::int32_t heroId) const = 0;
  virtual bool IsHeroDead(std::int32_t heroId) const = 0;
  virtual bool IsHeroActive(std::int32_t heroId) const = 0;
  virtual bool IsActiveAndNotShared(std::int32_t heroId) const = 0;
  virtual bool IsHeroShared(std::int32_t heroId) const = 0;
  virtual bool IsHeroOnAMission(std::int32_t heroId) const = 0;
  virtual MissionId HeroMissionID(std::int32_t heroId) const = 0;
  virtual std::int32_t HeroLevel(std::int32_t heroId) const = 0;
  virtual std::int32_t HeroRarity(std::int32_t heroId) const = 0;
  virtual std::int32_t HeroGild(std::int32_t heroId) const = 0;
  virtual std::int32_t HeroStars(std::int32_t heroId) const = 0;
  virtual std::int32_t HeroValor(std::int32_t heroId) const = 0;
  virtual std::int32_t HeroCap(std::int32_t heroId) const = 0;
  // Wider than a single level because the sum can outgrow 32 bits: two heroes at 1500000000 give
  // 3000000000, above the limit of 2147483647.
  virtual std::int64_t TotalHeroLevels() const = 0;
  // Not const, unlike the other queries, so it cannot be called through a const profile.
  virtual const std::vector<std::int32_t>& HeroRunes(std::int32_t heroId) = 0;
  virtual bool IsPossibleToActivate(std::int32_t heroId) const = 0;
  virtual std::optional<generic::DateTime> GetHeroReviveTime(std::int32_t heroId) const = 0;
  virtual std::optional<generic::DateTime> InfGemSince(std::int32_t heroId) const = 0;
  virtual std::optional<generic::DateTime> GetMissionTime(const MissionId& missionId) const = 0;
  virtual std::vector<MissionId> ActiveMissions() const = 0;
  // Each pair carries a definite date-time, unlike MissionData, whose Time may be missing. The
  // caller passes in the time to compare against.
  virtual std::vector<std::pair<MissionId, generic::DateTime>> FinishedMissions(
      const generic::DateTime& onlineTime) const = 0;
  virtual std::vector<std::int32_t> FindHeroesToRevive(const generic::DateTime& currentTime) const = 0;
  // Every owned hero by config id, in id order.
  virtual const std::map<std::int32_t, HeroData>& Heroes() const = 0;
  // Replaces the records with those of the list; a list that does not read leaves the profile as it was.
  virtual bool Restore(const generic::Json& list) = 0;
  // Takes over the records of another profile.
  virtual void Restore(const IHeroesProfile& profile) = 0;
  virtual void Update(const std::vector<HeroData>& records) = 0;
  // An empty rarity means that none was given, which is different from passing 0.
  virtual void ActivateHero(std::int32_t heroId, std::int32_t level,
                            std::optional<std::int32_t> rarity = std::nullopt) = 0;
  virtual void SetHeroLevel(std::int32_t heroId, std::int32_t level) = 0;
  virtual void SetHeroGild(std::int32_t heroId, std::int32_t gild) = 0;
  virtual void SetHeroRarity(std::int32_t heroId, std::int32_t rarity) = 0;
  virtual void SetHeroStars(std::int32_t heroId, std::int32_t stars) = 0;
  virtual void SetHeroCap(std::int32_t heroId, std::int32_t cap) = 0;
  // Takes an amount to add, where the neighbouring setters take the new value.
  virtual void IncreaseValor(std::int32_t heroId, std::int32_t addition) = 0;
  virtual void AddTalent(std::int32_t heroId, std::int32_t nodeId) = 0;
  virtual void ClearTalents(std::int32_t heroId) = 0;
  virtual void SetInfinityGem(std::int32_t heroId, std::optional<generic::DateTime> time) = 0;
  virtual void SetHeroReviveTime(std::int32_t heroId, std::optional<generic::DateTime> time) = 0;
  virtual bool ReviveHero(std::int32_t heroId) = 0;
  virtual bool ShareHero(std::int32_t heroId) = 0;
  virtual bool ReturnHero(std::int32_t heroId) = 0;
  virtual void RemoveHero(std::int32_t heroId) = 0;
  virtual void AscendHero(std::int32_t heroId) = 0;
  virtual void SetHeroOnMission(std::int32_t heroId, const MissionId& missionId,
                                std::optional<generic::DateTime> until) = 0;
  virtual std::vector<std::int32_t> TakeHeroesFromMissions(const std::vector<MissionId>& missions) = 0;
  virtual void EjectRune(std::int32_t heroId, std::int32_t slot) = 0;
  virtual void AddRune(std::int32_t heroId, std::int32_t runeId, std::int32_t slot) = 0;
  // Public, so code that holds only this interface can also advance a hero's counter.
  virtual void UpTimeStamp(std::int32_t heroId) = 0;
};

}  // namespace orvik::model
