/*
 * Keeps the hero records in one ordered map and derives a mission list from it. HeroesProfile owns
 * both, while MissionsProfile holds only a reference to the map and its own vector of missions.
 * The list does not follow the map by itself: after a record's mission changes, a Refresh has to
 * run before Datas or Find can agree with the records. Change counters sit in a separate map
 * beside the records, and a notifier can be attached from outside.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/heroes_profile_interface.h"

namespace orvik::framework {
// A forward declaration is enough here, because the profile stores and passes only a pointer to
// the notifier.
template <class TEventGroup>
class INotifier;
}

namespace orvik::model {

struct IHeroesEvent;

// A mission that some hero is on, and when it ends.
struct MissionData {
  MissionId Id;
  // May hold no value, so test it before reading; SetHeroOnMission likewise accepts a hero without
  // an end time.
  std::optional<generic::DateTime> Time;
};

// The missions that the heroes are on, one entry a mission; kept in step with the hero records.
class MissionsProfile {
 public:
  // Only binds the reference and reads nothing, so the list starts empty even over a filled map
  // until a Refresh runs.
  explicit MissionsProfile(const std::map<std::int32_t, HeroData>& heroes) : _heroes(heroes) {}

  void Refresh();
  void Refresh(const HeroData& hero);
  void Refresh(const MissionId& missionId);
  // The live vector, not a copy: iterators and element pointers taken from it can dangle once a
  // Refresh adds or removes an entry.
  const std::vector<MissionData>& Datas() const { return _missions; }
  const MissionData* Find(const MissionId& id) const;

 private:
  void Set(MissionData data);

  // Not owned. The map must outlive this object, and the reference member also rules out
  // assignment.
  const std::map<std::int32_t, HeroData>& _heroes;
  std::vector<MissionData> _missions;
};

// The player's owned heroes by config id, with a change counter per hero.
class HeroesProfile final : public IHeroesProfile {
 public:
  // Binds the mission list to this object's own map.
  HeroesProfile() : _missions(_datas) {}
  // A copied _missions would still refer to the source's _datas, so copying is barred, and with it
  // the implicit moves. Restore from another profile is the way to take records over.
  HeroesProfile(const HeroesProfile&) = delete;
  HeroesProfile& operator=(const HeroesProfile&) = delete;

  // Stores the raw pointer without taking ownership: the notifier must stay alive for as long as
  // it is set here.
  void SetNotifier(framework::INotifier<IHeroesEvent>* notifier) { _notifier = notifier; }

  std::int32_t TimeStamp(std::int32_t heroId) const override;
  std::vector<std::int32_t> IDs() const override;
  // Looks at the key alone, so a hero with a record is present whatever state that record holds.
  bool IsHeroPresent(std::int32_t heroId) const override { return _datas.contains(heroId); }
  const HeroData* GetHeroData(std::int32_t heroId) const override;
  bool IsHeroDead(std::int32_t heroId) const override;
  bool IsHeroActive(std::int32_t heroId) const override;
  bool IsActiveAndNotShared(std::int32_t heroId) const override;
  bool IsHeroShared(std::int32_t heroId) const override;
  bool IsHeroOnAMission(std::int32_t heroId) const override;
  MissionId HeroMissionID(std::int32_t heroId) const override;
  std::int32_t HeroLevel(std::int32_t heroId) const override;
  std::int32_t HeroRarity(std::int32_t heroId) const override;
  std::int32_t HeroGild(std::int32_t heroId) const override;
  std::int32_t HeroStars(std::int32_t heroId) const override;
  std::int32_t HeroValor(std::int32_t heroId) const override;
  std::int32_t HeroCap(std::int32_t heroId) const override;
  std::int64_t TotalHeroLevels() const override;
  const std::vector<std::int32_t>& HeroRunes(std::int32_t heroId) override;
  bool IsPossibleToActivate(std::int32_t heroId) const override;
  std::optional<generic::DateTime> GetHeroReviveTime(std::int32_t heroId) const override;
  std::optional<generic::DateTime> InfGemSince(std::int32_t heroId) const override;
  std::optional<generic::DateTime> GetMissionTime(const MissionId& missionId) const override;
  std::vector<MissionId> ActiveMissions() const override;
  std::vector<std::pair<MissionId, generic::DateTime>> FinishedMissions(
      const generic::DateTime& onlineTime) const override;
  std::vector<std::int32_t> FindHeroesToRevive(const generic::DateTime& currentTime) const override;
  // Not part of IHeroesProfile, so it can be reached only through the concrete class.
  const MissionsProfile& Missions() const { return _missions; }
  const std::map<std::int32_t, HeroData>& Heroes() const override { return _datas; }
  bool Restore(const generic::Json& list) override;
  void Restore(const IHeroesProfile& profile) override;
  void Update(const std::vector<HeroData>& records) override;
  // Default arguments of virtual methods come from the static type of the call, so this one must
  // stay equal to the default in IHeroesProfile.
  void ActivateHero(std::int32_t heroId, std::int32_t level,
                    std::optional<std::int32_t> rarity = std::nullopt) override;
  void SetHeroLevel(std::int32_t heroId, std::int32_t level) override;
  void SetHeroGild(std::int32_t heroId, std::int32_t gild) override;
  void SetHeroRarity(std::int32_t heroId, std::int32_t rarity) override;
  void SetHeroStars(std::int32_t heroId, std::int32_t stars) override;
  void SetHeroCap(std::int32_t heroId, std::int32_t cap) override;
  void IncreaseValor(std::int32_t heroId, std::int32_t addition) override;
  void AddTalent(std::int32_t heroId, std::int32_t nodeId) override;
  void ClearTalents(std::int32_t heroId) override;
  void SetInfinityGem(std::int32_t heroId, std::optional<generic::DateTime> time) override;
  void SetHeroReviveTime(std::int32_t heroId, std::optional<generic::DateTime> time) override;
  bool ReviveHero(std::int32_t heroId) override;
  bool ShareHero(std::int32_t heroId) override;
  bool ReturnHero(std::int32_t heroId) override;
  void RemoveHero(std::int32_t heroId) override;
  void AscendHero(std::int32_t heroId) override;
  void SetHeroOnMission(std::int32_t heroId, const MissionId& missionId,
                        std::optional<generic::DateTime> until) override;
  std::vector<std::int32_t> TakeHeroesFromMissions(const std::vector<MissionId>& missions) override;
  void EjectRune(std::int32_t heroId, std::int32_t slot) override;
  void AddRune(std::int32_t heroId, std::int32_t runeId, std::int32_t slot) override;
  void UpTimeStamp(std::int32_t heroId) override;

  // The records in the server's form, for snapshots and tests.
  generic::Json ToJson() const;

 private:
  // Returns a reference and so cannot report a missing hero, whereas the Owned overloads return
  // pointers that callers can test.
  HeroData& Make(std::int32_t heroId);
  HeroData* Owned(std::int32_t heroId);
  const HeroData* Owned(std::int32_t heroId) const;

  framework::INotifier<IHeroesEvent>* _notifier = nullptr;
  std::map<std::int32_t, HeroData> _datas;
  // Apart from _datas, so erasing a record does not by itself erase the hero's counter.
  std::map<std::int32_t, std::int32_t> _timestamps;
  // Declared after _datas, so it is built after the map it refers to and destroyed before it.
  MissionsProfile _missions;
  // Four elements, each 0. The parentheses matter: the braced form {4, 0} would make two elements,
  // 4 and 0.
  std::vector<std::int32_t> _empty = std::vector<std::int32_t>(4, 0);
};

}  // namespace orvik::model
