/*
 * Works out what a mission is doing each time it is asked, from the heroes' records, the realm's
 * entities and the clock. The one thing it remembers itself is the last level checked for newly
 * opened missions. Starting and claiming follow one path: check the state, change the heroes'
 * records, refresh their stats, tell the listeners, then send the request. That order matters,
 * because listeners who ask back during the notice must already find the new state.
 */
#include "features/world_map/missions/missions_controller.h"

#include <algorithm>
#include <set>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/missions/mission_entry.h"
#include "config/missions/missions_config.h"
#include "model/events/clicker_events.h"
#include "model/events/heroes_events.h"
#include "model/events/missions_events.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_popup_args.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "net/features/mine_requests.h"
#include "net/requests/request_controller.h"

namespace orvik::features::world_map {

using config::MissionCompletionState;
using model::MissionId;

namespace {

// An exact number, not an upper limit: TryToStartMission refuses three heroes as well as five.
constexpr std::size_t kHeroesPerMine = 4;

}  // namespace

// The entry must not be null, since the getters below read through it unchecked. GetMissionData
// keeps this rule by returning null before it builds an object for an id without an entry.
MissionData::MissionData(MissionId id, std::shared_ptr<const config::MissionEntry> entry,
                         MissionCompletionState state, std::vector<std::int32_t> heroes,
                         std::optional<generic::DateTime> expiredAt)
    : _id(std::move(id)),
      _entry(std::move(entry)),
      _state(state),
      _heroes(std::move(heroes)),
      _expiredAt(expiredAt) {}

const std::string& MissionData::NameID() const { return _entry->NameID; }
const std::string& MissionData::DescriptionID() const { return _entry->DescriptionID; }
std::int64_t MissionData::RewardValue() const { return _entry->RewardValue; }
std::int32_t MissionData::TotalTime() const { return _entry->TimeLimit; }

// Subscribing and unsubscribing share this one list, so an event added here is also released on
// dispose. A notifier that is absent is skipped.
void MissionsController::Please(bool subscribe) {
  if (ClickerNotifier)
    ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                   &MissionsController::OnNewLevelReached);
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &MissionsController::OnGameStopped);
}

// The profile is asked first, then the config: a hero without a config entry, a disabled one or
// one of another type than DPS is refused.
bool MissionsController::CanHeroBeSent(std::int32_t heroId) const {
  if (!HeroesProfile->IsActiveAndNotShared(heroId)) return false;
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  return entry && entry->IsEnabled && entry->Type == config::HeroType::DPS;
}

std::vector<std::int32_t> MissionsController::GetHeroesOnMission(const MissionId& id) const {
  std::vector<std::int32_t> heroes;
  // A default id names no mission. Without this return, it would match any hero whose own mission
  // id is still the default.
  if (id.IsDefault()) return heroes;
  for (const auto& [heroId, hero] : HeroesProfile->Heroes()) {
    if (hero.MisssionId == id) heroes.push_back(heroId);
  }
  return heroes;
}

std::optional<generic::DateTime> MissionsController::GetMissionExpired(const MissionId& id) const {
  // A realm mission's end is kept on its entity and a mine's in the heroes' profile. No value
  // comes back when the entity is not found or carries no clan mine data.
  if (id.IsRealmMission()) {
    auto entity = RealmEntitiesController ? RealmEntitiesController->Search(id) : nullptr;
    if (entity && entity->ClanMineAddition) return entity->ClanMineAddition->FinishTime;
    return std::nullopt;
  }
  return HeroesProfile->GetMissionTime(id);
}

// The order of the checks decides the answer: an unknown id first, then a mine without heroes,
// then the clock.
MissionCompletionState MissionsController::GetMissionState(const MissionId& id) const {
  if (id.ConfigId < 0 || !MissionsConfig->GetEntry(id.ConfigId)) return MissionCompletionState::Unknown;
  // Realm missions skip this check, so they are never Idle and can only be running or finished
  // once their config entry is found.
  if (!id.IsRealmMission() && GetHeroesOnMission(id).empty()) return MissionCompletionState::Idle;
  auto expired = GetMissionExpired(id);
  // The comparison is strict: a mission due at 12:00:00 is Finished at 12:00:00 exactly. A mission
  // with no finish time also falls through to Finished.
  if (expired && *expired > DateTimeProvider->OnlineSyncTime()) return MissionCompletionState::InProgress;
  return MissionCompletionState::Finished;
}

// The hero list changes meaning with the state. For an Idle mission it holds the heroes who could
// be sent, otherwise those who are already on it.
std::shared_ptr<const model::IMissionData> MissionsController::GetMissionData(const MissionId& id) const {
  auto entry = MissionsConfig->GetEntry(id.ConfigId);
  if (!entry) return nullptr;
  MissionCompletionState state = GetMissionState(id);
  std::vector<std::int32_t> heroes;
  if (state == MissionCompletionState::Idle) {
    for (const auto& hero : HeroesConfig->GetAllHeroes()) {
      if (CanHeroBeSent(hero->ID)) heroes.push_back(hero->ID);
    }
  } else {
    heroes = GetHeroesOnMission(id);
  }
  return std::make_shared<MissionData>(id, std::move(entry), state, std::move(heroes), GetMissionExpired(id));
}

void MissionsController::Notify(const std::vector<MissionId>& missions,
                                const std::vector<std::int32_t>& heroes) {
  if (MissionsNotifier) MissionsNotifier->Notify<model::MissionsEvents::MissionsChanged>(missions);
  if (HeroesNotifier) HeroesNotifier->Notify<model::HeroesEvents::HeroesAreChanged>(heroes);
}

