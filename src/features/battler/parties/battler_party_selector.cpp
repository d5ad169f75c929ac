/*
 * Works out which cards a deck editor may offer, how far each card's slider may move, and what a
 * party holds after an edit. A caller takes a filter and a counter for its kind of battle and
 * hands both to SelectCards, which asks Take for the elite bonus of each card it keeps. The limit
 * methods judge the party under edit through HasCard and HasSpace, and cap units through
 * CalculateMaxLimit. Parties arrive as arguments: RemoveCardFromParty and AddCardToParty change
 * one in place, while FixDeck and FixParty work on a copy.
 */
#include "features/battler/parties/battler_party_selector.h"

#include <algorithm>

#include "battle_engine/card_config.h"
#include "config/battler/battler_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/battler/infos/battler_extensions.h"
#include "generic/numbers/quad_math.h"
#include "model/battler/battle_step.h"
#include "model/battler/battler_ui_former.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/realm/realms_controller.h"
#include "model/stats/clicker_stats.h"

namespace orvik::features::battler {

using battle_engine::CardType;
using generic::Quad;

namespace {

// A null map and an unknown id both count as 0, so callers can add and subtract the result without
// a check of their own.
std::int64_t CountOf(const BattlerPartySelector::Counts* counts, std::int32_t id) {
  if (!counts) return 0;
  auto found = counts->find(id);
  return found == counts->end() ? 0 : found->second;
}

// A value that ClampToLong refuses with a domain_error counts as 0, so one bad number does not
// stop the whole card list. Other exceptions still pass through.
std::int64_t ToLong(Quad value) {
  try {
    return generic::ClampToLong(value);
  } catch (const std::domain_error&) {
    return 0;
  }
}

}  // namespace

std::int32_t BattlerPartySelector::UnitsLimit() const {
  const Quad bonus =
      ClickerStats->Stats().GetStatValue(config::StatType::UnitsCountBonus, config::Element::Neutral);
  // Stays 0 when the bonus cannot be turned into an int, which leaves the config's limit alone in
  // force.
  std::int32_t extra = 0;
  try {
    extra = generic::ClampToInt(bonus);
  } catch (const std::domain_error&) {
  }
  // Added in 64 bits because the sum can leave the 32-bit range: 2147483647 + 10 would overflow an
  // int, but here it is clamped back to 2147483647. A negative bonus can make the result negative,
  // and CalculateMaxLimit raises that to 0.
  const std::int64_t limit = static_cast<std::int64_t>(BattlerConfig->UnitsLimit()) + extra;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(limit, INT32_MIN, INT32_MAX));
}

// The entry carries a battler id while the UI former wants the hero's own config id, so the hero
// is looked up first. An entry without a hero counts as not enabled.
bool BattlerPartySelector::ClickerHeroEnabled(const config::BattlerHeroEntry& entry) const {
  std::shared_ptr<const config::HeroConfigEntry> hero = BattlerConfig->FindByBattlerId(entry.ID);
  return hero && BattlerClickerUIFormer->IsClickerHeroEnabled(hero->ID);
}

// Loot is keyed by LootID, not by the battler ID that parties and Counts use. CalculateGunsCount
// reads its stock through here as well.
std::int64_t BattlerPartySelector::UnitsHeld(const config::BattlerHeroEntry& entry) const {
  return ToLong(LootHelper->Count(config::LootType::Unit, entry.LootID, model::LootStorageType::Default));
}

