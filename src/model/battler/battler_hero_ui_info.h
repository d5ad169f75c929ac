// What the screens show of one battle card: its names, scaled stats, abilities, traits, runes,
// talents and alliance bonuses, built by the card former from the battler configs and the player's data.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_engine/enums.h"
#include "model/battler/battler_card_data.h"
#include "model/heroes/hero_frame_data.h"

namespace orvik::config {
struct BattlerBonusEntry;
struct TalentsNodeEntry;
}  // namespace orvik::config

namespace orvik::model {

struct LootUIItemData;

// One ability line of a card.
struct BattlerHeroAbilityInfo {
  // The ability's effect type.
  std::int32_t Type = 0;
  std::string ActivationDescr;
  std::string Icon;
  std::string Descr;
  // Percent.
  std::int32_t Chance = 0;
};

// The card's rune slots.
struct BattlerHeroRunesInfo {
  // At least one slot resolved to an item.
  bool Any = false;
  // The sockets show even while all are empty.
  bool ShouldShow = false;
  // One entry a slot; none for an empty or unknown slot.
  std::vector<std::shared_ptr<const LootUIItemData>> LootDatas;
};

// The talents a card has learned, and the abilities they grant by ability id.
struct BattlerHeroTalentsInfo {
  std::vector<std::shared_ptr<const config::TalentsNodeEntry>> nodes;
  std::map<std::int32_t, BattlerHeroAbilityInfo> abilities;
};

// An alliance group the card belongs to.
struct BattlerHeroBonusInfo {
  std::int32_t Group = 0;
  std::string Icon;
  std::string Descr;
  std::string Title;
  std::vector<std::shared_ptr<const config::BattlerBonusEntry>> Entries;
};

struct BattlerHeroUIInfo {
  std::int32_t Id = 0;
  battle_engine::CardType Type = battle_engine::CardType::Undefined;
  std::string Class;
  std::string Race;
  std::vector<BattlerHeroAbilityInfo> Abilities;
  std::vector<BattlerHeroBonusInfo> Bonuses;
  std::int64_t Hp = 0;
  std::int64_t Atk = 0;
  std::int64_t Def = 0;
  std::int64_t Wisdom = 0;
  std::int64_t Agility = 0;
  std::int64_t Power = 0;
  // The main stats of the card's class.
  std::vector<battle_engine::StatType> Stat;
  std::string Descr;
  // Passive trait lines; none when there are none.
  std::optional<std::vector<std::string>> ExtraDescriptions;
  // The blessing line of a hero card; none otherwise.
  std::optional<std::string> BlessingDescription;
  BattlerHeroRunesInfo Runes;
  // None when the card has no talents.
  std::shared_ptr<const BattlerHeroTalentsInfo> Talents;
  BattlerCardData Data;
  // The card's picture as a deck draws it: its icon, its animated avatar (empty for none) and the
  // frame of its rarity and stars; none for a card formed without its frame.
  std::string Icon;
  std::string Avatar;
  std::optional<HeroFrameData> Frame;
  // The clan-camp card's id when the card is borrowed.
  std::optional<std::string> ShareId;

  // One of the six base stats by its flag; 0 for any other value.
  std::int64_t Get(battle_engine::StatType stat) const;
  bool Favours(battle_engine::StatType stat) const;
  // Shares every field; the card data is a copy of its own.
  BattlerHeroUIInfo Copy() const;
};

}  // namespace orvik::model
