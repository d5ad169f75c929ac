/*
 * Reads heroes from JSON, handing the caller's one time down so that all gem holders of a list
 * share the same InfinityGemSince.
 */
#include "model/players/player_hero.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;
using generic::Quad;

PlayerHero PlayerHero::Parse(const Json& dict, const generic::DateTime& now) {
  PlayerHero hero;
  hero.ID = dict::GetLong(dict, "id");
  // Finding the key decides, not its type: a "dps_value" that is not an object gives zero, and
  // "dps" is then not consulted.
  if (const Json* value = dict.Find("dps_value")) {
    hero.DPS = value->IsObject() ? dict::GetQuad(dict, "dps_value") : Quad::Zero;
  } else {
    hero.DPS = Quad(dict::GetDouble(dict, "dps"));
  }
  hero.Level = dict::GetInt(dict, "level");
  hero.Rarity = dict::GetInt(dict, "rarity");
  hero.Stars = dict::GetInt(dict, "stars");
  hero.GildRank = dict::GetInt(dict, "gild_rank");
  hero.Valor = dict::GetInt(dict, "valor_rank");
  if (dict::GetBool(dict, InfGemKey)) hero.InfinityGemSince = now;
  return hero;
}

std::vector<PlayerHero> PlayerHero::ParseList(const Json& list, const generic::DateTime& now) {
  std::vector<PlayerHero> heroes;
  // A value that is not an array counts as no heroes, while a bad element inside an array throws
  // and loses the whole list.
  if (!list.IsArray()) return heroes;
  for (const Json& element : list.AsArray()) {
    if (element.IsNull()) continue;
    if (!element.IsObject()) throw generic::JsonError("a player hero is not an object");
    heroes.push_back(Parse(element, now));
  }
  return heroes;
}

}  // namespace orvik::model
