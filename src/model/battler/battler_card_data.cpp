/*
 * Turns server JSON for deck, party and lent cards into plain records. SharedCard::Parse sits at
 * the top: it reads the card and its party, and both of those read their "user" object through
 * BattlerCardOwner::Parse. A nested part that is not an object leaves its own field empty, and the
 * record around it still stands.
 */
#include "model/battler/battler_card_data.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

namespace {

// Each element as a 32-bit integer; null and anything that does not convert read 0.
std::vector<std::int32_t> IntList(const Json* list) {
  std::vector<std::int32_t> result;
  if (list == nullptr || !list->IsArray()) return result;
  // Bad elements keep their place, so [5, null, 7] gives 5, 0, 7 and later entries do not shift.
  for (const Json& item : list->AsArray()) result.push_back(dict::ToInt(item).value_or(0));
  return result;
}

}  // namespace

std::shared_ptr<const BattlerCardOwner> BattlerCardOwner::Parse(const Json& dict) {
  if (!dict.IsObject()) return nullptr;
  auto owner = std::make_shared<BattlerCardOwner>();
  owner->Id = dict::GetText(dict, "id");
  owner->Name = dict::GetText(dict, "name");
  owner->Avatar = dict::GetText(dict, "avatar_url");
  return owner;
}

std::optional<BattlerCardData> BattlerCardData::Parse(const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  BattlerCardData card;
  // The presence of "battler_id" decides, not its value; "config_id" is read only when that key is
  // missing.
  card.Id = dict::GetInt(dict, dict.Contains("battler_id") ? "battler_id" : "config_id");
  card.GuildRank = dict::GetInt(dict, "guild_rank");
  card.Rarity = dict::GetInt(dict, "rarity");
  card.Stars = dict::GetInt(dict, "stars");
  card.Count = dict::GetInt(dict, "count");
  card.Valor = dict::GetInt(dict, "valor_rank");
  // A record with only "us_cap" 3 gets Cap 3 and the flag set; when "cap" is there too, the value
  // comes from "cap".
  card.UnsecuredCap = dict.Contains("us_cap");
  card.UnsecuredTalents = dict.Contains("us_talents");
  card.Cap = dict::GetInt(dict, dict.Contains("cap") ? "cap" : "us_cap");
  card.Runes = IntList(dict.Find("runes"));
  card.Talents = IntList(dict.Find(dict.Contains("talents") ? "talents" : "us_talents"));
  card.Owner = BattlerCardOwner::Parse(dict["user"]);
  return card;
}

std::optional<SharedCardParty> SharedCardParty::Parse(const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  return SharedCardParty{dict::GetText(dict, "id"), dict::GetText(dict, "entity_id"),
                         BattlerCardOwner::Parse(dict["user"])};
}

std::optional<SharedCard> SharedCard::Parse(const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  return SharedCard{dict::GetText(dict, "id"), BattlerCardData::Parse(dict["hero"]),
                    SharedCardParty::Parse(dict["party"])};
}

std::optional<std::vector<SharedCard>> SharedCard::ParseList(const Json& list) {
  if (!list.IsArray()) return std::nullopt;
  std::vector<SharedCard> cards;
  for (const Json& item : list.AsArray()) {
    // Elements that are not objects are skipped, so the result can be shorter than the list.
    if (auto card = Parse(item)) cards.push_back(std::move(*card));
  }
  return cards;
}

}  // namespace orvik::model