// All checks run before the first write, so a refusal leaves the profile, the listeners and the
// server untouched.
bool MissionsController::TryToStartMission(const MissionId& id, const std::vector<std::int32_t>& heroIds) {
  if (id.IsRealmMission() || GetMissionState(id) != MissionCompletionState::Idle) return false;
  if (heroIds.size() != kHeroesPerMine) return false;
  // A hero goes once: the same id twice would leave a slot of the mine empty.
  if (std::set<std::int32_t>(heroIds.begin(), heroIds.end()).size() != heroIds.size()) return false;
  for (std::int32_t hero : heroIds) {
    // One unfit hero refuses the whole group. Ids below 1 are turned away before the profile is
    // asked about them.
    if (hero < 1 || !CanHeroBeSent(hero)) return false;
  }
  auto entry = MissionsConfig->GetEntry(id.ConfigId);
  // The Idle state has already shown that the entry exists, so it is read without a check. The
  // finish is computed once, so the four heroes share it to the second: a TimeLimit of 3600
  // started at 10:00:00 ends for all of them at 11:00:00.
  const generic::DateTime finish = DateTimeProvider->OnlineSyncTime().AddSeconds(entry->TimeLimit);
  for (std::int32_t hero : heroIds) HeroesProfile->SetHeroOnMission(hero, id, finish);
  HeroStatsController->Refresh(heroIds);
  Notify({id}, heroIds);
  RequestController->Send(net::mine_requests::Occupy(id.ConfigId, heroIds), true);
  return true;
}

// Claiming frees the heroes too. Once no hero carries the id, GetMissionState answers Idle, so a
// second claim of the same run is refused.
bool MissionsController::TryToClaimReward(const MissionId& id) {
  if (id.IsRealmMission() || GetMissionState(id) != MissionCompletionState::Finished) return false;
  auto entry = MissionsConfig->GetEntry(id.ConfigId);
  if (!entry) return false;
  const config::LootData loot = config::LootData::Make(entry->Reward, generic::Quad(entry->RewardValue));
  auto issued = std::make_shared<model::IssuedLootCollection>(
      LootController->Issue(std::span<const config::LootData>(&loot, 1), model::LootIssueSource::Missions));
  if (LootPopups) LootPopups->ShowIssuedLoot(issued, false);
  // The profile returns the heroes it released, and that list feeds the refresh and the notice.
  // Looking them up by mission afterwards would no longer find them.
  std::vector<std::int32_t> heroes = HeroesProfile->TakeHeroesFromMissions({id});
  HeroStatsController->Refresh(heroes);
  Notify({id}, heroes);
  RequestController->Send(net::mine_requests::Withdraw(id.ConfigId), true);
  return true;
}

bool MissionsController::ClanMinesEnabled() const {
  return RealmsController && UserProfile && RealmsController->ClanMinesEnabled(UserProfile->RealmId());
}

// The order is the level's mines, then mines with heroes on them, then the clan's. A repeated id
// keeps its first place: level mines 1, 2, 3 and active mines 2, 7 give 1, 2, 3, 7.
std::vector<MissionId> MissionsController::GetAvailableMissions() const {
  std::vector<MissionId> missions;
  auto add = [&missions](const MissionId& id) {
    if (std::find(missions.begin(), missions.end(), id) == missions.end()) missions.push_back(id);
  };
  for (std::int32_t id : MissionsConfig->GetMissions(ProgressProfile->CurrentMaxLevel())) {
    // The config's realm id is left out here, because realm missions are added below under the ids
    // of their entities.
    if (id != config::MissionEntry::RealmMissionId) add(MissionId::ForMine(id));
  }
  // A mine with heroes on it stays listed even when the config does not name it for the current
  // level, so its reward can still be reached.
  for (const MissionId& id : HeroesProfile->ActiveMissions()) {
    if (id.IsMine()) add(id);
  }
  if (ClanMinesEnabled() && RealmEntitiesController) {
    for (const auto& entity : RealmEntitiesController->SelfEntities(config::RealmEntityType::ClanMine)) {
      if (entity) add(entity->Id);
    }
  }
  return missions;
}

bool MissionsController::HasClanMine() const {
  return ClanMinesEnabled() && RealmEntitiesController &&
         !RealmEntitiesController->SelfEntities(config::RealmEntityType::ClanMine).empty();
}

// The level is read from the profile and the argument is ignored. Only the difference is
// announced: if the last checked level had mines 1 and 2 and the new one has 1, 2 and 3, the
// notice names 3.
void MissionsController::OnNewLevelReached(std::int32_t) {
  const std::int32_t level = ProgressProfile->CurrentMaxLevel();
  std::vector<std::int32_t> before = MissionsConfig->GetMissions(_lastCheckedLevel);
  std::vector<MissionId> opened;
  for (std::int32_t id : MissionsConfig->GetMissions(level)) {
    if (std::find(before.begin(), before.end(), id) == before.end()) opened.push_back(MissionId::ForMine(id));
  }
  if (!opened.empty() && MissionsNotifier)
    MissionsNotifier->Notify<model::MissionsEvents::MissionsChanged>(opened);
  _lastCheckedLevel = level;
}

// Back to the starting value, so the first level event of the next game compares with the missions
// of level 0 and not with where the last game ended.
void MissionsController::OnGameStopped(model::StopArgs) { _lastCheckedLevel = 0; }

}  // namespace orvik::features::world_map