// The filter runs before the counter, so the counter sees only entries that may be offered. Both
// callbacks must be set, as an empty std::function throws when called.
std::vector<model::BattlerPartyCardData> BattlerPartySelector::SelectCards(const CardFilter& filter,
                                                                           const CardCounter& counter,
                                                                           bool useShared, Mode mode) const {
  std::vector<model::BattlerPartyCardData> cards;
  for (const std::shared_ptr<const config::BattlerHeroEntry>& entry : BattlerConfig->GetAllHeroes()) {
    if (!entry || entry->LootID <= 0 || !filter(*entry)) continue;
    if (entry->Type == CardType::Hero) {
      std::shared_ptr<const config::HeroConfigEntry> hero = BattlerConfig->FindByBattlerId(entry->ID);
      // A hero entry needs a matching hero config. A shared hero is offered only when the caller
      // asks for shared ones.
      if (!hero || (!useShared && HeroesProfile->IsHeroShared(hero->ID))) continue;
    }
    const std::int64_t available = ToLong(counter(*entry));
    // Other kinds drop out when none are left, but a hero stays in the list even with a count of 0
    // and then shows a power of 0.
    if (entry->Type != CardType::Hero && available <= 0) continue;
    const auto [bonus, elite] = Take(entry->ID, mode);
    model::BattlerPartyCardData card;
    card.Entry = entry;
    card.Frame = HeroFrameRegistry->GetFrameSpriteData(*entry, elite);
    card.Info = battler_extensions::GetInfo(*BattlerClickerUIFormer, *entry, *LootConfig, *HeroesConfig,
                                            *HeroesProfile, bonus);
    card.Count = available;
    card.Enabled = true;
    // Power is that of the whole stack: 20 units of power 15 give 300.
    card.Power = available * card.Info->Power;
    cards.push_back(std::move(card));
  }
  return cards;
}

// Gives exactly one entry for each entry it gets, so index i in the result still means slot i of
// the stored party.
std::vector<std::optional<model::BattlerPartyCardData>> BattlerPartySelector::SelectCards(
    const std::vector<std::optional<model::BattlerCardData>>& datas, bool isOwn, Mode mode,
    bool saveHeroCount) const {
  std::vector<std::optional<model::BattlerPartyCardData>> cards;
  cards.reserve(datas.size());
  for (const std::optional<model::BattlerCardData>& data : datas)
    cards.push_back(GetPartyCardData(data, isOwn, mode, saveHeroCount, true, true));
  return cards;
}

std::optional<model::BattlerPartyCardData> BattlerPartySelector::GetPartyCardData(
    const std::optional<model::BattlerCardData>& data, bool isOwn, Mode mode, bool saveHeroCount,
    bool parseAbilities, bool /*allowShared*/) const {
  // An id of 0 or below is treated like an empty slot.
  if (!data || data->Id <= 0) return std::nullopt;
  // A card borrowed from the clan's camp: the camp lends nothing yet, so such a card counts only
  // while the card itself is enabled.
  const bool borrowed = isOwn && data->Owner && data->Owner->Id;
  if (borrowed && !BattlerClickerUIFormer->IsCardEnabled(&*data)) return std::nullopt;
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(data->Id);
  if (!entry) return std::nullopt;
  model::BattlerPartyCardData card;
  model::EliteData elite = model::EliteData::Default();
  // Another player's card is described from the data stored with it and gets no elite marks. The
  // player's own card is worked out from the config and the current profile instead, so the stored
  // card does not enter its Info.
  if (!isOwn) {
    card.Info = BattlerClickerUIFormer->GetInfo(*entry, *data, 1, !parseAbilities, std::nullopt);
  } else {
    const auto [bonus, ownElite] = Take(entry->ID, mode);
    elite = ownElite;
    card.Info = battler_extensions::GetInfo(*BattlerClickerUIFormer, *entry, *LootConfig, *HeroesConfig,
                                            *HeroesProfile, bonus);
  }
  std::int64_t count = data->Count;
  // A hero or structure may be stored with a count of 0, which would also make its power 0. It is
  // shown as 1 unless the caller wants the stored count: with power 500 it shows 1 and 500, or 0
  // and 0 with saveHeroCount. Units keep their 0 in both cases.
  if (!saveHeroCount && count == 0 && entry->Type != CardType::Unit) count = 1;
  card.Entry = entry;
  card.Frame = HeroFrameRegistry->GetFrameSpriteData(*data, *entry, elite);
  card.Count = count;
  card.Enabled = true;
  card.Power = count * card.Info->Power;
  return card;
}

