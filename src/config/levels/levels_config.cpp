/*
 * Loads the level map, keeps the obstacle table in step with it, and works out the effective entry
 * of levels beyond the first hundred. Configure fills only the copy being built; Commit and Revert
 * first switch the live data and then refill the obstacle table from it. Setting, chest and range
 * queries all go through GetLevelEntry, so they see later levels already completed from their base
 * level.
 */
#include "config/levels/levels_config.h"

#include <stdexcept>

#include "config/abilities/ability_configs.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/unique_keys.h"
#include "generic/routines/instructions.h"

namespace orvik::config {
namespace {

template <class Entry>
void ReadEnabled(const ConfigTable& table, generic::OrderedMap<int32_t, std::shared_ptr<const Entry>>& map) {
  for (const CsvRow& row : table.Rows()) {
    auto entry = std::make_shared<Entry>(Entry::ParseFromTable(row, table.Header(), table.ValidHeader()));
    if (!entry->IsEnabled) continue;
    // Taken before the insertion, so the first enabled altar gets 0 and the next 1; disabled rows
    // do not use up a position.
    if constexpr (std::is_same_v<Entry, LevelAltarEntry>) entry->Index = static_cast<int32_t>(map.size());
    AddUnique(map, entry->ID, std::shared_ptr<const Entry>(std::move(entry)));
  }
}

// Null for an id that is not in the map, which includes rows that were disabled in the table.
template <class Entry>
std::shared_ptr<const Entry> FindIn(const generic::OrderedMap<int32_t, std::shared_ptr<const Entry>>& map,
                                    int32_t id) {
  const auto* found = map.Find(id);
  return found == nullptr ? nullptr : *found;
}

}  // namespace

generic::Steps LevelsConfig::Configure(bool wait, ConfigTables tables) {
  levels_detail::Map& data = Building();
  data = levels_detail::Map();
  const ConfigTable& levels = GetTableOrThrowEx(tables, tables::LevelsConfigTable);
  int count = 0;
  for (const CsvRow& row : levels.Rows()) {
    auto entry = std::make_shared<const LevelEntry>(
        LevelEntry::ParseFromTable(row, levels.Header(), levels.ValidHeader()));
    if (entry->IsEnabled) AddUnique(data.levels, entry->LevelNumber, std::move(entry));
    // With wait set, the load pauses after every 300 rows, disabled ones included, to spread the
    // work over frames. Readers do not see the half-filled map meanwhile, since Live() still gives
    // the earlier data.
    if (wait && ++count % RowsPerFrame == 0) co_yield generic::NextFrame();
  }
  ReadEnabled(GetTableOrThrowEx(tables, tables::LevelPacksConfigTable), data.packs);
  ReadEnabled(GetTableOrThrowEx(tables, tables::LevelsFortsConfigTable), data.forts);
  ReadEnabled(GetTableOrThrowEx(tables, tables::LevelsInfoConfigTable), data.infos);
  ReadEnabled(GetTableOrThrowEx(tables, tables::LevelsAltarConfigTable), data.altars);
}

// The base call must come first, because FillObstacles reads Live(). Mobs are left to
// ResolveCrossDependencies here, whereas Revert registers them in the same call.
void LevelsConfig::Commit() {
  StagedConfigurable::Commit();
  FillObstacles(false);
}

void LevelsConfig::Revert() {
  StagedConfigurable::Revert();
  FillObstacles(true);
}

void LevelsConfig::FillObstacles(bool withMobs) {
  if (ObstacleTable == nullptr) return;
  ObstacleTable->Clear();
  // Rows go in as parsed, without the completion from a base level that GetLevelEntry does. A
  // missing list is passed as null, and the primal mob and chest as lists of one, even when the
  // value is -1.
  for (const auto& [number, level] : Live().levels) {
    ObstacleTable->AddLevel(number, level->MobsIndices ? &*level->MobsIndices : nullptr,
                            level->BossesIndices ? &*level->BossesIndices : nullptr, {level->PrimalMobIndex},
                            {level->ChestIndex});
  }
  if (withMobs) ResolveCrossDependencies();
}

void LevelsConfig::ResolveCrossDependencies() {
  if (ObstacleTable == nullptr || MobsConfig == nullptr) return;
  for (const auto& mob : MobsConfig->GetAllEntries())
    ObstacleTable->AddMob(mob->ID, mob->Armor, mob->WeakElement);
}

// 250 gives 50, while 200 leaves a remainder of 0 and gives 100, so the last level of each cycle
// maps to level 100.
int32_t LevelsConfig::GetModLevel(int32_t levelNumber) {
  const int32_t mod = levelNumber % DefinedLevels;
  return mod == 0 ? DefinedLevels : mod;
}

std::shared_ptr<const LevelEntry> LevelsConfig::GetLevelEntry(int32_t levelNumber) const {
  const auto& levels = Live().levels;
  auto own = levels.find(levelNumber);
  // Within the first hundred the table's own entry is shared as it is; past that, each call builds
  // a new one.
  if (own != levels.end() && levelNumber <= DefinedLevels) return own->second;
  const int32_t baseNumber = GetModLevel(levelNumber);
  auto base = levels.find(baseNumber);
  if (base == levels.end()) {
    throw std::out_of_range("Couldn't find level entry for level '" + std::to_string(baseNumber) + "'");
  }
  const LevelEntry& from = *base->second;
  auto made = std::make_shared<LevelEntry>();
  made->LevelNumber = levelNumber;
  made->IsHidden = from.IsHidden;
  if (own == levels.end()) {
    made->Name = from.Name;
    made->SettingIndex = from.SettingIndex;
    made->MobsIndices = from.MobsIndices;
    made->BossesIndices = from.BossesIndices;
    made->PrimalMobIndex = from.PrimalMobIndex;
    made->ChestIndex = from.ChestIndex;
    return made;
  }
  // A later level's own row, completed from its base level.
  const LevelEntry& row = *own->second;
  // A setting of 0 counts as not given, but a primal mob or chest of 0 does not. If level 50 has
  // chest 3, a 0 in level 150's row means no chest, while an empty cell, read as -1, takes over
  // the 3. A name of "-" also counts as given and so hides the base level's name.
  made->SettingIndex = row.SettingIndex > 0 ? row.SettingIndex : from.SettingIndex;
  made->Name = row.Name && !row.Name->empty() ? row.Name : from.Name;
  made->MobsIndices = row.MobsIndices ? row.MobsIndices : from.MobsIndices;
  made->BossesIndices = row.BossesIndices ? row.BossesIndices : from.BossesIndices;
  made->PrimalMobIndex = row.PrimalMobIndex >= 0 ? row.PrimalMobIndex : from.PrimalMobIndex;
  made->ChestIndex = row.ChestIndex >= 0 ? row.ChestIndex : from.ChestIndex;
  return made;
}

std::pair<int32_t, int32_t> LevelsConfig::GetSettingRange(int32_t level, int32_t limit) const {
  // Also keeps the division below from dividing by zero.
  if (limit < 1) return {level, 0};
  const int32_t setting = GetSetting(level);
  int32_t runStart = level;
  while (runStart > 1 && GetSetting(runStart - 1) == setting) --runStart;
  // Chunks are counted from the start of the run, so every level of a chunk gets the same answer.
  // For a run of levels 11 to 30, level 29 and limit 8: 18 / 8 * 8 = 16, so the start is 27 and
  // the count stops at 4, where the setting changes.
  const int32_t start = runStart + (level - runStart) / limit * limit;
  int32_t count = 0;
  while (count < limit && GetSetting(start + count) == setting) ++count;
  return {start, count};
}

std::shared_ptr<const LevelPackEntry> LevelsConfig::GetLevelPackEntry(int32_t id) const {
  return FindIn(Live().packs, id);
}

// Copies the pointers, so the listed packs stay alive even if the live data is replaced later.
std::vector<std::shared_ptr<const LevelPackEntry>> LevelsConfig::GetAllLevelPacks() const {
  std::vector<std::shared_ptr<const LevelPackEntry>> packs;
  for (const auto& [id, pack] : Live().packs) packs.push_back(pack);
  return packs;
}

std::shared_ptr<const LevelFortEntry> LevelsConfig::GetFortEntry(int32_t id) const {
  return FindIn(Live().forts, id);
}
std::shared_ptr<const LevelInfoEntry> LevelsConfig::GetInfoEntry(int32_t id) const {
  return FindIn(Live().infos, id);
}
std::shared_ptr<const LevelAltarEntry> LevelsConfig::GetAltarEntry(int32_t id) const {
  return FindIn(Live().altars, id);
}

}  // namespace orvik::config
