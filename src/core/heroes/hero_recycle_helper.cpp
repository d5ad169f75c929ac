/*
 * Builds the list of recycling offers by joining the hero config with the heroes the player owns,
 * and answers questions about altars. CalculateData fills each offer with the shard count, the
 * hero's look and state, and then the kind of recycling open to it. The rules for what is listed,
 * what can be recycled and how many packs it gives live in the hero_recycle functions, so this
 * class only gathers their inputs. It keeps no state between calls: each result reflects the
 * profile and config at that moment.
 */
#include "core/heroes/hero_recycle_helper.h"

#include <algorithm>
#include <limits>

#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/level_entries.h"
#include "config/levels/levels_config.h"
#include "model/events/ui_events.h"
#include "model/formulas/hero_recycle.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/heroes_elite.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_aggregator.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/progress_profile_interface.h"

namespace orvik::core {

namespace recycle = model::hero_recycle;
using model::RecycleType;

// Walks the config rather than the profile, so offers follow the config's order and heroes not
// owned are left out.
std::vector<model::HeroRecycleUIItemData> HeroRecycleHelper::CalculateData() {
  std::vector<model::HeroRecycleUIItemData> offers;
  const auto& owned = HeroesProfile->Heroes();
  for (const auto& entry : HeroesConfig->GetAllHeroes()) {
    if (!entry || !recycle::IsListed(*HeroesConfig, entry->ID)) continue;
    auto found = owned.find(entry->ID);
    if (found == owned.end()) continue;
    const model::HeroData& hero = found->second;
    model::HeroRecycleUIItemData offer;
    offer.Shards.HeroId = entry->ID;
    offer.Shards.ShardId = entry->ShardLootID;
    offer.Shards.Size = entry->TotalShardsCount;
    const double held = static_cast<double>(
        LootHelper->Count(config::LootType::HeroShard, entry->ShardLootID, model::LootStorageType::Default));
    // The held amount is clamped as a double first, because converting a value outside the int32
    // range is undefined: 3 billion shards become 2147483647.
    offer.Shards.Amount = static_cast<std::int32_t>(
        std::clamp(held, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    offer.Hero.data.HeroId = entry->ID;
    offer.Hero.data.IconId = entry->IconID;
    offer.Hero.data.AnimatedAvatarId = entry->AnimatedAvatar.value_or("");
    if (auto frame = HeroFrameRegistry->GetFrameSpriteData(hero.Rarity, hero.Stars, hero.HasInfinityGem(),
                                                           hero.Valor, model::EliteData::Default(), ""))
      offer.Hero.data.Frame = *frame;
    offer.Hero.gilds = hero.Gild;
    offer.Hero.isShared = hero.Shared;
    offer.Hero.isBusy = !hero.MisssionId.IsDefault();
    offer.Hero.isDead = hero.Dead();
    // A complete shard set takes precedence over the hero itself: with a Size of 50, 120 shards
    // make a shard offer, while 40 leave the hero to be tested. A Size of zero never counts as
    // complete.
    if (offer.Shards.Amount >= 1 && offer.Shards.Size >= 1 && offer.Shards.Amount >= offer.Shards.Size) {
      offer.Type = RecycleType::Shard;
      offer.ShardsIcon = LootDescriber->GetShortDescription(entry->ShardLootID);
      offer.PacksCount = recycle::ShardPacks(*HeroesConfig, *entry, offer.Shards.Count());
    } else if (recycle::CanRecycleHero(hero)) {
      offer.Type = RecycleType::Hero;
      offer.PacksCount = recycle::HeroPacks(*HeroesConfig, *GlobalConfig, *entry, hero);
    }
    // An owned hero that fits neither kind is still listed, with Type and PacksCount left at their
    // defaults.
    offers.push_back(std::move(offer));
  }
  return offers;
}

// The choice rests on the highest level ever reached, not on the level being played.
std::shared_ptr<const config::LevelAltarEntry> HeroRecycleHelper::FindBestAltar(bool any) {
  return recycle::BestAltar(*LevelsConfig, ProgressProfile->MaxReachedLevel(), any);
}

void HeroRecycleHelper::ShowRecyclePopup(std::int32_t recycleLevel, std::int32_t altarMapLevel) {
  UINotifier->Notify<model::UIEvents::ShowRecycling>(recycleLevel, altarMapLevel);
}

// Compares the altar's own Index, not the key it is stored under, hence the scan. The first match
// wins, and null means that no altar has the index.
std::shared_ptr<const config::LevelAltarEntry> HeroRecycleHelper::GetAltarByIndex(std::int32_t index) {
  for (const auto& [id, altar] : LevelsConfig->GetAllLevelAltars()) {
    if (altar && altar->Index == index) return altar;
  }
  return nullptr;
}

}  // namespace orvik::core