BattlerPartySelector::CardFilter BattlerPartySelector::LeagueCardFilter(const Counts* usedCards,
                                                                        bool isAttackParty,
                                                                        bool isOwnParty) const {
  // Copied because the returned filter may be called after the caller's map is gone. It also holds
  // `this`, so the selector must outlive the filter.
  const Counts used = usedCards ? *usedCards : Counts();
  return [this, used, isAttackParty, isOwnParty](const config::BattlerHeroEntry& entry) {
    switch (entry.Type) {
      case CardType::Hero:
        // Being a key in the map is enough to rule a hero out, whatever count stands beside it.
        return !used.contains(entry.ID) && ClickerHeroEnabled(entry);
      case CardType::Unit:
        // Units are refused in one case only: the player's own party when it is not an attack
        // party.
        return isAttackParty || !isOwnParty;
      default:
        return false;
    }
  };
}

// The three maps are copied into the counter, so later changes to the caller's maps do not reach
// it. A new selection needs a new counter.
BattlerPartySelector::CardCounter BattlerPartySelector::LeagueCardCounter(const Counts* selectedUnits,
                                                                          const Counts* usedUnits,
                                                                          const Counts* startCounts) const {
  const Counts selected = selectedUnits ? *selectedUnits : Counts();
  const Counts used = usedUnits ? *usedUnits : Counts();
  const Counts start = startCounts ? *startCounts : Counts();
  return [this, selected, used, start](const config::BattlerHeroEntry& entry) {
    if (entry.Type == CardType::Hero) return Quad(1);
    if (entry.Type == CardType::Undefined) return Quad::Zero;
    // The stock is read when the counter is called, not when it is built, while the maps below are
    // fixed. With 50 held, 20 used, 10 selected and 5 in the start counts, the result is 50 - 20 -
    // 10 + 5 = 25.
    Quad count = LootHelper->Count(config::LootType::None, entry.LootID, model::LootStorageType::Default);
    count -= Quad(CountOf(&used, entry.ID));
    count -= Quad(CountOf(&selected, entry.ID));
    count += Quad(CountOf(&start, entry.ID));
    // Used and selected units can exceed the stock, as in 5 held and 20 used, so the result is
    // kept from going below 0.
    return count < Quad::Zero ? Quad::Zero : count;
  };
}

// Guns pass only when the caller asks for them. Towers and trees fall to the default and are left
// out.
BattlerPartySelector::CardFilter BattlerPartySelector::SiegeCardFilter(bool useGuns) const {
  return [this, useGuns](const config::BattlerHeroEntry& entry) {
    switch (entry.Type) {
      case CardType::Hero:
        return ClickerHeroEnabled(entry);
      case CardType::Unit:
        return true;
      case CardType::Gun:
        return useGuns;
      default:
        return false;
    }
  };
}

BattlerPartySelector::CardFilter BattlerPartySelector::ClanMineCardFilter() const {
  return [this](const config::BattlerHeroEntry& entry) {
    switch (entry.Type) {
      case CardType::Hero: {
        std::shared_ptr<const config::HeroConfigEntry> hero = BattlerConfig->FindByBattlerId(entry.ID);
        // Dead heroes are let in beside the active ones, but a hero marked IsNotForWar is refused
        // in either state. This reads the profile directly and does not go through
        // ClickerHeroEnabled as the other filters do.
        return hero && !hero->IsNotForWar &&
               (HeroesProfile->IsActiveAndNotShared(hero->ID) || HeroesProfile->IsHeroDead(hero->ID));
      }
      case CardType::Unit:
      case CardType::Tower:
      case CardType::Tree:
        return true;
      default:
        return false;
    }
  };
}

