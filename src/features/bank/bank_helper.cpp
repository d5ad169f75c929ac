/*
 * Works out which bank lots the player can see and buy, and what each of them shows.
 * UpdateInitedBankEntries turns the config and the server's lots into groups of equal content,
 * plus lists by hero, bottles and void shards, and rebuilds them all whenever the server's lots
 * change. The queries then filter those lists at the time of the call, so a new level, hero or
 * weekday counts without a rebuild. GetItemInfo keeps one information object per lot id and
 * refreshes its price and quantity on each request.
 */
#include "features/bank/bank_helper.h"

#include <algorithm>
#include <unordered_set>

#include "config/artifacts/artifacts_config.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_item_info.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/offers/offer_entry.h"
#include "config/sieges/boss_siege_config.h"
#include "engine/split/platform_split.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/events/server_offers_events.h"
#include "model/formulas/gold_packs.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/realm/realms_controller.h"
#include "model/stats/clicker_stats.h"
#include "model/time/server_time.h"

namespace orvik::features::bank {

using config::BankEntry;
using config::BankRestrictionTarget;
using config::LootType;
using generic::Quad;
namespace extensions = config::bank_entry_extensions;

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The count of the first pack element of the group's first replacement.
int64_t FirstCount(const BankHelper::BankEntriesGroup& group) {
  // Nothing is checked here: the group needs a replacement and that replacement a first format.
  // The sorts below use it only on groups that already passed the test for a positive count.
  return group.ActiveReplacements.front()->Formats[0].LootFormat.Count;
}

}  // namespace

// Compares only what a lot gives, not its price or product, so that a lot for money and one for a
// game currency can stand for each other. The elements are compared in order: the same two in
// reverse are different content. A lot that is not packed loot equals only itself.
bool SameContent(const BankEntry& a, const BankEntry& b) {
  if (&a == &b) return true;
  if (!extensions::IsPackedLoot(a) || !extensions::IsPackedLoot(b)) return false;
  if (a.Formats.Count() != b.Formats.Count() || a.Formats.IsRandom() != b.Formats.IsRandom()) return false;
  for (size_t i = 0; i < a.Formats.Count(); ++i) {
    const config::PackFormat& x = a.Formats[i];
    const config::PackFormat& y = b.Formats[i];
    if (x.Value != y.Value || x.LootFormat.IsPack != y.LootFormat.IsPack ||
        x.LootFormat.ID != y.LootFormat.ID || x.LootFormat.Count != y.LootFormat.Count ||
        x.LootFormat.Limit != y.LootFormat.Limit)
      return false;
  }
  return true;
}

void BankHelper::OnInjected() {
  OfferNotifier->Please<model::ServerOffersEvents::LegacyLotsChanged>(true, this,
                                                                      &BankHelper::UpdateInitedBankEntries);
}

void BankHelper::OnDispose() {
  OfferNotifier->Please<model::ServerOffersEvents::LegacyLotsChanged>(false, this,
                                                                      &BankHelper::UpdateInitedBankEntries);
}

