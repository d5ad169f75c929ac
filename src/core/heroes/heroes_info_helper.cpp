/*
 * Builds the ordered list of heroes and the view record behind each of them. Initialize sorts the
 * ids of the configured heroes, GetSortedHeroIds picks from that order those to be listed, and
 * GetFilteredHeroInfos turns the picked ids into records through GetHeroInfo. A record's profile
 * part is refilled when the profile's time stamp for the hero moves or when Initialize has renewed
 * the record, while shard balances and offers are read at each call. The list stays empty until
 * Initialize has run, and a time warp or a dark ritual runs it again.
 */
#include "core/heroes/heroes_info_helper.h"

#include <algorithm>
#include <set>
#include <string>

#include "config/bank/bank_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/realms/realms_config.h"
#include "generic/debug/errors.h"
#include "generic/numbers/quad_math.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/networking_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_popups.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/time/client_consts.h"

namespace orvik::core {

using config::HeroType;
using generic::Quad;
using model::HeroUpgradeStep;

namespace {

constexpr std::int32_t DiscordHeroId = 35;

// A type not named here ranks last, after the clicking and NPC heroes.
int TypeOrder(HeroType type) {
  switch (type) {
    case HeroType::ClickDamage:
      return 0;
    case HeroType::NPC:
      return 1;
    default:
      return 2;
  }
}

}  // namespace

void HeroesInfoHelper::Please(bool subscribe) {
  // The flag goes straight to the notifier, so one list serves subscribing and unsubscribing and
  // the two cannot drift apart.
  NetworkingNotifier->Please<model::NetworkingEvents::TimeWarped>(subscribe, this,
                                                                  &HeroesInfoHelper::OnTimeWarped);
  NetworkingNotifier->Please<model::NetworkingEvents::DarkRitualOccured>(subscribe, this,
                                                                         &HeroesInfoHelper::OnDarkRitual);
}

// The sort id counts only between heroes of one type: an NPC hero with sort id 90 still stands
// before a hero of a later-ranked type with sort id 3.
bool HeroesInfoHelper::Less(const config::HeroConfigEntry& x, const config::HeroConfigEntry& y) {
  if (x.Type == y.Type) return x.SortID < y.SortID;
  return TypeOrder(x.Type) < TypeOrder(y.Type);
}

void HeroesInfoHelper::Initialize() {
  // The reveal mark otherwise only rises, so this reset is what lets the gold list shrink again
  // after a warp or a ritual.
  _maxFilteredHeroesCount = 0;
  std::vector<std::shared_ptr<const config::HeroConfigEntry>> entries = HeroesConfig->GetAllHeroes();
  // The sort is stable, so heroes that compare equal keep the order the config gave them.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return Less(*x, *y); });
  _sortedIds.clear();
  for (const auto& entry : entries) _sortedIds.push_back(entry->ID);
  // The infos handed out are renewed where they stand rather than freed: a screen that holds one across
  // a time warp or a ritual reads the hero anew at its next look instead of freed memory.
  for (auto cached = _heroesCache.begin(); cached != _heroesCache.end();) {
    // A record survives only while the config still knows its hero. For a hero that is gone, both
    // the record and its renewed mark are dropped, and pointers handed out for it end here.
    auto entry = cached->second ? HeroesConfig->GetHeroEntry(cached->first) : nullptr;
    if (!entry) {
      _renewed.erase(cached->first);
      cached = _heroesCache.erase(cached);
      continue;
    }
    *cached->second = model::HeroInfo(std::move(entry));
    // The new contents hold nothing from the profile yet. The mark makes GetHeroInfo fill them
    // even if the time stamps happen to match.
    _renewed.insert(cached->first);
    ++cached;
  }
  // The ability lists are built again from the config on demand. A holder of an old list keeps it
  // alive through its own shared pointer.
  _abilitiesCash.clear();
}

bool HeroesInfoHelper::HasHero(std::int32_t heroId) const { return HeroesConfig->IsKnownHero(heroId); }

std::shared_ptr<const config::HeroConfigEntry> HeroesInfoHelper::GetHeroConfigEntry(
    std::int32_t lootId, config::LootType type) const {
  return HeroesConfig->GetHeroEntryByLootID(lootId, type);
}

void HeroesInfoHelper::ShowHeroInfoPopup(std::int32_t heroId, bool showBuy) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!entry) return;
  auto args = std::make_shared<model::HeroInfoPopupArgs>();
  // The popup's buy button is offered with no level gate, unlike the listed offers.
  if (auto offer = showBuy && BankHelper ? BankHelper->GetHeroVoidShardsEntry(heroId) : nullptr) {
    const std::int32_t priceLoot = offer->LootPrice ? offer->LootPrice->ID() : 0;
    // Either the void shards held cover the price or the player may buy more. If neither is true,
    // OnBuyClick stays empty and the popup has no buy action.
    if (model::loot_helper::Count(*LootHelper, priceLoot) >= Quad(offer->Price()) ||
        BankHelper->CanPurchaseVoids()) {
      args->OnBuyClick = [ui = UINotifier.Get(), offerId = offer->Id] {
        ui->Notify<model::UIEvents::ShowVoidShardsProgressPopup>(offerId);
      };
    }
  }
  args->Entry = entry;
  // The list is copied because the cached one is shared: the next call for this hero at another
  // level would change the unlock flags under the open popup.
  args->AbilityInfos = *GetHeroAbilities(*entry, 1);
  const auto rarity = HeroesConfig->GetRarityEntry(entry->InitialRarity);
  // The base stat times the bonus of the initial rarity: a stat of 50 with a bonus of 1.5 shows
  // 75. A missing rarity row counts as a bonus of 1.
  args->BaseDps = entry->BaseMainStat * Quad(1) * Quad(rarity ? rarity->DPSBonus : 1.0);
  // The closure carries its own copy of the abilities, so the rewards pointer passed on below
  // points into memory that the closure owns. An ability id not in that copy does nothing.
  args->OnHintClick = [packs = BankMediatorHelper.Get(), ui = UINotifier.Get(),
                       abilities = args->AbilityInfos](std::int32_t abilityId) {
    auto ability = std::find_if(abilities.begin(), abilities.end(),
                                [&](const model::HeroAbilityInfo& info) { return info.ID == abilityId; });
    if (ability == abilities.end()) return;
    auto preview = std::make_shared<model::PackInfoItemsData>(
        packs->GetPackPreview(&ability->Rewards, "ability" + std::to_string(abilityId), false));
    ui->Notify<model::UIEvents::ShowPackInfoPopup>(std::move(preview), model::PackPopupDescrType::Pack, true);
  };
  PopupManager->ShowHeroInfo(std::move(args));
}

