/*
 * Stateless helpers that turn deck parties into working copies, verdicts, power totals, turn
 * numbers, screen rows and save pairs. A slot's index is its identity throughout: empty or dropped
 * cards keep their place, so turns, rows and pairs can be matched by position. GetBasePartyDatas
 * builds its rows from GetPartiesOrders and CalculatePower, while PrepareParty sums the value and
 * numbers the turns of a single party itself. Two facing parties share one numbering, in which the
 * own party's slots start at partyHeroesCount.
 */
#include "features/battler/decks/battler_deck_helper.h"

#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "features/battler/parties/battler_party_selector.h"
#include "model/battler/battler_ui_former.h"

namespace orvik::features::battler {

namespace {

// An id the config does not know counts as not stacking, so CopyParties keeps such a card even
// when units are dropped.
bool Stacks(const config::IBattlerConfig& config, std::int32_t id) {
  std::shared_ptr<const config::BattlerHeroEntry> entry = config.TryHeroEntry(id);
  return entry && entry->Type == battle_engine::CardType::Unit;
}

using Orders = std::vector<std::pair<std::int32_t, std::int64_t>>;

// addIndex shifts the reported slots so that two parties can share one map; a missing party gives
// an empty list, which means no turns.
Orders PartyOrders(const model::IBattlerClickerUIFormer& former, const model::BattlerDeckParty* party,
                   std::int32_t addIndex) {
  if (!party) return {};
  return former.GetPartyOrders(party->Cards, addIndex);
}

}  // namespace

model::BattlerDeck BattlerDeckHelper::CopyDeck(const model::BattlerDeck& original,
                                               const config::IBattlerConfig& config, Units* units) {
  model::BattlerDeck copy;
  copy.DefenseParties = CopyParties(config, original.DefenseParties, true);
  copy.AttackParties = CopyParties(config, original.AttackParties, true);
  copy.HasRemoteDecks = original.HasRemoteDecks;
  copy.AttacksLeft = original.AttacksLeft;
  copy.RefillAt = original.RefillAt;
  copy.ShieldUntil = original.ShieldUntil;
  copy.NextShieldAt = original.NextShieldAt;
  if (units) {
    // Clearing first keeps an earlier deck out of the sums. Counts of one id add up over slots and
    // parties: 30 in one party and 20 in another give 50.
    units->clear();
    for (const model::BattlerDeckParty& party : copy.AttackParties)
      for (const std::optional<model::BattlerCardData>& card : party.Cards)
        if (card) (*units)[card->Id] += card->Count;
  }
  return copy;
}

model::BattlerDeckParties BattlerDeckHelper::CopyParties(const config::IBattlerConfig& config,
                                                         const model::BattlerDeckParties& parties,
                                                         bool copyUnits) {
  model::BattlerDeckParties copy;
  copy.reserve(parties.size());
  for (const model::BattlerDeckParty& party : parties) {
    model::BattlerDeckParty slots;
    slots.Cards.reserve(party.Cards.size());
    // A dropped unit leaves an empty slot instead of being skipped, so the cards after it keep
    // their slot index.
    for (const std::optional<model::BattlerCardData>& card : party.Cards)
      slots.Cards.push_back(card && !copyUnits && Stacks(config, card->Id) ? std::nullopt : card);
    copy.push_back(std::move(slots));
  }
  // Clamped before the cast, since a negative count would turn into a huge size.
  const auto wanted = static_cast<std::size_t>(std::max(0, config.PartiesCount()));
  // The list only grows: with 3 configured parties, 1 party is padded to 3, while 5 stay 5.
  if (copy.size() < wanted) copy.resize(wanted);
  return copy;
}

bool BattlerDeckHelper::ValidateParty(const model::IBattlerClickerUIFormer& former, std::int32_t partiesCount,
                                      std::int32_t partyHeroesCount, const model::BattlerDeckParties& parties,
                                      std::int64_t limits, bool allowInactive) {
  // Compared as signed values; against an unsigned size a negative required count would look huge
  // and fail the deck.
  if (static_cast<std::int64_t>(parties.size()) < partiesCount) return false;
  // Parties and slots beyond the required counts are checked as well, so one empty slot in a
  // surplus party fails the whole side.
  for (const model::BattlerDeckParty& party : parties) {
    if (static_cast<std::int64_t>(party.Cards.size()) < partyHeroesCount) return false;
    for (const std::optional<model::BattlerCardData>& card : party.Cards) {
      if (!card || card->Count > limits) return false;
      // The two modes ask different questions: allowInactive only rejects id 0 and does not
      // consult the former, otherwise IsCardEnabled alone decides.
      if (allowInactive ? card->Id == 0 : !former.IsCardEnabled(&*card)) return false;
    }
  }
  return true;
}

std::int64_t BattlerDeckHelper::CalculatePower(const model::IBattlerClickerUIFormer& former,
                                               const model::BattlerDeckParty* party, bool allowInactive) {
  if (!party) return 0;
  std::int64_t power = 0;
  for (const std::optional<model::BattlerCardData>& card : party->Cards) {
    if (!card || (!allowInactive && !former.IsCardEnabled(&*card))) continue;
    const std::int64_t one =
        former.GetPower(card->Id, card->Rarity, card->GuildRank, card->Stars, card->Valor, 1);
    std::int64_t add = 0;
    // A stack below 1 counts as one card: at a single power of 120, a count of 5 adds 600 and a
    // count of 0 adds 120. A product or sum outside the 64-bit range ends the loop with INT64_MAX
    // instead of wrapping.
    if (__builtin_mul_overflow(one, std::max<std::int64_t>(1, card->Count), &add) ||
        __builtin_add_overflow(power, add, &power))
      return INT64_MAX;
  }
  return power;
}

// Example with partyHeroesCount 3: the first party is ordered (slot 1, speed 50), (0, 40) and the
// own one (4, 60), (3, 10), (5, 5). 60 beats 50, so the own side leads, and slots 4, 1, 3, 0, 5
// get turns 0 to 4.
std::map<std::int32_t, std::int32_t> BattlerDeckHelper::GetPartiesOrders(
    const model::IBattlerClickerUIFormer& former, std::int32_t partyHeroesCount,
    const model::BattlerDeckParty* party, const model::BattlerDeckParty* own) {
  const Orders first = PartyOrders(former, party, 0);
  const Orders second = PartyOrders(former, own, partyHeroesCount);
  // The first entry of each list alone decides who leads; an empty list stands at 0.
  const std::int64_t a = first.empty() ? 0 : first.front().second;
  const std::int64_t b = second.empty() ? 0 : second.front().second;
  const Orders& leading = b > a ? second : first;
  const Orders& other = b > a ? first : second;
  std::map<std::int32_t, std::int32_t> orders;
  std::int32_t turn = 0;
  // A party that did not come through the editor may hold more cards than a party's slots: they
  // move after the others, alternating as before.
  const std::size_t rounds =
      std::max({static_cast<std::size_t>(std::max(0, partyHeroesCount)), first.size(), second.size()});
  // The turn number advances only when a slot takes it, so once one side runs out the other goes
  // on without gaps.
  for (std::size_t i = 0; i < rounds; ++i) {
    if (i < leading.size()) orders[leading[i].first] = turn++;
    if (i < other.size()) orders[other[i].first] = turn++;
  }
  return orders;
}

EntityPartyData BattlerDeckHelper::PrepareParty(const model::RealmPartyData& party,
                                                const BattlerPartySelector& selector,
                                                const model::IBattlerClickerUIFormer& former,
                                                bool withOrders) {
  EntityPartyData result;
  result.Data = party;
  auto row = std::make_shared<BattlerPartyUIItemData>();
  row->Cards = selector.SelectCards(party.Party.Cards, false, BattlerPartySelector::Mode::Default, true);
  std::vector<std::int32_t> turns;
  if (withOrders)
    for (const auto& [slot, speed] : former.GetPartyOrders(party.Party.Cards, 0)) turns.push_back(slot);
  for (std::size_t s = 0; s < row->Cards.size(); ++s) {
    auto& card = row->Cards[s];
    if (!card) continue;
    // Added whatever the count is, so a card without units still contributes its Power to the
    // row's value.
    row->Value += card->Power;
    card->Enabled = card->Count > 0;
    if (withOrders) {
      auto turn = std::find(turns.begin(), turns.end(), static_cast<std::int32_t>(s));
      // Turns on a card start at 1 and 0 means none: with the list 2, 0, 1 the card in slot 0 gets
      // 2.
      card->Order = turn == turns.end() ? 0 : static_cast<std::int32_t>(turn - turns.begin()) + 1;
    }
    // An empty CustomTitle doubles as the mark for not found yet, so the first title that is not
    // empty stays.
    if (result.CustomTitle.empty() && model::IsTowerOrTree(card) && card->Info) {
      // Relies on SelectCards keeping slot positions, because s indexes both lists.
      const auto& data = party.Party.Cards[s];
      result.CustomTitle = former.GetCardTitle(card->Info->Id, data ? data->Valor : 0);
    }
  }
  // A party that stands at an entity was whole when it was sent: its bar is never the invalid one.
  row->IsValid = true;
  result.Info = std::move(row);
  return result;
}

std::vector<BattlerPartyUIItemData> BattlerDeckHelper::GetBasePartyDatas(
    const model::IBattlerClickerUIFormer& former, const BattlerPartySelector& selector,
    std::int32_t partiesCount, std::int32_t partyHeroesCount, const model::BattlerDeckParties& t,
    const model::BattlerDeckParties* own) {
  std::vector<BattlerPartyUIItemData> rows;
  for (std::int32_t i = 0; i < partiesCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // A side with fewer parties than partiesCount gives null, and its half of the row keeps the
    // defaults.
    const model::BattlerDeckParty* first = index < t.size() ? &t[index] : nullptr;
    const model::BattlerDeckParty* second = own && index < own->size() ? &(*own)[index] : nullptr;
    const std::map<std::int32_t, std::int32_t> orders =
        GetPartiesOrders(former, partyHeroesCount, first, second);
    const auto turnOf = [&orders](std::int32_t slot) {
      auto found = orders.find(slot);
      return found == orders.end() ? 0 : found->second + 1;
    };
    BattlerPartyUIItemData row;
    if (first) {
      row.Cards = selector.SelectCards(first->Cards, false, BattlerPartySelector::Mode::Default, false);
      for (std::size_t s = 0; s < row.Cards.size(); ++s) {
        if (!row.Cards[s]) continue;
        // When an own side is given, the first side's cards all show as enabled, and IsCardEnabled
        // is asked only about the own cards below.
        row.Cards[s]->Enabled =
            own ? true : former.IsCardEnabled(first->Cards[s] ? &*first->Cards[s] : nullptr);
        row.Cards[s]->Order = turnOf(static_cast<std::int32_t>(s));
      }
      row.Value = CalculatePower(former, first, true);
    }
    if (second) {
      row.OwnCards = selector.SelectCards(second->Cards, false, BattlerPartySelector::Mode::Default, false);
      for (std::size_t s = 0; s < row.OwnCards.size(); ++s) {
        if (!row.OwnCards[s]) continue;
        row.OwnCards[s]->Enabled = former.IsCardEnabled(second->Cards[s] ? &*second->Cards[s] : nullptr);
        // The same offset that GetPartiesOrders gave the own party: with 3 slots per party, own
        // slot 1 is looked up as 4.
        row.OwnCards[s]->Order = turnOf(partyHeroesCount + static_cast<std::int32_t>(s));
      }
      row.OwnValue = CalculatePower(former, second, true);
    }
    // Judges the first side alone. The size test is needed because all_of also holds for an empty
    // list.
    row.IsValid = static_cast<std::int64_t>(row.Cards.size()) >= partyHeroesCount &&
                  std::ranges::all_of(row.Cards, [](const auto& card) { return card.has_value(); });
    // The last row has none beneath it and the first none above, so a single row gets both flags
    // off.
    row.ShuffleBottomEnabled = i < partiesCount - 1;
    row.ShuffleTopEnabled = i > 0;
    rows.push_back(std::move(row));
  }
  return rows;
}

DeckPairs BattlerDeckHelper::SerializePartyToSave(const model::BattlerDeckParties& parties,
                                                  const config::IBattlerConfig& config) {
  DeckPairs pairs;
  pairs.reserve(parties.size());
  for (const model::BattlerDeckParty& party : parties) {
    auto& slots = pairs.emplace_back();
    for (const std::optional<model::BattlerCardData>& card : party.Cards) {
      std::shared_ptr<const config::BattlerHeroEntry> entry = card ? config.TryHeroEntry(card->Id) : nullptr;
      if (!entry) {
        // Written for empty slots and unknown cards alike, so that later pairs keep their slot
        // index.
        slots.emplace_back();
        continue;
      }
      const bool stacks = entry->Type == battle_engine::CardType::Unit;
      slots.emplace_back(std::pair<std::int64_t, std::int64_t>(entry->LootID, stacks ? card->Count : 1));
    }
  }
  return pairs;
}

}  // namespace orvik::features::battler
