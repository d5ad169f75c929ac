#include "local_server/game/bank/bank_routes.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_base.h"
#include "config/loot/loot_config.h"
#include "config/sieges/boss_siege_config.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/bank/priced_offers.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/loot/loot_packs.h"
#include "local_server/game/offers/ad_impression_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/time_warp.h"
#include "local_server/world/calendar.h"
#include "model/formulas/bank_item_params.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/formulas/gold_packs.h"
#include "model/formulas/progress_bounds.h"

namespace orvik::local_server::game::bank {

using config::BankItemType;
using config::LootType;
using generic::Json;

namespace {

std::uint64_t ReadParam(const Json& body, const char* key) {
  if (const auto* value = body[key].IfUInt()) return *value;
  if (const auto* value = body[key].IfInt()) return static_cast<std::uint64_t>(*value);
  Refuse(400, std::string("No ") + key);
}

// The lot that "task" and "stat" name in the caller's own session.
std::shared_ptr<const config::BankEntry> RequestedLot(const Json& body, RouteContext& context,
                                                      const GameCall& call) {
  model::bank_item_params::Params params{ReadParam(body, "task"), ReadParam(body, "stat")};
  PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  auto id = model::bank_item_params::Decode(params, call.sessionId, static_cast<std::int32_t>(player.seed));
  if (!id) Refuse(400, "The lot is not named in this session");
  auto entry = GameData::Of(context).Bank().GetEntry(*id);
  if (!entry || !entry->IsEnabled) NotFound("No such lot");
  return entry;
}

// A VIP level is bought once: the player's level is kept as a counter of its own.
constexpr const char* kVipKind = "vip";
constexpr const char* kVipItem = "level";

bool HoldsHero(RouteContext& context, const std::string& account, std::int32_t heroId) {
  return LoadHero(context, account, heroId).has_value();
}

// The week's boss siege, 0 when none runs.
std::int32_t WeekBossSiege(RouteContext& context) {
  const config::IBossSiegeConfig& sieges = GameData::Of(context).BossSieges();
  const std::int32_t id = sieges.GetSiegeId(world::Calendar::Period(context), 0);
  return id != 0 && sieges.GetSiegeEntry(id) ? id : 0;
}

// Whether the bank offers the lot to this player now, asked of what the server itself holds: the
// screening group it gave the session, the highest level reached, the heroes, loot and VIP level. The
// conditions that only the game can tell (restarts, platform, weekday) are left to its own copy.
bool Offered(RouteContext& context, const std::string& account, const config::BankEntry& entry) {
  if (entry.ProductID().empty() &&
      std::ranges::find(entry.ScreeningGroups, ScreeningGroup(account)) == entry.ScreeningGroups.end())
    return false;
  for (const config::BankRestriction& restriction : entry.Restrictions) {
    switch (restriction.Target) {
      case config::BankRestrictionTarget::MaxReachedLevel: {
        std::int64_t level = LoadOrCreatePlayer(context, account).maxReachedLevel;
        if (level < restriction.LowLimit || level > restriction.TopLimit) return false;
        break;
      }
      case config::BankRestrictionTarget::Hero:
        if (!HoldsHero(context, account, restriction.LowLimit)) return false;
        break;
      case config::BankRestrictionTarget::HeroNotPresent:
        if (HoldsHero(context, account, restriction.LowLimit)) return false;
        break;
      case config::BankRestrictionTarget::HasLoot:
        if (ItemAmount(context, account, restriction.LowLimit) <= 0) return false;
        break;
      case config::BankRestrictionTarget::NoLoot:
        if (ItemAmount(context, account, restriction.LowLimit) > 0) return false;
        break;
      case config::BankRestrictionTarget::VIP:
        if (LootAmount(context, account, kVipKind, kVipItem) != restriction.LowLimit) return false;
        break;
      case config::BankRestrictionTarget::ABCGroup:
        // No player is in an A/B group.
        return false;
      case config::BankRestrictionTarget::BossSiegePeriod:
        // Offered in the weeks of that boss siege only, the week read as the sieges themselves are raised.
        if (const std::int32_t week = WeekBossSiege(context); week == 0 || week != restriction.LowLimit)
          return false;
        break;
      default:
        break;
    }
  }
  return true;
}

// A hero lot sells a hero once: one already held is not sold again.
bool AlreadyOwned(RouteContext& context, const std::string& account, const config::BankEntry& entry) {
  if (!config::bank_entry_extensions::IsHero(entry)) return false;
  auto hero = GameData::Of(context).Heroes().GetHeroEntryByLootID(entry.Formats.SimpleId(), LootType::Hero);
  return hero && HoldsHero(context, account, hero->ID);
}

// The lot's price leaves the wallet here: a lot priced in an advert spends one that the player watched
// and whose impression the network reported, and real money is paid in the store, whose validated
// order grants the lot.
void Pay(RouteContext& context, const GameCall& call, const config::BankEntry& entry) {
  LootType currency = entry.LootPrice ? entry.LootPrice->Type() : LootType::None;
  if (entry.IsRealMoney()) Forbidden("A store lot is granted by its validated purchase");
  if (currency == LootType::Advertisement) {
    offers::SpendWatchedAdvert(context, call.accountUid);
    return;
  }
  if (entry.PriceAmount <= 0) return;
  SpendItem(context, call.accountUid, entry.CurrencyId, entry.PriceAmount);
}

Json Consume(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t type = PathId(request, 0, 0, 1000);
  Json body = ObjectBody(request);
  auto entry = RequestedLot(body, context, call);
  if (static_cast<std::int32_t>(entry->BankItemType) != type) Refuse(400, "The lot is not of this kind");
  if (!Offered(context, call.accountUid, *entry)) Forbidden("The lot is not offered to this player");
  if (AlreadyOwned(context, call.accountUid, *entry)) Conflict("This hero is already held");
  // The lot counts towards the quests of what it does; a refusal below takes the count back with the rest.
  const LootType price = entry->LootPrice ? entry->LootPrice->Type() : LootType::None;
  const BankItemType kind = entry->BankItemType;
  quests::AdvanceQuests(
      context, call.accountUid,
      {{config::QuestType::PurchasePackForBottles, kind == BankItemType::Packs && price == LootType::Bottle},
       {config::QuestType::PurchasePackForShards,
        kind == BankItemType::Packs && price == LootType::GreenShard},
       {config::QuestType::PerformLightRitual, kind == BankItemType::SoulsTransfer},
       {config::QuestType::ResetClickerSkills, kind == BankItemType::CooldownsReset}});
  Json reply = Json::MakeObject();
  switch (entry->BankItemType) {
    case BankItemType::Packs: {
      Pay(context, call, *entry);
      auto loot = OpenPack(context, entry->PackFormats(), 1);
      for (const auto& [lootId, amount] : loot)
        if (amount > 0) GrantItem(context, call.accountUid, lootId, amount);
      reply.Set("loot", PackLootList(loot));
      break;
    }
    case BankItemType::VIP: {
      std::int64_t level = LootAmount(context, call.accountUid, kVipKind, kVipItem);
      if (level >= entry->VipLevel) Conflict("This VIP level is already held");
      Pay(context, call, *entry);
      GrantLoot(context, call.accountUid, kVipKind, kVipItem, entry->VipLevel - level);
      break;
    }
    case BankItemType::SoulsTransfer: {
      Pay(context, call, *entry);
      const std::int64_t souls = TransferInactiveSouls(context, call.accountUid);
      chat::PostRitual(context, call.accountUid, "lightritual", souls,
                       LoadRunLevels(context, call.accountUid).currentMaxLevel);
      reply.Set("souls", souls);
      break;
    }
    case BankItemType::CooldownsReset:
      Pay(context, call, *entry);
      ResetAbilityCooldowns(context, call.accountUid);
      break;
    case BankItemType::TimeWarp:
      // Paid first: a shortfall refuses the warp before any time passes.
      Pay(context, call, *entry);
      return TimeWarp(context, call.accountUid, entry->Seconds);
    case BankItemType::GoldPack:
      // The game shows the gold at once and never reports it: the purse takes it here, with the price.
      Pay(context, call, *entry);
      reply.Set("gold", PayGoldPack(context, call.accountUid, body, entry->GoldModificator).ToDict());
      break;
    default:
      Refuse(400, "This lot is not bought here");
  }
  return reply;
}

}  // namespace

std::vector<std::shared_ptr<const config::BankEntry>> StoreLots(const RouteContext& context) {
  std::vector<std::shared_ptr<const config::BankEntry>> lots;
  const GameData* data = nullptr;
  try {
    data = &GameData::Of(context);
  } catch (const std::runtime_error&) {
    // A backend that serves no game has no bank to sell.
    return lots;
  }
  for (const auto& entry : data->Bank().Entries())
    if (entry->IsEnabled && !entry->ProductID().empty() &&
        entry->CurrencyId == config::BankEntry::CashCurrency)
      lots.push_back(entry);
  return lots;
}

std::shared_ptr<const config::BankEntry> StoreLot(const RouteContext& context, const std::string& productId) {
  if (productId.empty()) return nullptr;
  for (auto& entry : StoreLots(context))
    if (entry->ProductID() == productId) return entry;
  return nullptr;
}

bool StoreLotOnSale(RouteContext& context, const std::string& account, const config::BankEntry& lot) {
  if (!lot.IsEnabled || AlreadyOwned(context, account, lot)) return false;
  // A lot the bank shows is sold on its own conditions, its screening groups among them, as the game's
  // bank offers it: a level-1 player buys no lot of the thousandth level.
  if (!lot.IsHidden)
    return std::ranges::find(lot.ScreeningGroups, ScreeningGroup(account)) != lot.ScreeningGroups.end() &&
           Offered(context, account, lot);
  // The offers that run for him are the session's own, so the store sells exactly what the bank shows.
  Json offers = Json::MakeArray();
  AddPricedOffers(offers, context, account);
  for (const Json& offer : offers.AsArray())
    if (const std::string* product = offer["data"]["product_id"].IfString();
        product && *product == lot.ProductID())
      return true;
  return false;
}

std::int64_t VipLevel(RouteContext& context, const std::string& account) {
  return LootAmount(context, account, kVipKind, kVipItem);
}

generic::Quad PayGoldPack(RouteContext& context, const std::string& account, const Json& body,
                          generic::Quad modificator) {
  PlayerRecord player = LoadOrCreatePlayer(context, account);
  const std::int64_t highest = std::clamp<std::int64_t>(player.maxReachedLevel, 1, 1'000'000);
  // The game reckons at its run's highest level, which a report on its way may have raised by one.
  const std::int64_t level = ReadCount(body, "level", 1, 1'000'000, highest);
  if (level > highest + 1) Conflict("The level is not reached yet");
  const auto at = static_cast<std::int32_t>(level);
  // The game's own gold multiplier is of bonuses the server keeps only in part: "gold" is taken within
  // the player's known gold bonus raised by the margin for the rest, as a kill's gold is, never past
  // the ceiling of them all; without it the pack is paid at a multiplier of one. At the ceiling alone a
  // new player's pack paid some 10^26 times what a kill of his level may.
  generic::Quad gold = model::gold_packs::Gold(modificator, at, generic::Quad(1));
  if (body.Find("gold") != nullptr) {
    gold = ReadGold(body, "gold", true);
    const generic::Quad multiplier = std::min(generic::Quad(fights::KnownGoldBonus(context, account)) *
                                                  generic::Quad(model::progress_bounds::GoldBonusMargin),
                                              model::clicker_math::MaxPossibleGoldBonus());
    if (gold > model::gold_packs::Gold(modificator, at, multiplier)) Conflict("The pack holds less gold");
  }
  if (gold > generic::Quad::Zero) {
    player.gold = player.gold + gold;
    SavePlayer(context, player);
    achievements::CountGoldEarned(context, account, gold);
  }
  return gold;
}

void GrantStoreLot(RouteContext& context, const std::string& account, const config::BankEntry& lot) {
  if (lot.BankItemType == BankItemType::VIP) {
    std::int64_t level = LootAmount(context, account, kVipKind, kVipItem);
    if (level < lot.VipLevel) GrantLoot(context, account, kVipKind, kVipItem, lot.VipLevel - level);
    return;
  }
  for (const auto& [lootId, amount] : OpenPack(context, lot.PackFormats(), 1))
    if (amount > 0) GrantItem(context, account, lootId, amount);
}

namespace {

// The loot text of a lot that gives one item, fixed; empty for any other lot, whose drop an offer
// could not tell in advance.
std::string SureLootText(const config::BankEntry& lot) {
  const config::PackFormats& pack = lot.PackFormats();
  if (!pack.IsSimple() || pack.SimpleCount() <= 0) return {};
  return "L:" + std::to_string(pack.SimpleId()) + ':' + std::to_string(pack.SimpleCount());
}

}  // namespace

Json ServerOffersJson(RouteContext& context, const std::string& account) {
  Json offers = Json::MakeArray();
  // A hidden lot is sold only through an offer of its own, never in the bank.
  auto lots = StoreLots(context);
  std::erase_if(lots, [](const auto& lot) { return lot->IsHidden; });
  for (const auto& lot : lots) {
    Json data = Json::MakeObject();
    data.Set("product_id", lot->ID());
    Json offer = Json::MakeObject();
    offer.Set("kind", "legacy");
    offer.Set("id", "lot_" + std::to_string(lot->ID()));
    offer.Set("data", std::move(data));
    offers.Push(std::move(offer));
  }
  // The calendar's offers, of which the week's ticket chest is an offer of bottles too.
  Json priced = Json::MakeArray();
  AddPricedOffers(priced, context, account);
  const bool bottlesOffered = std::ranges::any_of(priced.AsArray(), [](const Json& offer) {
    const std::string* kind = offer["kind"].IfString();
    return kind != nullptr && *kind == "bottles";
  });
  // The store lot of bottles at the deepest discount is also a priced offer, bought at the store as
  // the lot itself, so that it gives exactly what the lot gives. Only one offer of bottles stands at a
  // time: every such offer has the one title of its kind, and two side by side could not be told
  // apart. So the bargain gives way while the week's ticket chest stands, and comes back once it is
  // claimed.
  const config::BankEntry* bargain = nullptr;
  std::int32_t deepest = 0;
  for (const auto& lot : lots) {
    const std::int32_t discount = static_cast<std::int32_t>(lot->Discount);
    if (bottlesOffered || discount <= deepest || SureLootText(*lot).empty() ||
        lot->BankItemType != BankItemType::Packs)
      continue;
    bargain = lot.get();
    deepest = discount;
  }
  if (bargain != nullptr) {
    const auto& lot = bargain;
    const std::int32_t discount = deepest;
    const std::string loot = SureLootText(*lot);
    Json data = Json::MakeObject();
    data.Set("product_id", lot->ProductID());
    data.Set("loot", loot);
    data.Set("discount", discount);
    Json offer = Json::MakeObject();
    offer.Set("kind", "bottles");
    offer.Set("id", "bottles_" + std::to_string(lot->ID()));
    offer.Set("data", std::move(data));
    offers.Push(std::move(offer));
  }
  for (Json& offer : priced.AsArray()) offers.Push(std::move(offer));
  return offers;
}

std::int32_t ScreeningGroup(const std::string& accountUid) {
  // FNV-1a over the id's bytes, so that the group is the same on every platform and every run.
  std::uint32_t hash = 2166136261U;
  for (unsigned char c : accountUid) hash = (hash ^ c) * 16777619U;
  return static_cast<std::int32_t>(hash % 3U) + 1;
}

void InstallBankRoutes(GameRoutes& routes) {
  routes.Add("POST", "/api/bank_lots/(\\d+)/consume", Access::Session, Consume);
}

}  // namespace orvik::local_server::game::bank