std::pair<std::int32_t, model::EliteData> BattlerPartySelector::Take(std::int32_t battlerId,
                                                                     Mode mode) const {
  // Returns before the realms are read, so the default mode does not depend on a current siege or
  // labyrinth period.
  if (mode == Mode::Default) return {1, model::EliteData::Default()};
  const model::EliteData elite =
      HeroesEliteHelper->Calculate(battlerId, RealmsController->SiegeCurrentPeriod().configId,
                                   RealmsController->LabyrinthCurrentPeriod().configId);
  // The calculation covers both realms, but only the part of the chosen mode is passed on, so a
  // siege card never carries a labyrinth mark, nor the reverse.
  if (mode == Mode::Siege) return {elite.siegeBonus(), model::EliteData{.siege = elite.siege}};
  return {elite.labyrinthBonus(), model::EliteData{.labyrinth = elite.labyrinth}};
}

std::int64_t BattlerPartySelector::CalculateMaxLimit(const config::BattlerHeroEntry& entry, std::int64_t used,
                                                     std::int64_t edit) const {
  // With a limit of 100, 80 held and 30 used, 110 is cut to 100; with 10 held and 15 in edit, -5
  // becomes 0. The inner max keeps the upper bound from falling below 0, since std::clamp is
  // undefined when its bounds cross.
  return std::clamp<std::int64_t>(used + UnitsHeld(entry) - edit, 0, std::max(0, UnitsLimit()));
}

// Counts slots that hold the gun, not the Count inside the card. With 1 held, one slot in the
// start party and two in the edited one, 1 + 1 - 2 leaves 0. The result can be negative, so the
// caller tests for more than 0.
std::int64_t BattlerPartySelector::CalculateGunsCount(const config::BattlerHeroEntry& entry,
                                                      const Party& editParty, const Party& startParty) const {
  const auto holding = [&](const Party& party) {
    return std::ranges::count_if(party, [&](const auto& card) { return card && card->Id == entry.ID; });
  };
  return UnitsHeld(entry) + holding(startParty) - holding(editParty);
}

// Finds a disabled card too, unlike HasSpace, which counts enabled cards only.
bool BattlerPartySelector::HasCard(std::int32_t id, const Party& editParty) {
  return std::ranges::any_of(editParty, [id](const auto& card) { return card && card->Id == id; });
}

// Disabled cards take up no space, which matches AddCardToParty, where a new card may overwrite
// them.
bool BattlerPartySelector::HasSpace(const Party& editParty, std::int32_t cardsCount) const {
  const auto enabled = std::ranges::count_if(editParty, [this](const auto& card) {
    return card && BattlerClickerUIFormer->IsCardEnabled(card->Id);
  });
  return enabled < cardsCount;
}

// The results list count, minimum, maximum, interactable and first step, in that order. In the
// kinds that can be edited, a card already in the party stays interactable even when the party is
// full, so it can still be taken out.
BattlerSliderLimit BattlerPartySelector::CalculateCardSiegeLimits(const model::BattlerHeroUIInfo& info,
                                                                  const Party& editParty,
                                                                  const Party& startParty,
                                                                  std::int32_t cardsCount) const {
  const bool has = HasCard(info.Id, editParty);
  const bool space = HasSpace(editParty, cardsCount);
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(info.Id);
  switch (info.Type) {
    case CardType::Tower:
    case CardType::Tree:
      return {};
    case CardType::Unit: {
      std::int64_t started = 0;
      // The same unit may stand in several slots, so its counts are summed: slots of 10 and 15
      // give 25 to add to the stock.
      for (const auto& card : startParty)
        if (card && card->Id == info.Id) started += card->Count;
      const std::int64_t limit = entry ? CalculateMaxLimit(*entry, started, 0) : 0;
      // A unit already in the party may be lowered to 0, which takes it out; a new one starts at
      // 1.
      return {limit, has ? 0 : 1, limit, has || space, 1};
    }
    case CardType::Gun: {
      // Reads as (not in the party, or space left). A gun may therefore be added again while there
      // is room, and once the party is full a gun already in it gets 0.
      const std::int64_t count = !has || space ? 1 : 0;
      const std::int64_t guns = entry ? CalculateGunsCount(*entry, editParty, startParty) : 0;
      return {count, count, guns > 0 ? 1 : 0, has || space, 1};
    }
    default: {
      // A card with an owner id counts as usable without asking the UI former.
      const bool usable =
          info.Data.Owner && info.Data.Owner->Id ? true : BattlerClickerUIFormer->IsCardEnabled(info.Id);
      const std::int64_t count = !has && usable ? 1 : 0;
      return {count, count, usable ? 1 : 0, has || space, 1};
    }
  }
}

