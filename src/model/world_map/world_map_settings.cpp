/*
 * Turns the map's settings text into event records. Load parses the text, checks that the root is
 * an object and hands each object in "Entries" to ReadEntry, which starts from default fields and
 * overwrites them with what the object gives. Below the root, reading is lenient: list items that
 * are no objects are skipped, so there can be fewer records than list items.
 */
#include "model/world_map/world_map_settings.h"

#include <string>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

namespace {

// Without a list under the key, `into` keeps what it had. An item that ToInt gives no value for
// becomes 0 instead of being dropped, so the result has the list's length and the other items keep
// their positions.
void ReadInts(const Json& object, std::string_view key, std::vector<std::int32_t>& into) {
  const Json* list = dict::GetList(object, key);
  if (list == nullptr) return;
  into.clear();
  for (const Json& item : list->AsArray()) into.push_back(dict::ToInt(item).value_or(0));
}

// Unlike ReadInts, this drops items it can't use, so the result can be shorter than the list. An
// object without "ConditionType" still counts as a condition, of type Unknown.
void ReadConditions(const Json& object, std::string_view key, std::vector<WorldMapCondition>& into) {
  const Json* list = dict::GetList(object, key);
  if (list == nullptr) return;
  into.clear();
  for (const Json& item : list->AsArray()) {
    if (!item.IsObject()) continue;
    WorldMapCondition condition;
    condition.ConditionType = dict::GetEnum(item, "ConditionType", WorldMapConditionType::Unknown);
    condition.Value = dict::GetDouble(item, "Value");
    into.push_back(condition);
  }
}

WorldMapEventEntry ReadEntry(const Json& object) {
  // Each scalar read passes the field's present value as its fallback, so the defaults are kept in
  // WorldMapEventFields alone: an object with just "ID" still gets MobsForNextLevel 10 and
  // LevelsPerBoss 5.
  WorldMapEventFields f;
  f.ID = dict::GetInt(object, "ID", f.ID);
  f.Name = dict::GetText(object, "Name", f.Name).value_or(f.Name);
  f.Type = dict::GetEnum(object, "Type", f.Type);
  f.Timer = static_cast<float>(dict::GetDouble(object, "Timer", f.Timer));
  f.GoldTimer = dict::GetDouble(object, "GoldTimer", f.GoldTimer);
  f.Level = dict::GetInt(object, "Level", f.Level);
  f.PredefinedPoint = dict::GetInt(object, "PredefinedPoint", f.PredefinedPoint);
  f.LevelPack = dict::GetInt(object, "LevelPack", f.LevelPack);
  f.Setting = dict::GetInt(object, "Setting", f.Setting);
  // Left unset unless the value is a string; an empty string counts as set, which the optional
  // keeps apart from no marker.
  if (const Json* marker = object.Find("MarkerName"); marker != nullptr && marker->IsString())
    f.MarkerName = *marker->IfString();
  f.LevelOffset = dict::GetInt(object, "LevelOffset", f.LevelOffset);
  f.MobsHPModAdditive = dict::GetDouble(object, "MobsHPModAdditive", f.MobsHPModAdditive);
  f.MobsHPModMultiplicative = dict::GetDouble(object, "MobsHPModMultiplicative", f.MobsHPModMultiplicative);
  f.MobsGoldRewardAdditive = dict::GetDouble(object, "MobsGoldRewardAdditive", f.MobsGoldRewardAdditive);
  f.MobsGoldRewardMultiplicative =
      dict::GetDouble(object, "MobsGoldRewardMultiplicative", f.MobsGoldRewardMultiplicative);
  f.BossHPMultiplier = dict::GetDouble(object, "BossHPMultiplier", f.BossHPMultiplier);
  f.MaxLevels = dict::GetInt(object, "MaxLevels", f.MaxLevels);
  f.MobsForNextLevel = dict::GetInt(object, "MobsForNextLevel", f.MobsForNextLevel);
  f.LevelsPerBoss = dict::GetInt(object, "LevelsPerBoss", f.LevelsPerBoss);
  f.InfiniteFarm = dict::GetBool(object, "InfiniteFarm", f.InfiniteFarm);
  f.ShowNextLevelButton = dict::GetBool(object, "ShowNextLevelButton", f.ShowNextLevelButton);
  f.NextEventID = dict::GetInt(object, "NextEventID", f.NextEventID);
  ReadInts(object, "NormalMobs", f.NormalMobs);
  ReadInts(object, "Bosses", f.Bosses);
  f.PrimalMobsEnabled = dict::GetBool(object, "PrimalMobsEnabled", f.PrimalMobsEnabled);
  ReadInts(object, "PrimalMobs", f.PrimalMobs);
  f.ChestsEnabled = dict::GetBool(object, "ChestsEnabled", f.ChestsEnabled);
  ReadInts(object, "Chests", f.Chests);
  f.ConfigID = dict::GetInt(object, "ConfigID", f.ConfigID);
  f.ConnectedEntry = dict::GetBool(object, "ConnectedEntry", f.ConnectedEntry);
  ReadConditions(object, "ShowConditions", f.ShowConditions);
  ReadConditions(object, "UnlockConditions", f.UnlockConditions);
  return WorldMapEventEntry(std::move(f));
}

}  // namespace

std::optional<WorldMapSettings> WorldMapSettings::Load(std::string_view text) {
  Json root;
  try {
    root = generic::ParseJson(text);
  } catch (const generic::JsonError&) {
    return std::nullopt;
  }
  if (!root.IsObject()) return std::nullopt;
  WorldMapSettings settings;
  // Records keep the list's order, and entries with the same ID are not merged. An object without
  // this list gives settings with no entries, not a failed load.
  if (const Json* entries = dict::GetList(root, "Entries"))
    for (const Json& item : entries->AsArray())
      if (item.IsObject()) settings.Entries.push_back(ReadEntry(item));
  return settings;
}

}  // namespace orvik::model
