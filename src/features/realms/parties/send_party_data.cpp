/*
 * Holds the party as two parallel slot lists and works out from them its costs, its right to leave
 * and the text for the server. Card rules come from ISendPartyFacts, passed into each call that
 * needs it, so nothing about the game is stored here. AddCard, RemoveCard and Set change only the
 * slots; the costs, CanSend and Text stay stale until Recompute runs.
 */
#include "features/realms/parties/send_party_data.h"

#include <algorithm>
#include <utility>

#include "generic/json/json.h"
#include "localization/tag_localization.h"

namespace orvik::features::realms {

using battle_engine::CardType;
namespace loot = model::client_consts::loot;

namespace {

bool StandsAlone(CardType type) { return type == CardType::Tower || type == CardType::Tree; }

}  // namespace

SendPartyData::SendPartyData(std::int32_t count)
    : Count(std::max(count, 0)),
      Cards(static_cast<std::size_t>(Count)),
      Datas(static_cast<std::size_t>(Count)) {}

// Datas is filled first because the card is moved from on the next line. A slot out of range
// throws before either list changes.
void SendPartyData::Set(std::size_t slot, std::optional<model::BattlerHeroUIInfo> card) {
  Datas.at(slot) = card ? std::optional(card->Data) : std::nullopt;
  Cards.at(slot) = std::move(card);
}

void SendPartyData::Recompute(const model::client_consts::LootConstant& mount, const ISendPartyFacts& facts) {
  Send.clear();
  Total.clear();
  Revive.clear();
  Send[mount.ID] += 1;
  Total[mount.ID] += 1;
  std::int64_t bottles = 0;
  std::int64_t deadCamp = 0;
  std::int32_t fighters = 0;
  std::int32_t alone = 0;
  for (std::size_t slot = 0; slot < Cards.size(); ++slot) {
    const auto& card = Cards[slot];
    if (!card) continue;
    bottles += facts.RevivePrice(*card);
    // A dead camp hero costs one DarkCastleItem on top of its bottles; the player's own dead hero
    // costs bottles only.
    if (IsCamp(slot) && facts.IsDead(*card)) ++deadCamp;
    if (StandsAlone(facts.TypeOf(card->Id)))
      ++alone;
    else
      ++fighters;
  }
  // Both entries are made even at zero, so that the revival request always carries them.
  Revive[loot::Bottles.ID] += bottles;
  Total[loot::Bottles.ID] += bottles;
  Revive[loot::DarkCastleItem.ID] += deadCamp;
  Total[loot::DarkCastleItem.ID] += deadCamp;

  const bool affordable = std::ranges::all_of(
      Total, [&facts](const auto& cost) { return facts.Enough(cost.first, cost.second); });
  // With a Count of 5, five fighters may go, or one tower or tree with the other slots empty; four
  // fighters may not. Total must be complete by now, since every entry in it has to be affordable.
  CanSend = affordable && (fighters == Count || (fighters == 0 && alone == 1));

  Text.clear();
  const std::pair<std::int32_t, const char*> shown[] = {{loot::ClanMineItem.ID, ClanMineToken},
                                                        {loot::DarkCastleItem.ID, DarkCastleToken},
                                                        {loot::Bottles.ID, BottleToken}};
  for (const auto& [id, token] : shown) {
    auto found = Total.find(id);
    // Zero entries stay in Total but are not shown, so a party with no dead heroes has no bottles
    // in its text.
    if (found == Total.end() || found->second < 1) continue;
    Text += std::to_string(found->second) + localization::TagLocalization::ReplaceTags(token);
  }
}

void SendPartyData::AddCard(const model::BattlerHeroUIInfo& card, std::int64_t count,
                            const ISendPartyFacts& facts) {
  std::optional<std::size_t> same, empty;
  bool aloneInParty = false;
  for (std::size_t slot = 0; slot < Cards.size(); ++slot) {
    const auto& held = Cards[slot];
    if (!held) {
      if (!empty) empty = slot;
      continue;
    }
    if (!same && held->Id == card.Id) same = slot;
    aloneInParty = aloneInParty || StandsAlone(facts.TypeOf(held->Id));
  }
  if (same) {
    if (count == 0) {
      Set(*same, std::nullopt);
    } else {
      // This changes the count without going through Set, so both lists have to be written.
      Cards[*same]->Data.Count = count;
      Datas[*same]->Count = count;
    }
    return;
  }
  std::size_t target = 0;
  // Tested before the full-party case, so a tower can replace a party that has no empty slot.
  if (StandsAlone(facts.TypeOf(card.Id)) || aloneInParty) {
    for (std::size_t slot = 0; slot < Cards.size(); ++slot) Set(slot, std::nullopt);
  } else if (!empty) {
    return;
  } else {
    target = *empty;
  }
  // A tower or tree gets here even when the party has no slots at all, and Set would throw on slot
  // 0.
  if (Cards.empty()) return;
  model::BattlerHeroUIInfo copy = card.Copy();
  copy.Data.Count = count;
  Set(target, std::move(copy));
}

void SendPartyData::RemoveCard(std::int32_t slot) {
  if (slot >= 0 && static_cast<std::size_t>(slot) < Cards.size())
    Set(static_cast<std::size_t>(slot), std::nullopt);
}

std::int64_t SendPartyData::SentCount(std::size_t slot, const ISendPartyFacts& facts) const {
  const auto& data = Datas.at(slot);
  if (!data) return 0;
  return facts.TypeOf(data->Id) == CardType::Unit ? data->Count : 1;
}

// Twelve of a unit with loot id 40 and a hero with loot id 7 lent by "abc" give
// [[40,12],[7,1,"abc"]]. Empty slots are left out, so a row's place does not tell its slot.
std::string SendPartyData::PartyText(const ISendPartyFacts& facts) const {
  generic::Json list = generic::Json::MakeArray();
  for (std::size_t slot = 0; slot < Datas.size(); ++slot) {
    const auto& data = Datas[slot];
    if (!data) continue;
    generic::Json row = generic::Json::MakeArray();
    row.Push(generic::Json(static_cast<std::int64_t>(facts.LootOf(data->Id))));
    row.Push(generic::Json(SentCount(slot, facts)));
    if (data->Owner && data->Owner->Id) row.Push(generic::Json(*data->Owner->Id));
    list.Push(std::move(row));
  }
  return generic::WriteJson(list);
}

}  // namespace orvik::features::realms