// Rebuilds everything from scratch. The order matters: the lots are filtered first, the groups are
// made from the filtered list, and the bottle and void lists are copies of finished groups.
void BankHelper::UpdateInitedBankEntries(
    const std::vector<std::shared_ptr<model::LegacyServerOfferDto>>& lots) {
  std::unordered_set<int32_t> offered;
  for (const auto& lot : lots) {
    if (lot) offered.insert(lot->LotId);
  }
  _initedBankEntries.clear();
  for (const Entry& entry : BankConfig->Entries()) {
    // Lots that IsReal accepts stay only if the server offers them; the others stay regardless of
    // the server's list.
    if (extensions::IsReal(*entry) && !offered.contains(entry->ID())) continue;
    _initedBankEntries.push_back(entry);
  }

  std::vector<std::vector<Entry>> grouped;
  for (const Entry& entry : _initedBankEntries) {
    auto group = std::find_if(grouped.begin(), grouped.end(), [&](const std::vector<Entry>& members) {
      // Comparing with the first member is enough, because each member joined by being equal to
      // it. Groups keep the config order of their first lots.
      return SameContent(*members[0], *entry);
    });
    if (group == grouped.end()) {
      grouped.push_back({entry});
    } else {
      group->push_back(entry);
    }
  }
  _entriesGroups.clear();
  for (const auto& members : grouped) {
    BankEntriesGroup group;
    for (const Entry& member : members) {
      if (extensions::IsReal(*member))
        group.ActiveReplacements.push_back(member);
      else
        group.Fallback.push_back(member);
    }
    // Noted before the copy below, which would otherwise hide whether the group had real lots of
    // its own. After the copy the active list is filled in either case, and
    // FilterActiveBankEntries can start from it.
    group.HasReplacements = !group.ActiveReplacements.empty();
    if (!group.HasReplacements) group.ActiveReplacements = group.Fallback;
    _entriesGroups.push_back(std::move(group));
  }

  _initedBankEntriesByHeroId.clear();
  for (const Entry& entry : _initedBankEntries) {
    if (!extensions::IsHero(*entry)) continue;
    auto hero = HeroesConfig->GetHeroEntryByLootID(entry->LootFromPack[0]->ID(), LootType::Hero);
    // A lot whose hero is missing from the config is left out of this list but stays in the
    // groups. Lots of one hero are collected without regard to equal content, under the hero's id.
    if (!hero) continue;
    auto slot = std::find_if(_initedBankEntriesByHeroId.begin(), _initedBankEntriesByHeroId.end(),
                             [&](const auto& pair) { return pair.first == hero->ID; });
    if (slot == _initedBankEntriesByHeroId.end()) {
      _initedBankEntriesByHeroId.push_back({hero->ID, {entry}});
    } else {
      slot->second.push_back(entry);
    }
  }

  _voidsGroups.clear();
  _bottlesGroups.clear();
  for (const BankEntriesGroup& group : _entriesGroups) {
    if (group.ActiveReplacements.empty()) continue;
    const BankEntry& first = *group.ActiveReplacements.front();
    // Testing the first lot is enough, as the members of a group give the same content. Groups
    // with a count of zero or less are left out.
    if (!extensions::IsSimpleLoot(first) || !first.LootFromPack[0] || FirstCount(group) <= 0) continue;
    if (first.LootFromPack[0]->Type() == LootType::Bottle) _bottlesGroups.push_back(group);
    if (first.LootFromPack[0]->Type() == LootType::VoidShard) _voidsGroups.push_back(group);
  }
  auto ascending = [](const BankEntriesGroup& a, const BankEntriesGroup& b) {
    return FirstCount(a) < FirstCount(b);
  };
  // Smallest amount first, with equal amounts kept in group order: counts 500, 100, 100 become
  // 100, 100, 500.
  std::ranges::stable_sort(_bottlesGroups, ascending);
  std::ranges::stable_sort(_voidsGroups, ascending);
}

// Offers the first active lot of each group that passes the filter. Take a group with one real lot
// and two fallbacks: if the real lot passes, it alone is offered; if it fails, both fallbacks are,
// as far as they pass. A group without real lots has its fallbacks as the active list, so at most
// one of them is offered.
template <class Filter>
std::vector<BankHelper::Entry> BankHelper::FilterActiveBankEntries(
    const std::vector<BankEntriesGroup>& groups, const Filter& filter) const {
  std::vector<Entry> offered;
  for (const BankEntriesGroup& group : groups) {
    auto active = std::find_if(group.ActiveReplacements.begin(), group.ActiveReplacements.end(),
                               [&](const Entry& entry) { return filter(*entry); });
    if (active != group.ActiveReplacements.end()) {
      offered.push_back(*active);
    } else if (group.HasReplacements) {
      for (const Entry& entry : group.Fallback) {
        if (filter(*entry)) offered.push_back(entry);
      }
    }
  }
  return offered;
}

std::vector<BankHelper::ItemInfo> BankHelper::Infos(const std::vector<BankEntriesGroup>& groups) {
  std::vector<ItemInfo> infos;
  for (const Entry& entry :
       FilterActiveBankEntries(groups, [this](const BankEntry& entry) { return ShouldAppearInBank(entry); }))
    infos.push_back(GetItemInfo(entry));
  return infos;
}

std::vector<BankHelper::ItemInfo> BankHelper::GetBankItemInfos() { return Infos(_entriesGroups); }
std::vector<BankHelper::ItemInfo> BankHelper::GetBottlesItemInfos() { return Infos(_bottlesGroups); }
std::vector<BankHelper::ItemInfo> BankHelper::GetVoidItemInfos() { return Infos(_voidsGroups); }

