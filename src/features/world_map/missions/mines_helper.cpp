/*
 * Works out which mines are finished or free and which heroes may go, then sends or collects them
 * in bulk. The queries read the profiles and configs afresh on each call and cache nothing. Both
 * bulk actions follow one order: change the heroes' profile, send a single request for all mines,
 * refresh the stats of the heroes concerned, then notify about missions and about heroes.
 * Listeners thus find the profile already changed when they are told.
 */
#include "features/world_map/missions/mines_helper.h"

#include <algorithm>
#include <map>
#include <utility>

#include "config/abilities/ability_entries.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/missions/mission_entry.h"
#include "config/missions/missions_config.h"
#include "model/events/heroes_events.h"
#include "model/events/missions_events.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_controller_interface.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/time/date_time_provider.h"
#include "net/features/mine_requests.h"
#include "net/requests/request_controller.h"

namespace orvik::features::world_map {

using model::MissionId;

namespace {

// HasEnoughHeroes in the header compares with a literal 4, and the mission popup has four slots of
// its own, so a change here has to be made there as well.
constexpr std::size_t kHeroesPerMine = 4;

}  // namespace

// One present hero from the config's list is enough; an empty list gives false.
bool MinesHelper::HasPerfectMiner() const {
  for (std::int32_t hero : HeroAbilitiesConfig->PerfectMiners()) {
    if (HeroesProfile->IsHeroPresent(hero)) return true;
  }
  return false;
}

std::vector<MissionId> MinesHelper::GetCompletedMines() const {
  std::vector<MissionId> mines;
  for (const auto& [id, time] : HeroesProfile->FinishedMissions(DateTimeProvider->OnlineSyncTime())) {
    // The profile's finished missions can include kinds other than mines, which must not reach the
    // mine request.
    if (id.IsMine()) mines.push_back(id);
  }
  return mines;
}

std::vector<MissionId> MinesHelper::GetFreeMines() const {
  std::vector<MissionId> mines;
  for (std::int32_t id : MissionsConfig->GetMissions(ProgressProfile->CurrentMaxLevel())) {
    // The realm mission shares the config's mission list but is not a mine to fill.
    if (id == config::MissionEntry::RealmMissionId) continue;
    MissionId mine = MissionId::ForMine(id);
    // No mission time in the profile means that the mine is not taken.
    if (!HeroesProfile->GetMissionTime(mine)) mines.push_back(mine);
  }
  return mines;
}

std::vector<std::int32_t> MinesHelper::GetHeroesForMines() const {
  // Only the hero half of each result is needed; these two heroes are kept out of the bulk send
  // below.
  const std::int32_t ascension = HeroAbilitiesConfig->FindHero(config::AbilityType::Ascension).first;
  const std::int32_t goldPerClick = HeroAbilitiesConfig->FindHero(config::AbilityType::GoldPerClick).first;
  std::vector<std::int32_t> heroes;
  for (std::int32_t id : HeroesProfile->IDs()) {
    if (id == ascension || id == goldPerClick) continue;
    if (!HeroesProfile->IsActiveAndNotShared(id) || HeroesProfile->InfGemSince(id)) continue;
    // Heroes without a config entry are dropped here, which is what lets FillMines read the cost
    // of each remaining hero without a null check.
    auto entry = HeroesConfig->GetHeroEntry(id);
    if (entry && entry->IsEnabled && entry->Type == config::HeroType::DPS) heroes.push_back(id);
  }
  std::sort(heroes.begin(), heroes.end());
  return heroes;
}

void MinesHelper::FillMines() {
  std::vector<std::shared_ptr<const config::MissionEntry>> mines;
  for (const MissionId& id : GetFreeMines()) {
    if (auto entry = MissionsConfig->GetEntry(id.ConfigId)) mines.push_back(std::move(entry));
  }
  // Richest mine first; of two with equal reward, the higher id comes first, which makes the order
  // fully determined.
  std::sort(mines.begin(), mines.end(), [](const auto& a, const auto& b) {
    return a->RewardValue != b->RewardValue ? a->RewardValue > b->RewardValue : a->ID > b->ID;
  });
  std::vector<std::int32_t> heroes = GetHeroesForMines();
  // The list arrives by ascending id and the sort is stable, so heroes of equal cost stay in id
  // order.
  std::stable_sort(heroes.begin(), heroes.end(), [this](std::int32_t a, std::int32_t b) {
    return HeroesConfig->GetHeroEntry(a)->Cost < HeroesConfig->GetHeroEntry(b)->Cost;
  });
  // Only full groups go. With 11 heroes and 3 free mines, 11 / 4 gives 2 groups, so the two
  // richest mines are filled and the three costliest heroes stay. Fewer than four heroes give 0,
  // and the loop does not run.
  const std::size_t count = std::min(heroes.size() / kHeroesPerMine, mines.size());
  // Read once, so that all mines of one send count their time limit from the same moment.
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> groups;
  std::vector<MissionId> filled;
  for (std::size_t i = 0; i < count; ++i) {
    const MissionId mine = MissionId::ForMine(mines[i]->ID);
    const generic::DateTime finish = now.AddSeconds(mines[i]->TimeLimit);
    std::vector<std::int32_t> group(heroes.begin() + static_cast<std::ptrdiff_t>(i * kHeroesPerMine),
                                    heroes.begin() + static_cast<std::ptrdiff_t>((i + 1) * kHeroesPerMine));
    // Has to come before the group is moved into the request's list on the next line, which leaves
    // it without usable content.
    for (std::int32_t hero : group) HeroesProfile->SetHeroOnMission(hero, mine, finish);
    groups.emplace_back(mines[i]->ID, std::move(group));
    filled.push_back(mine);
  }
  RequestController->Send(net::mine_requests::OccupyMany(groups), true);
  // The groups were cut from the front without gaps, so the heroes sent are exactly the first
  // count * 4.
  std::vector<std::int32_t> sent(heroes.begin(),
                                 heroes.begin() + static_cast<std::ptrdiff_t>(count * kHeroesPerMine));
  HeroStatsController->Refresh(sent);
  if (MissionsNotifier) MissionsNotifier->Notify<model::MissionsEvents::MissionsChanged>(filled);
  if (HeroesNotifier) HeroesNotifier->Notify<model::HeroesEvents::HeroesAreChanged>(sent);
}

std::shared_ptr<const model::IIssuedLootCollection> MinesHelper::CompleteMines() {
  std::vector<MissionId> completed = GetCompletedMines();
  // One amount a loot id, in the order the loot ids first come.
  std::vector<std::pair<std::int32_t, std::int64_t>> sums;
  // Mines paying the same loot are merged: rewards of 50 and 30 with one loot id become a single
  // entry of 80. A mine without a config entry adds no loot, yet it is still withdrawn and
  // reported below.
  for (const MissionId& mine : completed) {
    auto entry = MissionsConfig->GetEntry(mine.ConfigId);
    if (!entry) continue;
    auto sum =
        std::find_if(sums.begin(), sums.end(), [&](const auto& item) { return item.first == entry->Reward; });
    if (sum == sums.end()) {
      sums.emplace_back(entry->Reward, entry->RewardValue);
    } else {
      sum->second += entry->RewardValue;
    }
  }
  // The returned heroes are the ones refreshed and announced further down, so they are taken
  // before the rest.
  std::vector<std::int32_t> heroes = HeroesProfile->TakeHeroesFromMissions(completed);
  std::vector<std::int32_t> ids;
  for (const MissionId& mine : completed) ids.push_back(mine.ConfigId);
  RequestController->Send(net::mine_requests::WithdrawMany(ids), true);
  std::vector<config::LootData> loot;
  // Conversion to the big number type waits until the whole sum is known; the adding itself is
  // done in 64-bit integers.
  for (const auto& [id, amount] : sums) loot.push_back(config::LootData::Make(id, generic::Quad(amount)));
  auto issued = std::make_shared<model::IssuedLootCollection>(
      LootController->Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Missions));
  HeroStatsController->Refresh(heroes);
  if (MissionsNotifier) MissionsNotifier->Notify<model::MissionsEvents::MissionsChanged>(completed);
  if (HeroesNotifier) HeroesNotifier->Notify<model::HeroesEvents::HeroesAreChanged>(heroes);
  return issued;
}

}  // namespace orvik::features::world_map
