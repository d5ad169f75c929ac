/*
 * Turns a reply into a fresh hero profile with currencies and level figures, accepting two
 * layouts: the hero list and the levels may stand at the top or inside "state".
 */
#include "model/heroes/dark_ritual_data.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

std::optional<DarkRitualData> DarkRitualData::Parse(const Json& reply) {
  if (!reply.IsObject()) return std::nullopt;
  const Json* state = dict::GetObject(reply, "state");
  const Json* heroes = dict::GetList(reply, "heroes");
  // The top-level list wins; "state" is searched only when there is none.
  if (heroes == nullptr && state != nullptr) heroes = dict::GetList(*state, "heroes");
  if (heroes == nullptr) return std::nullopt;
  DarkRitualData data;
  data.Heroes = std::make_shared<HeroesProfile>();
  if (!data.Heroes->Restore(*heroes)) return std::nullopt;
  // Levels come from "state" whenever it exists, even if the heroes were found at the top, while
  // gold and souls are read from the top in both layouts.
  const Json& levels = state != nullptr ? *state : reply;
  data.Gold = dict::GetLong(reply, "gold");
  data.Souls = dict::GetLong(reply, "souls");
  data.MaxReachedLevel = dict::GetInt(levels, "max_reached_level");
  data.CurrentMaxLevel = dict::GetInt(levels, "current_max_level");
  data.CurrentLevelProgress = dict::GetInt(levels, "current_progress");
  data.CurrentLevel = dict::GetInt(levels, "current_level");
  return data;
}

}  // namespace orvik::model