// Uses the same groups and filter as GetVoidItemInfos, so it is true exactly when that list would
// not be empty, without building any information. CanPurchaseBottles mirrors it.
bool BankHelper::CanPurchaseVoids() const {
  return !FilterActiveBankEntries(_voidsGroups, [this](const BankEntry& entry) {
            return ShouldAppearInBank(entry);
          }).empty();
}

bool BankHelper::CanPurchaseBottles() const {
  return !FilterActiveBankEntries(_bottlesGroups, [this](const BankEntry& entry) {
            return ShouldAppearInBank(entry);
          }).empty();
}

std::vector<BankHelper::Entry> BankHelper::GetEntriesWithHeroes() const {
  std::vector<Entry> entries;
  for (const auto& [hero, lots] : _initedBankEntriesByHeroId) {
    for (const Entry& entry : lots) {
      // Asks IsValidPurchase rather than ShouldAppearInBank, so lots hidden in the bank are
      // included.
      if (IsValidPurchase(*entry)) entries.push_back(entry);
    }
  }
  return entries;
}

// Returns the hero's first valid lot that is priced in void shards, or null when the hero has no
// such lot. Hidden lots count here too.
BankHelper::Entry BankHelper::GetHeroVoidShardsEntry(std::int32_t heroId) const {
  for (const auto& [hero, lots] : _initedBankEntriesByHeroId) {
    if (hero != heroId) continue;
    for (const Entry& entry : lots) {
      if (IsValidPurchase(*entry) && entry->LootPrice && entry->LootPrice->Type() == LootType::VoidShard)
        return entry;
    }
  }
  return nullptr;
}

bool BankHelper::ShouldAppearInBank(const BankEntry& entry) const {
  return !entry.IsHidden && IsValidPurchase(entry);
}

bool BankHelper::IsValidPurchase(const BankEntry& entry) const {
  // The first two tests go by id and look the lot up in the config again. An id the config no
  // longer has is not counted as bought, but CheckRestrictions rejects it.
  return !IsAlreadyBought(entry.ID()) && CheckRestrictions(entry.ID()) && CheckScreeningGroup(entry);
}

bool BankHelper::CheckScreeningGroup(const BankEntry& entry) const {
  // Lots with a store product skip the group test. The others need the player's BattlerId in their
  // list: with groups 1 and 2 a player with 3 is turned away, and an empty list admits nobody.
  if (!entry.ProductID().empty()) return true;
  auto configured = BankConfig->GetEntry(entry.ID());
  return configured && Contains(configured->ScreeningGroups, UserProfile->Stats().BattlerId);
}

bool BankHelper::HeroPresentFor(const BankEntry& entry, bool& found) const {
  auto hero = HeroesConfig->GetHeroEntryByLootID(entry.Formats.SimpleId(), LootType::Hero);
  // The return value is false both for an unknown hero and for one the player lacks; found tells
  // the two apart.
  found = hero != nullptr;
  return found && HeroesProfile->IsHeroPresent(hero->ID);
}

// Only heroes, artifacts and VIP levels can be used up by owning them; for other types this is
// false, so they can be bought again and again. An unknown hero or artifact also counts as not
// bought.
bool BankHelper::IsAlreadyBought(std::int32_t bankEntryId) const {
  auto entry = BankConfig->GetEntry(bankEntryId);
  if (!entry) return false;
  if (extensions::IsHero(*entry)) {
    bool found = false;
    return HeroPresentFor(*entry, found);
  }
  if (extensions::IsArtifact(*entry)) {
    auto artifact = ArtifactsConfig->FindArtifactEntryByLootID(entry->Formats.SimpleId());
    return artifact && ArtifactsProfile->Item(artifact->ID) != nullptr;
  }
  if (entry->BankItemType == config::BankItemType::VIP)
    return UserProfile->VipAccountLevel() >= entry->VipLevel;
  return false;
}

std::int32_t BankHelper::DayOfWeek() const {
  // Only 0 to 6 replace the server's day; a value outside that range, such as -1 or 7, leaves the
  // server time in charge.
  if (DayOfWeekOverride >= 0 && DayOfWeekOverride <= 6) return DayOfWeekOverride;
  return RealmsController->GetServerTime().DayOfWeek();
}