BattlerSliderLimit BattlerPartySelector::CalculateCardEntityLimits(const model::BattlerHeroUIInfo& info,
                                                                   const Party& editParty) const {
  const bool has = HasCard(info.Id, editParty);
  const bool space = HasSpace(editParty, BattlerConfig->PartyHeroesCount());
  std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(info.Id);
  switch (info.Type) {
    case CardType::Tower:
    case CardType::Tree: {
      const std::int64_t count = has ? 0 : 1;
      // Towers and trees are both looked up under the Tower loot type, and holding one is enough.
      const bool held =
          entry && model::loot_helper::Enough(*LootHelper, config::LootType::Tower, Quad(1), entry->LootID);
      return {count, count, held ? 1 : 0, has || space, 1};
    }
    case CardType::Gun:
      return {};
    case CardType::Unit: {
      const std::int64_t most = entry ? CalculateMaxLimit(*entry, 0, 0) : 0;
      const std::int64_t least = BattlerConfig->ArmiesMinimum();
      // A new unit needs a free slot and enough stock for the smallest army: with a minimum of 10
      // and only 6 available the slider stays locked. A unit already in the party can always be
      // moved, down to 0.
      return {most, has ? 0 : least, most, has || (space && most >= least), least};
    }
    // The remaining kinds are not checked for being enabled here, so the maximum is 1 in every
    // case.
    default: {
      const std::int64_t count = has ? 0 : 1;
      return {count, count, 1, has || space, 1};
    }
  }
}

BattlerSliderLimit BattlerPartySelector::CalculateCardLeaguesLimits(const model::BattlerHeroUIInfo& info,
                                                                    const Party& editParty,
                                                                    const Counts* usedUnits,
                                                                    const Counts* startCounts) const {
  const bool has = HasCard(info.Id, editParty);
  const bool space = HasSpace(editParty, BattlerConfig->PartyHeroesCount());
  switch (info.Type) {
    case CardType::Unit: {
      std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(info.Id);
      // The start counts are added and the used units taken off: 50 held, 5 at the start and 20
      // used give 35, before the units limit is applied.
      const std::int64_t limit =
          entry ? CalculateMaxLimit(*entry, CountOf(startCounts, info.Id), CountOf(usedUnits, info.Id)) : 0;
      return {limit, has ? 0 : 1, limit, has || space, 1};
    }
    case CardType::Gun:
    case CardType::Tower:
    case CardType::Tree:
      return {};
    default: {
      const bool enabled = BattlerClickerUIFormer->IsCardEnabled(info.Id);
      // A disabled hero gets 0 for count and maximum, but if it already sits in the party the
      // slider stays interactable so it can be removed.
      const std::int64_t count = !has && enabled ? 1 : 0;
      return {count, count, enabled ? 1 : 0, has || space, 1};
    }
  }
}

void BattlerPartySelector::RemoveCardFromParty(std::int32_t id, Party& editParty, std::int32_t limit) {
  // Slots are emptied, not erased, so the cards behind them keep their places.
  for (auto& card : editParty)
    if (card && card->Id == id) card.reset();
  // A negative limit is raised to 0 first, because cast to size_t it would become a huge size.
  editParty.resize(static_cast<std::size_t>(std::max(0, limit)));
}

