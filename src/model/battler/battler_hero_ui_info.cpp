/*
 * Looks up a card's stats by type and copies its info.
 */
#include "model/battler/battler_hero_ui_info.h"

#include <algorithm>

namespace orvik::model {

using battle_engine::StatType;

std::int64_t BattlerHeroUIInfo::Get(StatType stat) const {
  switch (stat) {
    case StatType::ATK:
      return Atk;
    case StatType::WIS:
      return Wisdom;
    case StatType::AGI:
      return Agility;
    case StatType::DEF:
      return Def;
    case StatType::HP:
      return Hp;
    case StatType::POW:
      return Power;
    // Anything but exactly one of the six types lands here, combined flags included.
    default:
      return 0;
  }
}

bool BattlerHeroUIInfo::Favours(StatType stat) const { return std::ranges::find(Stat, stat) != Stat.end(); }

BattlerHeroUIInfo BattlerHeroUIInfo::Copy() const {
  BattlerHeroUIInfo copy = *this;
  // The copy still points to the same talents, rune loot and card owner.
  copy.Data = Data.Copy();
  return copy;
}

}  // namespace orvik::model
