// The cell rules of particular game tables, beside the standard checks.
#pragma once

#include <string_view>

#include "config/tables/cell_checks.h"

namespace orvik::config {

// Hero and PvP item abilities: empty, or ","-separated parts (blanks removed, empty parts kept)
// whose ":"-separated pieces are all integers: 101:5,102:10.
bool ValidateAbilities(std::string_view text);
// Blank, or ","-separated parts each an integer once trimmed.
bool ValidateRequiredHeroes(std::string_view text);
// Not blank; each ","-part (blanks removed) has two ":"-pieces that are integers of 0 or more first.
bool ValidateIngredients(std::string_view text);
// Not blank; each ","-part (blanks removed) is a StatType number, ":" and a double.
bool ValidateVipBonuses(std::string_view text);
// Blank, or ","-parts (blanks removed) each a PlayerType number.
bool ValidateTypes(std::string_view text);
// A place or a range of places: 3, or 4-10.
bool ValidatePlace(std::string_view text);
// Empty, or ","-parts whose ":"-pieces begin with an integer and, with a second, have an integer.
bool ValidatePacks(std::string_view text);
// ","-separated integers, blanks removed and empty parts dropped; empty passes.
bool ValidateRewards(std::string_view text);

namespace checks {

extern const CellCheck Abilities;
// "level:ability" parts, each level once.
extern const CellCheck ItemAbilities;
extern const CellCheck RequiredHeroes;
// An integer of 0 or more that, when not 0, no earlier row had.
extern const CellCheck UniqueWhenNotZero;
// A loot list when the row's effect type (the cell at position 5) is DailyBonus, else a decimal.
extern const CellCheck HeroAbilityEffectValue;
// A loot list naming each loot id once.
extern const CellCheck DistinctLootList;
// An integer that is a multiple of 50.
extern const CellCheck LevelStep50;
// A defined LootType number; one of a unique type appears once in the table.
extern const CellCheck LootTypeNumber;
// "loot:count" or "loot:(least-most)", without blanks.
extern const CellCheck ContentValue;
// "content:weight" pieces of integers of 0 or more.
extern const CellCheck PackContents;
// Pack ids each with an optional ":weight", as the recycle entry reads them.
extern const CellCheck RecyclePacks;
// An offer type number; the row's value is checked against it.
extern const CellCheck OfferTypeNumber;
// An integer for the offer types that carry a value, else "-" or "0".
extern const CellCheck OfferValue;
// The exact name of a MarketplaceLootType member.
extern const CellCheck MarketplaceTypeName;
extern const CellCheck VipBonuses;
extern const CellCheck PlayerTypes;
extern const CellCheck Place;
// A loot list in an enabled row; unchecked in a disabled one; a row whose flag is no flag fails.
extern const CellCheck PlaceLoot;
extern const CellCheck RewardIds;
// Missions reward loot id 30 only.
extern const CellCheck MissionReward;
extern const CellCheck Alignment;
extern const CellCheck Effect;
// "-", or at least one ","-separated integer.
extern const CellCheck AchievementList;
// Empty, or a date and time.
extern const CellCheck DateOrEmpty;

}  // namespace checks
}  // namespace orvik::config
