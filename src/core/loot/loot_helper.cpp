/*
 * Answers how much loot is held and changes those amounts, whichever profile keeps the kind. Calls
 * first settle the kind and the ID from each other, then Store picks the profile, and only then is
 * an amount read or written. Changes are made in the default storage, and currency events follow
 * the write so that listeners read the new amount. The helper also listens for the dark ritual,
 * which turns inactive souls into active ones.
 */
#include "core/loot/loot_helper.h"

#include "config/loot/loot_config.h"
#include "model/events/currency_events.h"
#include "model/events/networking_events.h"
#include "model/gameplay/constants.h"

namespace orvik::core {

using config::LootType;
using generic::Quad;
using model::LootStorageType;

void LootHelper::OnInjected() {
  if (NetworkingNotifier) {
    NetworkingNotifier->Subscribe<model::NetworkingEvents::DarkRitualOccured>(this,
                                                                              &LootHelper::OnDarkRitual);
  }
}

// Mirrors OnInjected with the same object and handler, so the notifier is not left calling a
// disposed helper.
void LootHelper::OnDispose() {
  if (NetworkingNotifier) {
    NetworkingNotifier->Unsubscribe<model::NetworkingEvents::DarkRitualOccured>(this,
                                                                                &LootHelper::OnDarkRitual);
  }
}

void LootHelper::OnDarkRitual(std::shared_ptr<const model::DarkRitualData>) { TransferSouls(); }

// A kind that was given wins over the ID. Only None with a real ID is looked up, and an ID without
// an entry stays None.
LootType LootHelper::ResolveType(LootType type, std::int32_t lootId) const {
  if (type != LootType::None || lootId == -1) return type;
  auto entry = (*LootConfig)[lootId];
  return entry ? entry->Type() : LootType::None;
}

// An ID that was given is returned unchecked. Callers must stop on a negative result, as there is
// then no single item to act on.
std::int32_t LootHelper::ResolveId(LootType type, std::int32_t lootId) const {
  if (lootId != -1) return lootId;
  return (*LootConfig)[type];  // -1 for a kind that is not unique
}

// The choice is remembered per kind, the empty store included, so both profiles must be in place
// before the first call for a kind. Gold is asked first and wins if both profiles accept the kind.
model::ILootAggregator& LootHelper::Store(LootType type) const {
  auto found = _stores.find(type);
  if (found != _stores.end()) return *found->second;
  model::ILootAggregator* store = &_empty;
  if (GoldProfile && GoldProfile->Can(type))
    store = GoldProfile.Get();
  else if (LootProfile && LootProfile->Can(type))
    store = LootProfile.Get();
  _stores[type] = store;
  return *store;
}

Quad LootHelper::Count(LootType lootType, std::int32_t lootId, LootStorageType storage) const {
  const LootType type = ResolveType(lootType, lootId);
  const std::int32_t id = ResolveId(type, lootId);
  if (id < 0) return Quad::Zero;
  return Store(type).Count(id, storage);
}

// Levelled gold counts as gold here. Kinds without a currency event of their own pass silently.
void LootHelper::NotifyChanged(LootType type) {
  if (!CurrencyNotifier) return;
  using E = model::CurrencyEvents;
  switch (type) {
    case LootType::Gold:
    case LootType::LeveledGold:
      CurrencyNotifier->Notify<E::GoldChanged>();
      break;
    case LootType::Bottle:
      CurrencyNotifier->Notify<E::MagicBottlesChanged>();
      break;
    case LootType::Soul:
      CurrencyNotifier->Notify<E::SoulsChanged>(true);
      break;
    case LootType::InactiveSoul:
      CurrencyNotifier->Notify<E::SoulsChanged>(false);
      break;
    case LootType::GreenShard:
      CurrencyNotifier->Notify<E::GreenShardsChanged>();
      break;
    case LootType::GildPoint:
      CurrencyNotifier->Notify<E::GildPointsChanged>();
      break;
    case LootType::Heart:
      CurrencyNotifier->Notify<E::HeartsChanged>();
      break;
    case LootType::VoidShard:
      CurrencyNotifier->Notify<E::VoidShardsChanged>();
      break;
    case LootType::InappTicket:
      CurrencyNotifier->Notify<E::InappTicketsChanged>();
      break;
    case LootType::Doubloon:
      CurrencyNotifier->Notify<E::DoubloonChanged>();
      break;
    case LootType::Tomato:
      CurrencyNotifier->Notify<E::TomatosChanged>();
      break;
    default:
      break;
  }
}

// All or nothing: with 5 held, a price of 7 returns false and leaves the 5. A price of zero
// succeeds without a write or an event.
bool LootHelper::Spend(LootType lootType, Quad price, std::int32_t lootId) {
  if (price == Quad::Zero) return true;
  if (price < Quad::Zero) return false;
  const LootType type = ResolveType(lootType, lootId);
  const std::int32_t id = ResolveId(type, lootId);
  if (id < 0) return false;
  const Quad have = Count(type, id, LootStorageType::Default);
  if (have < price) return false;
  Store(type).Set(id, have - price, LootStorageType::Default);
  // LootSpent names the item and the price, and comes before the general change event of the kind.
  if (CurrencyNotifier) CurrencyNotifier->Notify<model::CurrencyEvents::LootSpent>(type, id, price);
  NotifyChanged(type);
  return true;
}

std::int64_t LootHelper::SpendInteger(LootType lootType, std::int64_t integer, std::int32_t lootId) {
  if (integer < 1) return 0;
  const LootType type = ResolveType(lootType, lootId);
  const std::int32_t id = ResolveId(type, lootId);
  if (id < 0) return 0;
  const Quad count = Count(type, id, LootStorageType::Default);
  std::int64_t have = 0;
  // The stock can exceed 64 bits, so it is clipped before the cast, which would otherwise be out
  // of range.
  if (count >= Quad(INT64_MAX))
    have = INT64_MAX;
  else if (count > Quad::Zero)
    have = static_cast<std::int64_t>(count);
  if (have < integer) return 0;
  Store(type).Set(id, count - Quad((have / integer) * integer), LootStorageType::Default);
  if (CurrencyNotifier) CurrencyNotifier->Notify<model::CurrencyEvents::LootSpent>(type, id, Quad(integer));
  NotifyChanged(type);
  return have;
}

// Shared by units and runes. A count of zero succeeds without touching the store, and taking more
// than is held is refused before any write.
bool LootHelper::Move(std::int32_t lootId, bool add, Quad count, LootType type) {
  if (count == Quad::Zero) return true;
  if (count < Quad::Zero) return false;
  const Quad current = Count(type, lootId, LootStorageType::Default);
  const std::int32_t id = ResolveId(type, lootId);
  if (id < 0) return false;
  if (add) {
    Store(type).Set(id, current + count, LootStorageType::Default);
    return true;
  }
  if (current < count) return false;
  Store(type).Set(id, current - count, LootStorageType::Default);
  NotifyChanged(type);
  return true;
}

bool LootHelper::MoveUnits(std::int32_t lootId, bool add, Quad count) {
  // The kind comes from the config entry of the ID, whereas MoveRunes names the kind itself and
  // needs no lookup.
  return Move(lootId, add, count, ResolveType(LootType::None, lootId));
}

bool LootHelper::MoveRunes(std::int32_t lootId, bool add, Quad count) {
  return Move(lootId, add, count, LootType::Rune);
}

// Replaces the gold held rather than adding to it, so the old amount is lost.
void LootHelper::SetupGoldAfterAscend(Quad value) {
  const std::int32_t id = ResolveId(LootType::Gold, -1);
  if (id >= 0) Store(LootType::Gold).Set(id, value, LootStorageType::Default);
  if (CurrencyNotifier) CurrencyNotifier->Notify<model::CurrencyEvents::GoldChanged>();
}

// Both amounts are read before either is written, because clearing the inactive souls first would
// lose them. With a cap of 100, 70 active and 50 inactive souls become 100 active and 0 inactive.
void LootHelper::TransferSouls() {
  const Quad inactive = Count(LootType::InactiveSoul, -1, LootStorageType::Default);
  const Quad active = Count(LootType::Soul, -1, LootStorageType::Default);
  const std::int32_t inactiveId = ResolveId(LootType::InactiveSoul, -1);
  const std::int32_t soulId = ResolveId(LootType::Soul, -1);
  if (inactiveId >= 0) Store(LootType::InactiveSoul).Set(inactiveId, Quad::Zero, LootStorageType::Default);
  static const Quad cap(model::constants::MaxSoulThreshold);
  const Quad total = active + inactive;
  if (soulId >= 0)
    Store(LootType::Soul).Set(soulId, Quad::Truncate(total < cap ? total : cap), LootStorageType::Default);
  // One event covers both writes, sent when the two stores agree again.
  if (CurrencyNotifier) CurrencyNotifier->Notify<model::CurrencyEvents::SoulsChanged>(true);
}

}  // namespace orvik::core
