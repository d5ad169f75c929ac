/*
 * Turns the rating-boss tables into tiers keyed by level and answers which tier a player may
 * fight. Configure fills the data under construction, ResolveCrossDependencies then links monsters
 * into the same entries, and the lookups read what Live() returns. The level lists, the tiers and
 * the id map share their entry objects, so a monster linked through the id map also shows in the
 * tiers.
 */
#include "config/ratings/rating_boss_config.h"

#include <algorithm>
#include <stdexcept>

#include "config/abilities/ability_configs.h"
#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "generic/text/parsing.h"

namespace orvik::config {

generic::Steps RatingBossConfig::Configure(bool, ConfigTables tables) {
  rating_boss_detail::Data& data = Building();
  const ConfigTable* bossTable = nullptr;
  for (const ConfigTable* table : tables) {
    if (table != nullptr && table->Definition().Is(tables::RatingBossConfigTable)) {
      bossTable = table;
      break;
    }
  }
  if (bossTable == nullptr) throw std::runtime_error("Could not find rating boss table!");
  for (const CsvRow& row : bossTable->Rows()) {
    std::optional<RatingBossEntry> parsed = RatingBossEntry::ParseRow(row);
    // A short row and a disabled one are dropped alike, so neither can open a tier of its own.
    if (!parsed || !parsed->IsEnabled) continue;
    auto entry = std::make_shared<RatingBossEntry>(std::move(*parsed));
    data.bossesById[entry->ID] = entry;
    data.bosses[entry->Level].push_back(std::move(entry));
  }
  for (auto& [level, bosses] : data.bosses) {
    // The stable sort keeps table order among equal multipliers; multipliers 2, 1 and 1.5 get
    // grades 2, 0 and 1.
    std::stable_sort(bosses.begin(), bosses.end(),
                     [](const auto& x, const auto& y) { return x->HealthMultiplier < y->HealthMultiplier; });
    RatingBossTier& tier = data.tiers[level];
    for (size_t i = 0; i < bosses.size(); ++i) {
      bosses[i]->DifficultyGrade = static_cast<int32_t>(i);
      tier.push_back(bosses[i]);
    }
  }
  const auto& constants = GetTableOrThrowEx(tables, tables::RatingBossConstantsConfigTable);
  data.maxDodge = generic::parse::ToDouble(constants["max_dodge"]);
  data.killAbilityPause = generic::parse::ToFloat(constants["kill_pause"]);
  data.killAbilityDuration = generic::parse::ToFloat(constants["kill_duration"]);
  data.abilityChance = generic::parse::ToFloat(constants["ability_chance"]);
  data.topHeroesToSkip = generic::parse::ToInt(constants["top_heroes_to_skip"]);
  co_return;
}

void RatingBossConfig::ResolveCrossDependencies() {
  for (auto& [id, boss] : Resolving().bossesById) {
    boss->MobEntry = MobsConfig != nullptr ? MobsConfig->GetEntry(boss->MobId) : nullptr;
  }
}

const RatingBossTier* RatingBossConfig::SearchBosses(int32_t killed, int32_t currentLevel,
                                                     int32_t minLevel) const {
  const auto& tiers = Live().tiers;
  // Keeps std::next below inside the map: with three tiers, killed 3 or more finds nothing.
  if (killed >= static_cast<int32_t>(tiers.size())) return nullptr;
  if (killed <= 0) {
    for (const auto& [level, tier] : tiers) {
      // Levels ascend, so once one is above the player's, all later ones are too.
      if (level > currentLevel) return nullptr;
      if (level >= minLevel) return &tier;
    }
    return nullptr;
  }
  // With tiers at levels 10, 20 and 30, killed 2 lands on 30, which a player at level 25 does not
  // get.
  const auto at = std::next(tiers.begin(), killed);
  return at->first <= currentLevel ? &at->second : nullptr;
}

std::shared_ptr<const RatingBossEntry> RatingBossConfig::GetBossById(int32_t id) const {
  const auto found = Live().bossesById.find(id);
  return found == Live().bossesById.end() ? nullptr : found->second;
}

}  // namespace orvik::config