// Collects the ids to show in a set, in two passes over the config plus two special heroes, and
// then reads them out in display order. The first pass gathers the gold heroes, which may be cut
// short by the reveal mark; the second adds heroes that are shown for other reasons.
std::vector<std::int32_t> HeroesInfoHelper::GetSortedHeroIds(bool updateMaxGoldedIndex) {
  if (_sortedIds.empty()) return {};
  const std::vector<std::int32_t>& baseList = HeroesController->BaseHeroes();
  const std::set<std::int32_t> base(baseList.begin(), baseList.end());
  struct GoldHero {
    std::int32_t id;
    std::int32_t level;
    Quad price;
  };
  std::vector<GoldHero> gold;
  // The reveal counts positions in the config's own order, not in the display order of _sortedIds.
  const auto& all = HeroesConfig->GetAllHeroes();
  for (const auto& entry : all) {
    if (!entry->IsEnabled || !entry->ShowByGold || entry->IsHidden || entry->ID == DiscordHeroId) continue;
    if (!HeroesProfile->IsHeroPresent(entry->ID) && !base.contains(entry->ID)) continue;
    gold.push_back({entry->ID, HeroesProfile->HeroLevel(entry->ID),
                    HeroesUpgradeHelper->GetCappedCostForUpgrade(entry->ID, HeroUpgradeStep::One, 0).second});
  }
  // Without updateMaxGoldedIndex no cut is made and the whole gold list is taken.
  auto take = static_cast<std::int32_t>(gold.size());
  if (updateMaxGoldedIndex) {
    const Quad held = model::loot_helper::Count(*LootHelper, config::LootType::Gold);
    std::int32_t n = 0;
    // Searching from the end finds the furthest hero that is levelled or affordable, and
    // everything before it is shown even if it is neither. With six gold heroes and the furthest
    // such hero at index 2, n becomes 3 and then 4, so four are shown. With none reached, n
    // becomes 1.
    for (auto i = static_cast<std::int32_t>(gold.size()) - 1; i >= 0; --i) {
      if (gold[static_cast<std::size_t>(i)].level >= 1 || gold[static_cast<std::size_t>(i)].price <= held) {
        n = i + 1;
        break;
      }
    }
    // One more than the player can reach is shown, so that the next goal is in sight.
    if (n == 0 || n < static_cast<std::int32_t>(gold.size())) ++n;
    // The mark keeps its highest value, so spending gold does not hide a hero already revealed.
    // The clamp below covers a shorter list: with no gold heroes the mark is 1 but nothing is
    // taken.
    _maxFilteredHeroesCount = std::max(_maxFilteredHeroesCount, n);
    take = std::min(_maxFilteredHeroesCount, static_cast<std::int32_t>(gold.size()));
  }
  std::set<std::int32_t> listed;
  for (std::int32_t i = 0; i < take; ++i) listed.insert(gold[static_cast<std::size_t>(i)].id);
  for (const auto& entry : all) {
    if (!entry->IsEnabled || entry->ID == DiscordHeroId) continue;
    const bool present = HeroesProfile->IsHeroPresent(entry->ID) || base.contains(entry->ID);
    // Heroes outside the gold reveal are listed once they are owned or are base heroes.
    if ((!entry->ShowByGold || entry->IsHidden) && present) listed.insert(entry->ID);
    // A hidden hero also appears as soon as one of its shards is held.
    if (entry->IsHidden && entry->TotalShardsCount > 0 &&
        model::loot_helper::Count(*LootHelper, entry->ShardLootID) >= Quad::One)
      listed.insert(entry->ID);
    if (GetVoidShardsBankEntry(entry->ID)) listed.insert(entry->ID);
  }
  // Both loops pass over this hero, so its own state alone decides whether it is listed.
  if (HeroesHelper->GetDiscordHeroState() != model::DiscordHeroState::Disabled) listed.insert(DiscordHeroId);
  // The clan hero shows once the player has reached the realm's newcomer range.
  if (RealmsConfig && UserProfile &&
      ProgressProfile->MaxReachedLevel() >= RealmsConfig->GetConfig(UserProfile->RealmId()).NewbieMin)
    listed.insert(model::client_consts::ClanHeroId);
  std::vector<std::int32_t> ids;
  // Walking the sorted ids gives the display order, and a listed id that the last Initialize did
  // not find in the config drops out.
  for (std::int32_t id : _sortedIds)
    if (listed.contains(id)) ids.push_back(id);
  return ids;
}

