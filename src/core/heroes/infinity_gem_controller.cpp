/*
 * Tracks shard progress for each hero listed in the gem config and multiplies the resulting
 * bonuses into one value, _currentBonus. A received save rebuilds the records, and later changes
 * raise them one at a time through OnTotemChanged. Both ways end in SetCurrentBonus, which must
 * run after any change to _totems or the product goes stale.
 */
#include "core/heroes/infinity_gem_controller.h"

#include "config/heroes/heroes_config.h"
#include "config/levels/level_rewards_config.h"
#include "generic/numbers/quad_math.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/save/game_save.h"

namespace orvik::core {

void InfinityGemController::Please(bool subscribe) {
  NetworkingNotifier->Please<model::NetworkingEvents::GameSaveReceived>(
      subscribe, this, &InfinityGemController::OnGameSaveReceived);
  HeroesNotifier->Please<model::HeroesEvents::HeroShardsChanged>(subscribe, this,
                                                                 &InfinityGemController::OnHeroShardsChanged);
  HeroesNotifier->Please<model::HeroesEvents::HeroLootIssued>(subscribe, this,
                                                              &InfinityGemController::OnHeroLootIssued);
}

void InfinityGemController::OnGameSaveReceived(std::shared_ptr<const model::GameSave> save) {
  if (save) SetTotemsProgress(save->InfinityTotems);
}

const model::HeroData* InfinityGemController::FindCurrentHero() const {
  for (const auto& [id, hero] : HeroesProfile->Heroes())
    if (hero.HasInfinityGem()) return &hero;
  return nullptr;
}

// The config decides which records are built: a saved item for a hero without a row is ignored,
// and a row without a saved item starts from a default record. If a hero was saved twice, the
// first item wins.
void InfinityGemController::SetTotemsProgress(const std::optional<std::vector<generic::Json>>& saved) {
  for (const auto& row : GemConfig->GetAllTotemConfs()) {
    config::InfinityTotem totem;
    totem.HeroId = row.HeroId;
    if (saved) {
      for (const generic::Json& item : *saved) {
        config::InfinityTotem read = config::InfinityTotem::Parse(item);
        if (read.HeroId == row.HeroId) {
          totem = read;
          break;
        }
      }
    }
    auto entry = HeroesConfig->GetHeroEntry(row.HeroId);
    // The total comes from the heroes config, replacing whatever was parsed, and is set before the
    // count is applied again with the row's bonus.
    totem.TotalShardsCount = entry ? entry->TotalShardsCount : 0;
    totem.SetShardsCount(totem.CurrentShardsCount, row.Bonus);
    _totems[row.HeroId] = totem;
  }
  SetCurrentBonus();
}

void InfinityGemController::SetCurrentBonus() {
  generic::Quad bonus = generic::Quad::One;
  // Bonuses of 1.5 and 2 give 3. One that is zero or less is left out, since a single zero would
  // wipe out the whole product; with none left the result is 1.
  for (const auto& [id, totem] : _totems)
    if (totem.CurBonus > generic::Quad::Zero) bonus = bonus * totem.CurBonus;
  _currentBonus = bonus;
}

void InfinityGemController::OnTotemChanged(std::int32_t heroId, bool shards) {
  auto found = _totems.find(heroId);
  if (found == _totems.end()) return;
  config::InfinityTotem& totem = found->second;
  if (totem.CurrentShardsCount >= totem.TotalShardsCount) return;
  std::int64_t count = totem.TotalShardsCount;
  // Only a hero the player lacks is measured by shards held; otherwise the record jumps to its
  // full total.
  if (shards && !HeroesProfile->IsHeroPresent(heroId)) {
    auto entry = HeroesConfig->GetHeroEntry(heroId);
    const generic::Quad held = entry ? LootHelper->Count(config::LootType::HeroShard, entry->ShardLootID,
                                                         model::LootStorageType::Default)
                                     : generic::Quad::Zero;
    count = generic::ClampToLong(held);
    // Progress never falls here: with 40 recorded, holding 30 changes nothing and holding 55
    // raises it to 55.
    if (count <= totem.CurrentShardsCount) return;
  }
  totem.SetShardsCount(count, GemConfig->GetTotemConf(heroId).Bonus);
  SetCurrentBonus();
  if (const model::HeroData* gemHero = FindCurrentHero()) {
    // The id is copied first, so the pointer into the profile isn't needed once the profile is
    // changed.
    const std::int32_t id = gemHero->ConfigId;
    HeroesProfile->UpTimeStamp(id);
    HeroStatsController->Refresh(id);
  }
}

}  // namespace orvik::core
