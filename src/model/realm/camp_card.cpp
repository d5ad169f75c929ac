/*
 * Turns a camp reply into cards: `ParseList` runs `Parse` on each item and drops those that give
 * none. The share id and the party come from the item itself, while the card, the state and the
 * death time come from its "hero" object.
 */
#include "model/realm/camp_card.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

std::optional<CampCard> CampCard::Parse(const generic::Json& data) {
  if (!data.IsObject()) return std::nullopt;
  const generic::Json* hero = dict::GetObject(data, "hero");
  if (!hero || !hero->IsObject()) return std::nullopt;
  std::optional<BattlerCardData> card = BattlerCardData::Parse(*hero);
  if (!card) return std::nullopt;
  CampCard result;
  result.Id = dict::GetText(data, "id", std::string()).value_or(std::string());
  result.Card = std::move(*card);
  result.State = hero_state::Parse(dict::GetText(*hero, "state", std::string()).value_or(std::string()));
  if (hero->Find("dead_till")) {
    // MaxValue is the fallback here, so a time that comes back as MaxValue leaves `DeadUntil`
    // empty and `IsDead` false, even in a dead state.
    generic::DateTime till = dict::GetUniversalTime(*hero, "dead_till", generic::DateTime::MaxValue());
    if (till != generic::DateTime::MaxValue()) result.DeadUntil = till;
  }
  const generic::Json* party = dict::GetObject(data, "party");
  const generic::Json* user = party && party->IsObject() ? dict::GetObject(*party, "user") : nullptr;
  result.Owner = user ? BattlerCardOwner::Parse(*user) : nullptr;
  // `Owner` is thus never null after a parse; a default owner without an id makes `InParty` false.
  if (!result.Owner) result.Owner = std::make_shared<const BattlerCardOwner>();
  return result;
}

std::vector<CampCard> CampCard::ParseList(const generic::Json* list) {
  std::vector<CampCard> cards;
  if (!list || !list->IsArray()) return cards;
  for (const generic::Json& item : *list->IfArray()) {
    if (std::optional<CampCard> card = Parse(item)) cards.push_back(std::move(*card));
  }
  return cards;
}

}  // namespace orvik::model