// The pointers lead into the record cache, where adding further heroes does not move the earlier
// ones.
std::vector<model::HeroInfo*> HeroesInfoHelper::GetFilteredHeroInfos(HeroUpgradeStep step,
                                                                     bool updateMaxGoldedIndex,
                                                                     bool makeHeavyCalcs) {
  std::vector<model::HeroInfo*> infos;
  for (std::int32_t id : GetSortedHeroIds(updateMaxGoldedIndex))
    infos.push_back(&GetHeroInfo(id, step, makeHeavyCalcs));
  return infos;
}

// The list is built once per hero and kept until Initialize. Each ability carries the level that
// unlocks it: one listed under 25 is locked at level 24 and unlocked at 25.
std::shared_ptr<std::vector<model::HeroAbilityInfo>> HeroesInfoHelper::GetHeroAbilities(
    const config::HeroConfigEntry& entry, std::int32_t level) {
  auto& cached = _abilitiesCash[entry.ID];
  if (!cached) {
    cached = std::make_shared<std::vector<model::HeroAbilityInfo>>();
    for (const auto& [unlock, abilities] : entry.Abilities) {
      for (const auto& ability : abilities) {
        if (!ability) continue;
        cached->push_back({ability->ID, ability->NameID, ability->DescriptionID, ability->IconID, unlock,
                           ability->Rewards, false});
      }
    }
  }
  // The records are shared, so the flags follow the latest call.
  for (model::HeroAbilityInfo& info : *cached) info.IsUnlocked = level >= info.LevelRequirement;
  return cached;
}

