/*
 * Reads the server's state object into a GameSave, checking the keys in turn and giving up at the
 * first required one that fails. The record is local until the final return, so a caller gets
 * either a complete state or none, not a half-read one. Levels, totems, clan and the pending-loot
 * flag are optional and take defaults.
 */
#include "model/save/game_save.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

std::optional<GameSave> GameSave::Parse(const Json& state) {
  if (!state.IsObject()) return std::nullopt;
  GameSave save;
  const Json* data = state.Find("data");
  // The key has to be found, but a value that is not an object is accepted and leaves Data empty.
  if (data == nullptr) return std::nullopt;
  if (data->IsObject()) save.Data = *data;
  const Json* created = state.Find("created_at");
  if (created == nullptr || !created->IsString()) return std::nullopt;
  std::optional<generic::DateTime> timestamp = generic::DateTime::TryParse(*created->IfString());
  if (!timestamp) return std::nullopt;
  save.Timestamp = *timestamp;
  const Json* heroes = state.Find("heroes");
  save.Heroes = std::make_shared<HeroesProfile>();
  if (heroes == nullptr || !save.Heroes->Restore(*heroes)) return std::nullopt;
  const Json* baseHeroes = dict::GetList(state, "base_heroes");
  if (baseHeroes == nullptr) return std::nullopt;
  for (const Json& id : baseHeroes->AsArray()) {
    std::optional<std::int32_t> converted = dict::ToInt(id);
    // A base hero that is not a number spoils the state rather than reading as hero 0.
    if (!converted) return std::nullopt;
    save.PossibleBaseHeroes.push_back(*converted);
  }
  const Json* items = state.Find("items");
  save.Loot = std::make_shared<LootProfileData>();
  if (items == nullptr || !save.Loot->Parse(*items)) return std::nullopt;
  save.MaxReachedLevel = dict::GetInt(state, "max_reached_level", 1);
  save.CurrentMaxLevel = dict::GetInt(state, "current_max_level", 1);
  save.CurrentLevelProgress = dict::GetInt(state, "current_progress", -1);
  save.CurrentLevel = dict::GetInt(state, "current_level", 1);
  // No list leaves the totems unset, while an empty list sets an empty vector. An entry that is
  // not an object keeps its place as a default Json, so positions still match the server's.
  if (const Json* totems = dict::GetList(state, "infinity_totems")) {
    save.InfinityTotems.emplace();
    for (const Json& totem : totems->AsArray())
      save.InfinityTotems->push_back(totem.IsObject() ? totem : Json());
  }
  if (const Json* clan = dict::GetObject(state, "clan_info")) save.Clan = ClanBaseData::Parse(*clan);
  // The flag counts from either place, the state itself or the stored data.
  save.HasPendingLoot = dict::GetBool(state, "has_pending_loot") ||
                        (save.Data && dict::GetBool(*save.Data, "has_pending_loot"));
  return save;
}

// Timestamp, levels, base hero ids and HasPendingLoot keep their values.
void GameSave::Clear() {
  Clan.reset();
  InfinityTotems.reset();
  Loot.reset();
  Heroes.reset();
  Data.reset();
}

}  // namespace orvik::model