// Tests one restriction. LowLimit changes its meaning with the target: a minimum for restarts, an
// exact level for VIP, a lower bound for the reached level, and an identifier for heroes, loot and
// sieges. Targets without a case of their own fail, which keeps the lot from being offered.
bool BankHelper::Holds(const config::BankRestriction& restriction, bool& stop) const {
  const int32_t platform = static_cast<int32_t>(engine::SplitBase::CurrentPlatform());
  // A 0 in the list matches accounts with a locked shop on whichever platform they play. Platform
  // and NotPlatform both use it, so for the same list they give opposite answers: a locked account
  // with the list 0 passes the first and fails the second.
  const bool lockedShop = UserProfile->Account().ShopLocked && Contains(restriction.List, 0);
  switch (restriction.Target) {
    case BankRestrictionTarget::Hero:
      return HeroesProfile->IsHeroPresent(restriction.LowLimit);
    case BankRestrictionTarget::Restarts:
      return UserProfile->RestartsCount() >= restriction.LowLimit;
    case BankRestrictionTarget::ABCGroup:
      return false;
    case BankRestrictionTarget::VIP:
      return UserProfile->VipAccountLevel() == restriction.LowLimit;
    case BankRestrictionTarget::MaxReachedLevel: {
      const int32_t level = ProgressProfile->MaxReachedLevel();
      // Both ends belong to the range: limits 10 and 20 hold at levels 10 and 20, but not at 21.
      return restriction.LowLimit <= level && level <= restriction.TopLimit;
    }
    case BankRestrictionTarget::BossSiegePeriod: {
      // The boss siege of the realm's week, or the one named in its place; with no siege at all the
      // whole test fails.
      std::shared_ptr<const config::BossSiegeEntry> siege =
          BossSiegeConfig->GetSiegeEntry(RealmsController->SiegeCurrentPeriod().configId);
      // The override takes effect only if its siege exists in the config; otherwise the siege of
      // the current period stays.
      if (OverrideSiegeId > 0)
        if (auto named = BossSiegeConfig->GetSiegeEntry(OverrideSiegeId)) siege = std::move(named);
      if (!siege) {
        stop = true;
        return false;
      }
      return siege->ID == restriction.LowLimit;
    }
    case BankRestrictionTarget::HeroNotPresent:
      return !HeroesProfile->IsHeroPresent(restriction.LowLimit);
    case BankRestrictionTarget::HasLoot:
      return model::loot_helper::Has(*LootHelper, restriction.LowLimit);
    case BankRestrictionTarget::NoLoot:
      return !model::loot_helper::Has(*LootHelper, restriction.LowLimit);
    case BankRestrictionTarget::Day:
      return Contains(restriction.List, DayOfWeek());
    case BankRestrictionTarget::Platform:
      return Contains(restriction.List, platform) || lockedShop;
    case BankRestrictionTarget::NotPlatform:
      return !Contains(restriction.List, platform) && !lockedShop;
    default:
      return false;
  }
}

// Every restriction has to hold, and the first that fails ends the search. A lot without
// restrictions passes; an id unknown to the config does not.
bool BankHelper::CheckRestrictions(std::int32_t entryId) const {
  auto entry = BankConfig->GetEntry(entryId);
  if (!entry) return false;
  for (const config::BankRestriction& restriction : entry->Restrictions) {
    bool stop = false;
    if (!Holds(restriction, stop) || stop) return false;
  }
  return true;
}

bool BankHelper::EnoughCurrencyForPurchase(const BankEntry& entry) const {
  if (entry.IsRealMoney()) return true;
  // For lots not sold for real money LootPrice must be set, since it is used here without a check;
  // BuyButtonIsActive makes sure of it first.
  const LootType type = entry.LootPrice->Type();
  return model::loot_helper::Enough(*LootHelper, type, Quad(entry.Price()), entry.LootPrice->ID());
}

bool BankHelper::BuyButtonIsActive(std::int32_t id) const {
  auto entry = BankConfig->GetEntry(id);
  if (!entry || !entry->LootPrice) return false;
  if (!CheckRestrictions(id) || !CheckScreeningGroup(*entry)) return false;
  const LootType type = entry->LootPrice->Type();
  if (type == LootType::Advertisement) return true;
  const bool enough = EnoughCurrencyForPurchase(*entry);
  // The button also stays active for a player who is short of shards as long as shards themselves
  // can be bought. With a price of 100 and 40 held, it is active if a void lot is on offer.
  // Bottles follow the same rule; other currencies need the full price.
  if (type == LootType::VoidShard) return enough || CanPurchaseVoids();
  if (type == LootType::Bottle) return enough || CanPurchaseBottles();
  return enough;
}

