// The one builder of battle card infos: scaled stats and power, ability and trait texts, usability,
// titles and the turn order of a party.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/battler/battler_card_data.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/battler/battler_party_card_data.h"

namespace orvik::config {
struct BattlerHeroEntry;
}  // namespace orvik::config

namespace orvik::model {

struct HeroData;

class IBattlerClickerUIFormer {
 public:
  virtual ~IBattlerClickerUIFormer() = default;

  // The card's power scaled by rarity, stars, gild and valor, times `addMult`; 0 for an unknown card.
  virtual std::int64_t GetPower(std::int32_t battlerId, std::int32_t rarity, std::int32_t gild,
                                std::int32_t stars, std::int32_t valor, std::int64_t addMult) const = 0;
  // The same scaling of the card's agility.
  virtual std::int64_t GetHeroAgi(std::int32_t battlerId, std::int32_t rarity, std::int32_t gild,
                                  std::int32_t stars, std::int32_t valor, std::int64_t addMult) const = 0;
  virtual std::int64_t GetStatValue(std::int64_t baseValue, std::int32_t rarityMultiplier,
                                    double starsMultiplier, std::int32_t gild, std::int32_t valor,
                                    std::int64_t addMult) const = 0;

  // From a clicker hero's progress (none: everything 0 and a multiplier of 1); none for an unknown card.
  virtual std::optional<BattlerHeroUIInfo> GetInfo(std::int32_t battlerId, const HeroData* data,
                                                   bool onlyBaseAbilities, std::int32_t eliteBonus) const = 0;
  virtual BattlerHeroUIInfo GetInfo(const config::BattlerHeroEntry& entry, const HeroData* data,
                                    bool onlyBaseAbilities, std::int32_t eliteBonus) const = 0;
  // From a card record's values and owner; none for an unknown card.
  virtual std::optional<BattlerHeroUIInfo> GetInfo(const BattlerCardData& card,
                                                   const std::optional<std::string>& shareId,
                                                   std::int64_t addMult, bool onlyBaseAbilities) const = 0;
  // The builder every other form uses: the entry with the card's values.
  virtual BattlerHeroUIInfo GetInfo(const config::BattlerHeroEntry& entry, const BattlerCardData& card,
                                    std::int64_t addMult, bool onlyBaseAbilities,
                                    const std::optional<std::string>& shareId) const = 0;

  virtual bool IsCardEnabled(std::int32_t battlerId) const = 0;
  virtual bool IsCardEnabled(const BattlerCardData* card) const = 0;
  // The hero works, is on a mission or is lent to the clan.
  virtual bool IsClickerHeroEnabled(std::int32_t clickerId) const = 0;

  // The localised name; a hero card's valor follows in Roman numerals.
  virtual std::string GetCardTitle(std::int32_t battlerId, std::int32_t valor) const = 0;
  virtual std::string GetCardTitle(const BattlerHeroUIInfo* info) const = 0;

  // (addIndex + slot, scaled agility times the stack's count) for every card, fastest first, equal
  // ones in slot order.
  virtual std::vector<std::pair<std::int32_t, std::int64_t>> GetPartyOrders(
      std::span<const std::optional<BattlerCardData>> party, std::int32_t addIndex) const = 0;

  // The selection panel of the chosen card ids: none for an id below 1, else the card as it first
  // comes, in the registry's default frame.
  virtual BattlerCardsPanelData InitBattlerCardsData(const std::string& title,
                                                     const std::vector<std::int32_t>& selected) const = 0;

  // The line of one ability: its description, activation text, icon and chance.
  virtual BattlerHeroAbilityInfo GetAbilityInfo(std::int32_t abilityId) const = 0;
  // The abilities a rune grants, by the rune's loot id, in its table's order; none for an unknown rune.
  virtual std::vector<BattlerHeroAbilityInfo> GetRuneAbilities(std::int32_t runeLootId) const = 0;
};

}  // namespace orvik::model