// Finds or creates the hero's record, refills its profile part if that is stale, then updates
// balances and, on request, the costly stats.
model::HeroInfo& HeroesInfoHelper::GetHeroInfo(std::int32_t heroId, HeroUpgradeStep step,
                                               bool calStatsAndCost) {
  auto& slot = _heroesCache[heroId];
  // The erase both tests and uses up the renewed mark, so a renewed record is refilled once.
  const bool fresh = !slot || _renewed.erase(heroId) > 0;
  if (!slot) {
    auto entry = HeroesConfig->GetHeroEntry(heroId);
    if (!entry) {
      // The lookup above has already made an empty slot, which must go before the throw or the
      // cache would keep a null record.
      _heroesCache.erase(heroId);
      throw generic::KeyNotFoundError("No hero " + std::to_string(heroId));
    }
    slot = std::make_unique<model::HeroInfo>(std::move(entry));
  }
  model::HeroInfo& info = *slot;
  const config::HeroConfigEntry& entry = info.Entry();
  // Null means the player does not own the hero; the fields below then fall back to the initial
  // rarity and zeros.
  const model::HeroData* hero = HeroesProfile->GetHeroData(heroId);
  if (fresh || HeroesProfile->TimeStamp(heroId) != info.TimeStamp) {
    info.TimeStamp = HeroesProfile->TimeStamp(heroId);
    const std::int32_t rarity = hero != nullptr ? hero->Rarity : entry.InitialRarity;
    info.Rarity = HeroesConfig->GetRarityEntry(rarity);
    info.NextRarity = nullptr;
    info.NextUpgradableRarity = nullptr;
    if (info.Rarity && !info.IsClickDamageHero()) {
      info.NextRarity = HeroesConfig->GetNextRarityEntry(rarity);
      for (const auto& candidate : HeroesConfig->GetAllRarityEntries()) {
        // NextRarity is simply the next step, while this looks for the first later rarity that
        // raises the level cap. With caps 100, 100 and 200 for rarities 0, 1 and 2, a hero at 0
        // has 1 as its next rarity and 2 as its next upgradable one.
        if (candidate->ID > rarity && candidate->MaxHeroLevel > info.Rarity->MaxHeroLevel) {
          info.NextUpgradableRarity = candidate;
          break;
        }
      }
    }
    // These fields follow the time stamp, so a change in the profile shows here only after the
    // hero's stamp has moved.
    info.CurrentLevel = hero != nullptr ? hero->Level : 0;
    info.GildRank = hero != nullptr ? hero->Gild : 0;
    info.Stars = hero != nullptr ? hero->Stars : 0;
    info.Valor = hero != nullptr ? hero->Valor : 0;
    info.Cap = hero != nullptr ? hero->Cap : 0;
    info.Shared = hero != nullptr && hero->Shared;
    info.Talents = hero != nullptr ? hero->Talents : std::vector<std::int32_t>{};
    info.AbilityInfos = GetHeroAbilities(entry, info.CurrentLevel);
    auto star = HeroesConfig->GetStarUpgradeEntry(&entry.Stars, info.Stars + 1);
    // The row counts only if it stands above the stars already held.
    info.HasStarsUpgrade = star && info.Stars < star->Level;
    info.IsUpgradable = info.CurrentLevel > 0;
    info.IsDisabled = HeroesProfile->IsHeroDead(heroId);
    info.MissionId = hero != nullptr ? hero->MisssionId : model::MissionId{};
    info.InfinityGemSince = hero != nullptr ? hero->InfinityGemSince : std::nullopt;
    info.Runes = hero != nullptr ? hero->Runes : std::vector<std::int32_t>{};
  }
  info.GildMultiplier = HeroesHelper->GetGildBasedMultiplier(info.GildRank);
  // A hero with no shard loot of its own has no shards; loot id 0 would read another currency.
  const std::int64_t shards =
      entry.ShardLootID > 0 ? generic::ClampToLong(model::loot_helper::Count(*LootHelper, entry.ShardLootID))
                            : 0;
  info.ShardsInfo = {shards, entry.TotalShardsCount, !entry.IsHidden || hero != nullptr};
  info.VoidShardsInfo = GetVoidShardsInfo(heroId);
  // When the heavy part is skipped, the stats and costs from an earlier call stay in the record.
  if (calStatsAndCost) {
    // The target level is capped once and passed to the three upgrade calls, so percentage, stat
    // and cost describe the same step.
    const std::int32_t capped = HeroesUpgradeHelper->GetCappedLevel(heroId, info.CurrentLevel, step);
    info.CurrentDPSPercentage =
        HeroesUpgradeHelper->GetCappedDPSPercentageInfo(heroId, HeroUpgradeStep::Undefined, 0).second;
    info.DPSPercentageForUpgrade = HeroesUpgradeHelper->GetCappedDPSPercentageInfo(heroId, step, capped);
    info.CurrentMainStat =
        HeroesUpgradeHelper->GetCappedMainStatForUpgrade(heroId, HeroUpgradeStep::Undefined, 0).second;
    info.MainStatForUpgrade = HeroesUpgradeHelper->GetCappedMainStatForUpgrade(heroId, step, capped);
    info.CostForUpgrade = HeroesUpgradeHelper->GetCappedCostForUpgrade(heroId, step, capped);
    // The target comes back through the reference. At level 30 with the next ability at 50 the
    // record holds 20 levels and their price; a target left negative gives -1.
    std::int32_t target = -1;
    const Quad price = HeroLevelController->CostForNextAbility(heroId, info.CurrentLevel, target);
    info.CostForNextAbility = {target < 0 ? -1 : target - info.CurrentLevel, price};
  }
  return info;
}