// In a party of A, empty, B, adding B with a new count replaces the third slot. With duplicates
// allowed it goes into the second slot and the old B stays.
void BattlerPartySelector::AddCardToParty(const model::BattlerCardData& data, Party& editParty,
                                          std::int32_t limit, bool allowDublicates) const {
  // Done before the search, so a new card cannot land in a slot beyond the limit.
  editParty.resize(static_cast<std::size_t>(std::max(0, limit)));
  const auto enabled = [this](const std::optional<model::BattlerCardData>& card) {
    return card && BattlerClickerUIFormer->IsCardEnabled(card->Id);
  };
  if (!allowDublicates)
    for (auto& card : editParty)
      if (enabled(card) && card->Id == data.Id) {
        card = data;
        return;
      }
  for (auto& card : editParty)
    if (!enabled(card)) {
      card = data;
      return;
    }
}

model::BattlerDeck BattlerPartySelector::FixDeck(const model::BattlerDeck& deck) const {
  // The whole deck is copied first so that its other fields carry over, then both party lists are
  // rebuilt from the originals in the same order.
  model::BattlerDeck fixed = deck;
  fixed.AttackParties.clear();
  fixed.DefenseParties.clear();
  for (const model::BattlerDeckParty& party : deck.AttackParties)
    fixed.AttackParties.push_back(FixParty(party));
  for (const model::BattlerDeckParty& party : deck.DefenseParties)
    fixed.DefenseParties.push_back(FixParty(party));
  return fixed;
}

// Empty slots and cards unknown to the config are passed over but stay in the list, so slot
// positions do not move. Units keep their stored count.
model::BattlerDeckParty BattlerPartySelector::FixParty(const model::BattlerDeckParty& party) const {
  model::BattlerDeckParty fixed = model::BattlerDeckParty::Copy(party);
  for (std::optional<model::BattlerCardData>& card : fixed.Cards) {
    if (!card) continue;
    std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->GetHeroEntry(card->Id);
    if (!entry) continue;
    switch (entry->Type) {
      case CardType::Hero:
        if (auto hero = HeroesConfig->GetHeroEntryByLootID(entry->LootID, config::LootType::Hero)) {
          // Without profile data the stored stars, rarity and runes stay as they were, but the
          // count is still set to 1.
          if (const model::HeroData* data = HeroesProfile->GetHeroData(hero->ID)) {
            card->Stars = data->Stars;
            card->Rarity = data->Rarity;
            card->Valor = data->Valor;
            card->GuildRank = data->Gild;
            card->Runes = data->Runes;
          }
          card->Count = 1;
        }
        break;
      case CardType::Gun:
      case CardType::Tower:
      case CardType::Tree:
        card->Count = 1;
        break;
      default:
        break;
    }
  }
  return fixed;
}

std::vector<model::BattlerPartyCardData> BattlerPartySelector::SelectQueue(
    const std::vector<model::CardQueueData>& queue) const {
  std::vector<model::BattlerPartyCardData> cards;
  cards.reserve(queue.size());
  for (const model::CardQueueData& item : queue) {
    if (item.Id <= 0) continue;
    model::BattlerPartyCardData card;
    // An item the config does not know still gives a card, only without Entry and Frame, so the
    // queue keeps its length on screen. Here the config and the frame registry may both be absent.
    card.Entry = BattlerConfig != nullptr ? BattlerConfig->TryHeroEntry(item.ConfigId) : nullptr;
    if (card.Entry && HeroFrameRegistry != nullptr)
      card.Frame = HeroFrameRegistry->GetFrameSpriteData(*card.Entry, model::EliteData::Default());
    card.Enabled = true;
    card.Count = item.Count;
    // The queue's own id, not the ConfigId, identifies the card, so two waiting items of the same
    // kind can be told apart.
    card.UniqueID = item.Id;
    cards.push_back(std::move(card));
  }
  return cards;
}

}  // namespace orvik::features::battler