// The object returned is the cached one and is updated in place, so a holder of an earlier result
// for the same entry sees the new price and quantity as well.
BankHelper::ItemInfo BankHelper::GetItemInfo(const Entry& entry) {
  if (!entry) return nullptr;
  auto& cached = _cachedBankItemInfos[entry->ID()];
  // A reloaded config brings new entries; the information follows them.
  if (!cached || cached->Entry() != entry) cached = std::make_shared<config::BankItemInfo>(entry);
  if (!entry->ProductID().empty()) cached->SetPriceInfo(OffersController->GetStorePrice(entry->ProductID()));
  // Set on each call, not only on creation, because souls and gold change between calls. Other lot
  // types show a quantity of 1.
  Quad quantity(1);
  if (entry->BankItemType == config::BankItemType::SoulsTransfer) {
    quantity = LootHelper->Count(LootType::InactiveSoul, -1, model::LootStorageType::Default);
  } else if (entry->BankItemType == config::BankItemType::GoldPack) {
    Quad mod;
    quantity = GetGoldValueForPurchase(*entry, mod);
  }
  cached->SetQuantity(quantity);
  return cached;
}

BankHelper::ItemInfo BankHelper::GetItemInfo(std::int32_t id) {
  return GetItemInfo(BankConfig->GetEntry(id));
}

Quad BankHelper::GoldMultiplier() const {
  return ClickerStats->GetStatValue(config::StatType::GoldMultiplier, config::Element::Neutral);
}

// mod is written on both paths: the multiplier used for a gold pack, or 0 for any other lot, whose
// gold is 0 too. The result follows the current maximum level, so callers that need a fixed amount
// must keep it, as PurchaseGold does.
Quad BankHelper::GetGoldValueForPurchase(const BankEntry& entry, Quad& mod) const {
  if (entry.BankItemType != config::BankItemType::GoldPack) {
    mod = Quad(0);
    return Quad(0);
  }
  mod = GoldMultiplier();
  return model::gold_packs::Gold(entry.GoldModificator, ProgressProfile->CurrentMaxLevel(), mod);
}

Quad BankHelper::GetGoldValueForOffer(const config::OfferEntry& offer, Quad& mod) const {
  if (offer.Type != config::OfferType::GoldPack) {
    mod = Quad(0);
    return Quad(0);
  }
  mod = GoldMultiplier();
  // The offer holds its factor in percent, so a value of 150 becomes 1.5 before it takes the place
  // that GoldModificator has for a lot.
  return model::gold_packs::Gold(Quad(static_cast<double>(offer.Value) * 0.01),
                                 ProgressProfile->CurrentMaxLevel(), mod);
}

Quad BankHelper::GetGoldValueForReward(std::int64_t amount) const {
  // Rewards depend on the amount and the level; the player's gold multiplier is not passed in,
  // unlike for lots and offers.
  return model::gold_packs::RewardGold(amount, ProgressProfile->CurrentMaxLevel());
}

// True for a lot whose lasting content the player lacks: a hero, an artifact or a VIP level. Old
// lots, unknown ids and other types give false, and the second argument has no influence.
bool BankHelper::ShouldBeRestored(std::int32_t bankItemId, bool) const {
  auto entry = BankConfig->GetEntry(bankItemId);
  if (!entry || entry->OldLot) return false;
  if (entry->BankItemType == config::BankItemType::VIP)
    return entry->VipLevel >= 3 && UserProfile->VipAccountLevel() < entry->VipLevel;
  if (extensions::IsHero(*entry)) {
    int64_t count = 0;
    // The hero's loot is searched for among the lot's formats instead of being taken from
    // SimpleId, as HeroPresentFor does. If no hero is found there, nothing is restored.
    auto loot =
        config::LootConfigExtensions::FindLootEntry(*LootConfig, entry->Formats, LootType::Hero, count);
    if (!loot) return false;
    auto hero = HeroesConfig->GetHeroEntryByLootID(loot->ID(), loot->Type());
    return hero && !HeroesProfile->IsHeroPresent(hero->ID);
  }
  if (extensions::IsArtifact(*entry)) {
    auto artifact = ArtifactsConfig->FindArtifactEntryByLootID(entry->Formats.SimpleId());
    return artifact && ArtifactsProfile->Item(artifact->ID) == nullptr;
  }
  return false;
}

}  // namespace orvik::features::bank
