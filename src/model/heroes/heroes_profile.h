#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "model/heroes/hero_data.h"

namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}

namespace orvik::model {

struct IHeroesEvent;

// A mission that some hero is on, and when it ends.
struct MissionData {
  MissionId Id;
  std::optional<generic::DateTime> Time;
};

// The missions that the heroes are on, one entry a mission; kept in step with the hero records.
class MissionsProfile {
 public:
  explicit MissionsProfile(const std::map<std::int32_t, HeroData>& heroes) : _heroes(heroes) {}

  void Refresh();
  void Refresh(const HeroData& hero);
  void Refresh(const MissionId& missionId);
  const std::vector<MissionData>& Datas() const { return _missions; }
  const MissionData* Find(const MissionId& id) const;

 private:
  void Set(MissionData data);

  const std::map<std::int32_t, HeroData>& _heroes;
  std::vector<MissionData> _missions;
};

// The player's owned heroes by config id, with a change counter per hero.
class HeroesProfile {
 public:
  HeroesProfile() : _missions(_datas) {}
  HeroesProfile(const HeroesProfile&) = delete;
  HeroesProfile& operator=(const HeroesProfile&) = delete;

  void SetNotifier(framework::INotifier<IHeroesEvent>* notifier) { _notifier = notifier; }

  std::int32_t TimeStamp(std::int32_t heroId) const;
  std::vector<std::int32_t> IDs() const;
  bool IsHeroPresent(std::int32_t heroId) const { return _datas.contains(heroId); }
  const HeroData* GetHeroData(std::int32_t heroId) const;
  bool IsHeroDead(std::int32_t heroId) const;
  bool IsHeroActive(std::int32_t heroId) const;
  bool IsActiveAndNotShared(std::int32_t heroId) const;
  bool IsHeroShared(std::int32_t heroId) const;
  bool IsHeroOnAMission(std::int32_t heroId) const;
  MissionId HeroMissionID(std::int32_t heroId) const;
  std::int32_t HeroLevel(std::int32_t heroId) const;
  std::int32_t HeroRarity(std::int32_t heroId) const;
  std::int32_t HeroGild(std::int32_t heroId) const;
  std::int32_t HeroStars(std::int32_t heroId) const;
  std::int32_t HeroValor(std::int32_t heroId) const;
  std::int32_t HeroCap(std::int32_t heroId) const;
  std::int64_t TotalHeroLevels() const;
  const std::vector<std::int32_t>& HeroRunes(std::int32_t heroId);
  bool IsPossibleToActivate(std::int32_t heroId) const;
  std::optional<generic::DateTime> GetHeroReviveTime(std::int32_t heroId) const;
  std::optional<generic::DateTime> InfGemSince(std::int32_t heroId) const;
  std::optional<generic::DateTime> GetMissionTime(const MissionId& missionId) const;
  std::vector<MissionId> ActiveMissions() const;
  std::vector<std::pair<MissionId, generic::DateTime>> FinishedMissions(
      const generic::DateTime& onlineTime) const;
  std::vector<std::int32_t> FindHeroesToRevive(const generic::DateTime& currentTime) const;
  const std::map<std::int32_t, HeroData>& Heroes() const { return _datas; }
  const MissionsProfile& Missions() const { return _missions; }

  // Replaces the records with those of the list; a list that does not read leaves the profile as it was.
  bool Restore(const generic::Json& list);
  // Takes over the records of another profile.
  void Restore(const HeroesProfile& profile);
  void Update(const std::vector<HeroData>& records);
  void ActivateHero(std::int32_t heroId, std::int32_t level,
                    std::optional<std::int32_t> rarity = std::nullopt);
  void SetHeroLevel(std::int32_t heroId, std::int32_t level);
  void SetHeroGild(std::int32_t heroId, std::int32_t gild);
  void SetHeroRarity(std::int32_t heroId, std::int32_t rarity);
  void SetHeroStars(std::int32_t heroId, std::int32_t stars);
  void SetHeroCap(std::int32_t heroId, std::int32_t cap);
  void IncreaseValor(std::int32_t heroId, std::int32_t addition);
  void AddTalent(std::int32_t heroId, std::int32_t nodeId);
  void ClearTalents(std::int32_t heroId);
  void SetInfinityGem(std::int32_t heroId, std::optional<generic::DateTime> time);
  void SetHeroReviveTime(std::int32_t heroId, std::optional<generic::DateTime> time);
  bool ReviveHero(std::int32_t heroId);
  bool ShareHero(std::int32_t heroId);
  bool ReturnHero(std::int32_t heroId);
  void RemoveHero(std::int32_t heroId);
  void AscendHero(std::int32_t heroId);
  void SetHeroOnMission(std::int32_t heroId, const MissionId& missionId,
                        std::optional<generic::DateTime> until);
  std::vector<std::int32_t> TakeHeroesFromMissions(const std::vector<MissionId>& missions);
  void EjectRune(std::int32_t heroId, std::int32_t slot);
  void AddRune(std::int32_t heroId, std::int32_t runeId, std::int32_t slot);
  void UpTimeStamp(std::int32_t heroId);

  // The records in the server's form, for snapshots and tests.
  generic::Json ToJson() const;

 private:
  HeroData& Make(std::int32_t heroId);
  HeroData* Owned(std::int32_t heroId);
  const HeroData* Owned(std::int32_t heroId) const;

  framework::INotifier<IHeroesEvent>* _notifier = nullptr;
  std::map<std::int32_t, HeroData> _datas;
  std::map<std::int32_t, std::int32_t> _timestamps;
  MissionsProfile _missions;
  std::vector<std::int32_t> _empty = std::vector<std::int32_t>(4, 0);
};

}  // namespace orvik::model
