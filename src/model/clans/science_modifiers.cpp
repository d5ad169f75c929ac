/*
 * Reads a clan's science effects from JSON into an object that is shared and no longer changed
 * once returned. With nothing to read, callers get one common default object, so the result is
 * never null.
 */
#include "model/clans/science_modifiers.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

// Built on the first call and kept until the program ends, so the returned reference stays valid;
// the language makes this first construction thread-safe.
const std::shared_ptr<const ScienceModifiers>& ScienceModifiers::Default() {
  static const std::shared_ptr<const ScienceModifiers> fallback = std::make_shared<const ScienceModifiers>();
  return fallback;
}

std::shared_ptr<const ScienceModifiers> ScienceModifiers::Parse(const Json* dict) {
  // An empty object counts as no data. A single key of any name is enough to get a new object
  // instead.
  if (dict == nullptr || !dict->IsObject() || dict->Size() == 0) return Default();
  const Json& d = *dict;
  auto modifiers = std::make_shared<ScienceModifiers>();
  // The boss health, gold and two PvP modifiers pass 1 as their default; the other fields rely on
  // the reader's own.
  modifiers->BossHpModifier = dict::GetDouble(d, "mod_bosshp", 1);
  modifiers->BossTimeModifier = dict::GetDouble(d, "mod_bosstime");
  modifiers->CritDamageModifier = dict::GetLong(d, "mod_crit_damage");
  modifiers->CritDamageChanceModifier = dict::GetLong(d, "mod_crit_chance");
  modifiers->SciencePointsModifier = dict::GetLong(d, "mod_science_points");
  modifiers->UnitsModifier = dict::GetLong(d, "mod_units");
  modifiers->SoulsModifier = dict::GetDouble(d, "mod_souls");
  modifiers->SoulsChanceModifier = dict::GetDouble(d, "mod_sboss_chance");
  modifiers->DpsModifier = dict::GetDouble(d, "mod_dps");
  modifiers->GoldModifier = dict::GetDouble(d, "mod_gold", 1);
  modifiers->HeroReviveTimeModifier = dict::GetDouble(d, "mod_hero_rev");
  // Only the value 1 unlocks a mode; 2 does not.
  modifiers->ArenaUnlocked = dict::GetInt(d, "unlock_arena") == 1;
  modifiers->RoyalHuntUnlocked = dict::GetInt(d, "unlock_royal_hunt") == 1;
  modifiers->PvpHealthModifier = dict::GetDouble(d, "mod_pvph", 1);
  modifiers->PvpDamageModifier = dict::GetDouble(d, "mod_pvpd", 1);
  modifiers->PvpHeroSurviveChance = dict::GetDouble(d, "mod_pvp_surv");
  modifiers->MaxTreeId = dict::GetInt(d, "max_tree_id");
  return modifiers;
}

}  // namespace orvik::model
