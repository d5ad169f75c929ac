// Card infos from card records, hero infos and card entries, the deck editors' two card orders, and
// the card record the client sends when a card joins a party.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "model/battler/battler_card_data.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/battler/battler_party_card_data.h"

namespace orvik::config {
class IHeroesConfig;
class ILootConfig;
struct BattlerHeroEntry;
}  // namespace orvik::config
namespace orvik::model {
class HeroInfo;
class IBattlerClickerUIFormer;
class IHeroesProfile;
}  // namespace orvik::model

namespace orvik::features::battler::battler_extensions {

// The card's own values, no owner, every ability.
std::optional<model::BattlerHeroUIInfo> GetInfo(const model::IBattlerClickerUIFormer& former,
                                                const model::BattlerCardData& data);
// The entry with the card's values and owner.
model::BattlerHeroUIInfo GetInfo(const model::IBattlerClickerUIFormer& former,
                                 const model::BattlerCardData& data,
                                 const config::BattlerHeroEntry& heroEntry);
// The hero's progress as its view record shows it; without one, the card as it first comes.
std::optional<model::BattlerHeroUIInfo> GetInfo(const model::IBattlerClickerUIFormer& former,
                                                std::int32_t battlerId, const model::HeroInfo* info);
// The card of a clicker hero with that hero's progress, any other card as it first comes.
model::BattlerHeroUIInfo GetInfo(const model::IBattlerClickerUIFormer& former,
                                 const config::BattlerHeroEntry& entry, const config::ILootConfig& loot,
                                 const config::IHeroesConfig& heroes, const model::IHeroesProfile& profile,
                                 std::int32_t eliteBonus);

// The entry's loot is a hero.
bool IsClickerHero(const config::BattlerHeroEntry* entry, const config::ILootConfig& lootConfig);

// The selected count of each card id.
using SelectedUnits = std::map<std::int32_t, std::int64_t>;

// Heaviest first: power times the stack (at most `unitsLimit`), a unit's selected count added.
std::vector<model::BattlerPartyCardData> OrderByPower(std::vector<model::BattlerPartyCardData> cards,
                                                      const SelectedUnits* selectedUnits,
                                                      std::int64_t unitsLimit);
// The editor's order: the clicker hero's sort id, the card id, the weight and the share id, each
// descending; equal cards keep their order.
std::vector<model::BattlerPartyCardData> OrderBySort(std::vector<model::BattlerPartyCardData> cards,
                                                     const config::IHeroesConfig& heroesConfig,
                                                     const SelectedUnits* selected, std::int64_t unitsLimit);

// A clicker hero's card with the hero's stars, rarity, valor, gild, blessing and runes; any other
// card with its id and count alone.
std::optional<model::BattlerCardData> GenerateSendData(const config::BattlerHeroEntry* entry,
                                                       std::int64_t count,
                                                       const config::ILootConfig& lootConfig,
                                                       const config::IHeroesConfig& heroesConfig,
                                                       const model::IHeroesProfile& profile);

}  // namespace orvik::features::battler::battler_extensions
