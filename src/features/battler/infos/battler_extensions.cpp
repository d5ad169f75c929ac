/*
 * Turns different sources of a card's progress into the arguments of one former, sorts lists of
 * party cards, and fills the record sent for a card. The GetInfo overloads compute no stats
 * themselves: they choose an overload of the former and pass neutral values, 1 for the multiplier
 * and false for the base-abilities flag. IsClickerHero is the gate before a hero's progress is
 * looked up, and the path from card to hero runs from the entry's loot id to the hero entry and
 * then, by hero id, to the profile. Both orders share Weight, so a change there affects both.
 */
#include "features/battler/infos/battler_extensions.h"

#include <algorithm>
#include <tuple>

#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "model/battler/battler_ui_former.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/heroes_profile_interface.h"

namespace orvik::features::battler::battler_extensions {

namespace {

// A card without info weighs 0. With power 40, a limit of 150, a count of 200 and 3 selected, a
// unit weighs 40 * 150 + 3 = 6003. The selected count is added after the multiplication, so it
// shifts a stack slightly instead of scaling it.
std::int64_t Weight(const model::BattlerPartyCardData& card, const SelectedUnits* selected,
                    std::int64_t unitsLimit) {
  const std::int64_t power = card.Info ? card.Info->Power : 0;
  std::int64_t weight = power * std::min(unitsLimit, card.Count);
  // Heroes skip the selected count, and a null map adds nothing.
  if (selected && card.Info && card.Info->Type != battle_engine::CardType::Hero)
    if (auto found = selected->find(card.Info->Id); found != selected->end()) weight += found->second;
  return weight;
}

}  // namespace

std::optional<model::BattlerHeroUIInfo> GetInfo(const model::IBattlerClickerUIFormer& former,
                                                const model::BattlerCardData& data) {
  model::BattlerCardData card = data;
  // Cleared on a local copy, so the caller's record keeps its owner.
  card.Owner = nullptr;
  return former.GetInfo(card, std::nullopt, 1, false);
}

model::BattlerHeroUIInfo GetInfo(const model::IBattlerClickerUIFormer& former,
                                 const model::BattlerCardData& data,
                                 const config::BattlerHeroEntry& heroEntry) {
  return former.GetInfo(heroEntry, data, 1, false, std::nullopt);
}

// With hero info, the view record is copied field by field into a fresh card and takes the same
// path as a stored card; its count and owner keep their defaults. Without it, the former gets null
// hero data and an elite bonus of 1.
std::optional<model::BattlerHeroUIInfo> GetInfo(const model::IBattlerClickerUIFormer& former,
                                                std::int32_t battlerId, const model::HeroInfo* info) {
  if (!info) return former.GetInfo(battlerId, nullptr, false, 1);
  model::BattlerCardData card;
  card.Id = battlerId;
  // The view record holds a pointer to the rarity, which may be null; 0 then stands for it.
  card.Rarity = info->Rarity ? info->Rarity->ID : 0;
  card.GuildRank = info->GildRank;
  card.Stars = info->Stars;
  card.Valor = info->Valor;
  card.Cap = info->Cap;
  card.Runes = info->Runes;
  card.Talents = info->Talents;
  return former.GetInfo(card, std::nullopt, 1, false);
}

model::BattlerHeroUIInfo GetInfo(const model::IBattlerClickerUIFormer& former,
                                 const config::BattlerHeroEntry& entry, const config::ILootConfig& loot,
                                 const config::IHeroesConfig& heroes, const model::IHeroesProfile& profile,
                                 std::int32_t eliteBonus) {
  // Both the loot check and the hero lookup must succeed; otherwise control falls through to the
  // call with null hero data.
  if (IsClickerHero(&entry, loot))
    if (auto hero = heroes.GetHeroEntryByLootID(entry.LootID, config::LootType::Hero))
      return former.GetInfo(entry, profile.GetHeroData(hero->ID), false, eliteBonus);
  return former.GetInfo(entry, nullptr, false, eliteBonus);
}

bool IsClickerHero(const config::BattlerHeroEntry* entry, const config::ILootConfig& lootConfig) {
  // A loot id of 0 or below means no loot, so the config is not asked for it. The lookup itself
  // can also give null, which counts as not a hero.
  if (!entry || entry->LootID <= 0) return false;
  std::shared_ptr<const config::ILootBaseEntry> loot = lootConfig[entry->LootID];
  return loot && loot->Type() == config::LootType::Hero;
}

std::vector<model::BattlerPartyCardData> OrderByPower(std::vector<model::BattlerPartyCardData> cards,
                                                      const SelectedUnits* selectedUnits,
                                                      std::int64_t unitsLimit) {
  // The weight is the sort key and greater makes it descending. Stability keeps cards of equal
  // weight in their incoming order, so a list does not shuffle between calls.
  std::ranges::stable_sort(cards, std::ranges::greater{},
                           [&](const auto& card) { return Weight(card, selectedUnits, unitsLimit); });
  return cards;
}

std::vector<model::BattlerPartyCardData> OrderBySort(std::vector<model::BattlerPartyCardData> cards,
                                                     const config::IHeroesConfig& heroesConfig,
                                                     const SelectedUnits* selected, std::int64_t unitsLimit) {
  const auto key = [&](const model::BattlerPartyCardData& card) {
    // Stays 0 for a card without an entry or whose loot leads to no hero, which places it after
    // heroes with a positive sort id.
    std::int32_t sort = 0;
    if (card.Entry)
      if (auto hero = heroesConfig.GetHeroEntryByLootID(card.Entry->LootID, config::LootType::Hero))
        sort = hero->SortID;
    const std::int32_t id = card.Info ? card.Info->Id : 0;
    std::string share = card.Info && card.Info->ShareId ? *card.Info->ShareId : std::string();
    // Tuples compare from left to right, so the weight decides only between cards with the same
    // sort id and card id, and the share id only when the weights match too.
    return std::tuple(sort, id, Weight(card, selected, unitsLimit), std::move(share));
  };
  std::ranges::stable_sort(cards, std::ranges::greater{}, key);
  return cards;
}

std::optional<model::BattlerCardData> GenerateSendData(const config::BattlerHeroEntry* entry,
                                                       std::int64_t count,
                                                       const config::ILootConfig& lootConfig,
                                                       const config::IHeroesConfig& heroesConfig,
                                                       const model::IHeroesProfile& profile) {
  if (!entry) return std::nullopt;
  model::BattlerCardData card;
  card.Id = entry->ID;
  card.Count = count;
  if (IsClickerHero(entry, lootConfig))
    if (auto hero = heroesConfig.GetHeroEntryByLootID(entry->LootID, config::LootType::Hero))
      if (const model::HeroData* data = profile.GetHeroData(hero->ID)) {
        card.Valor = data->Valor;
        card.Cap = data->Cap;
        card.GuildRank = data->Gild;
        card.Rarity = data->Rarity;
        card.Runes = data->Runes;
        card.Stars = data->Stars;
      }
  return card;
}

}  // namespace orvik::features::battler::battler_extensions