// The list and the records both ask through here, so an offer appears in them together, from the
// same level on.
std::shared_ptr<const config::BankEntry> HeroesInfoHelper::GetVoidShardsBankEntry(std::int32_t heroId) const {
  if (!BankHelper || ProgressProfile->MaxReachedLevel() < VoidShardsOfferMinLevel) return nullptr;
  return BankHelper->GetHeroVoidShardsEntry(heroId);
}

std::optional<model::HeroVoidShardsInfo> HeroesInfoHelper::GetVoidShardsInfo(std::int32_t heroId) const {
  auto offer = GetVoidShardsBankEntry(heroId);
  if (!offer) return std::nullopt;
  const std::int32_t priceLoot = offer->LootPrice ? offer->LootPrice->ID() : 0;
  return model::HeroVoidShardsInfo{
      heroId, generic::ClampToLong(model::loot_helper::Count(*LootHelper, priceLoot)), offer};
}

std::vector<std::int32_t> HeroesInfoHelper::GetDependentOnVoidShardsHeroes() const {
  std::vector<std::int32_t> heroes;
  if (!BankHelper || ProgressProfile->MaxReachedLevel() < VoidShardsOfferMinLevel) return heroes;
  for (const auto& entry : BankHelper->GetEntriesWithHeroes()) {
    if (!entry->LootPrice || entry->LootPrice->Type() != config::LootType::VoidShard) continue;
    // The first item of the pack decides which hero the offer belongs to; an offer without one is
    // passed over.
    if (entry->LootFromPack.empty() || !entry->LootFromPack.front()) continue;
    auto hero = HeroesConfig->GetHeroEntryByLootID(entry->LootFromPack.front()->ID(), config::LootType::Hero);
    // Several offers may sell the same hero, which is kept once, at its first place.
    if (hero && std::find(heroes.begin(), heroes.end(), hero->ID) == heroes.end()) heroes.push_back(hero->ID);
  }
  return heroes;
}

model::HeroInfo* HeroesInfoHelper::GetLootHeroInfo(std::int32_t lootId, HeroUpgradeStep step) {
  auto entry = HeroesConfig->GetHeroEntryByLootID(lootId, config::LootType::Hero);
  if (!entry) return nullptr;
  return &GetHeroInfo(entry->ID, step, true);
}

}  // namespace orvik::core
