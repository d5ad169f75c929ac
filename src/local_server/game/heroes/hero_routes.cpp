// The hero actions: level batches, hiring and unlocking, stars, rarity, valor, the infinity gem,
// gilds, revival, runes, blessing, talents and the dark ritual. Each is checked against the server's
// own copy of the heroes and charged from its own loot before anything is written.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "config/artifacts/artifact_entries.h"
#include "config/artifacts/artifacts_config.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/constants/global_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/talents/talents_config.h"
#include "generic/time/clock.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/clans/camp_routes.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/clan_members.h"
#include "model/formulas/hero_prices.h"
#include "model/gameplay/constants.h"
#include "model/time/client_consts.h"

namespace orvik::local_server::game {

using config::HeroType;
using config::LootType;
using generic::Json;
using generic::Quad;
using model::HeroData;
using model::HeroState;

namespace {

constexpr std::int32_t kClanHero = 19;
constexpr std::int32_t kDiscordHero = 35;
constexpr std::int32_t kMainHero = 1;
constexpr std::int32_t kStarElixir = 65;
constexpr std::int32_t kHiddenRarity = 45;
constexpr std::int32_t kValorElixir = 67;
constexpr std::size_t kMaxBatchHeroes = 1000;
constexpr std::size_t kMaxBatchLevels = 10000;
constexpr std::int32_t kMaxId = 1'000'000'000;

const config::IHeroesConfig& Heroes(const RouteContext& context) { return GameData::Of(context).Heroes(); }

std::shared_ptr<const config::HeroConfigEntry> RequireEntry(const RouteContext& context, std::int32_t id) {
  auto entry = Heroes(context).GetHeroEntry(id);
  if (!entry) Refuse(400, "Unknown hero " + std::to_string(id));
  return entry;
}

std::int32_t LevelCap(const RouteContext& context, const config::HeroConfigEntry& entry,
                      const HeroData& hero) {
  auto rarity = Heroes(context).GetRarityEntry(hero.Rarity);
  if (entry.Type == HeroType::ClickDamage || !rarity) return model::hero_prices::AbsoluteLevelCap;
  return rarity->MaxHeroLevel;
}

Json HeroReply(const HeroData& hero) {
  Json reply = Json::MakeObject();
  reply.Set("hero", hero.ToJson());
  return reply;
}

HeroData NewHero(std::int32_t id, std::int32_t rarity) {
  HeroData hero;
  hero.ConfigId = id;
  hero.State = HeroState::Active;
  hero.Level = 1;
  hero.Rarity = rarity;
  return hero;
}

// What the player's hero prices are multiplied by: the price reductions of its artifacts on the server,
// each its effect value times its level, as the client's artifact effects add them up.
Quad PriceMultiplier(RouteContext& context, const std::string& account) {
  const auto& artifacts = GameData::Of(context).Artifacts();
  double reductions = 0;
  auto rows = context.db.Prepare("SELECT config_id, level FROM game_artifacts WHERE account_uid = ?");
  rows.Bind(1, account);
  while (rows.Step()) {
    auto entry = artifacts.GetArtifactEntry(static_cast<std::int32_t>(rows.Int(0)));
    if (entry && entry->EffectType == config::ArtifactEffectType::HeroesPriceReduction)
      reductions += entry->EffectValue * static_cast<double>(rows.Int(1));
  }
  return Quad(model::hero_prices::PriceMultiplier(reductions));
}

// The client's price of a purchase is compared with the server's (`hero_prices::Covers`): one below it
// is no price the game asks, and is refused before anything is charged.
void RequireClientPrice(Quad offered, Quad price) {
  if (!model::hero_prices::Covers(offered, price))
    Refuse(400, "The price is " + price.ToString() + ", not " + offered.ToString());
}

// Takes the server's price from the purse; a purse short of it by no more than the drift is emptied,
// one shorter refuses the request with 409 and changes nothing.
void ChargeGold(RouteContext& context, const std::string& account, Quad price) {
  PlayerRecord player = LoadOrCreatePlayer(context, account);
  if (!model::hero_prices::Covers(player.gold, price)) Refuse(409, "Not enough gold");
  player.gold = price < player.gold ? player.gold - price : Quad::Zero;
  SavePlayer(context, player);
}

// A batch of level upgrades: per hero the target levels in the order they were bought, and the gold
// they cost together. The server prices each step as the client bought it, from the hero's stored level
// and the player's artifacts (`hero_prices::CostForUpgrade`, each step truncated before the sum), and
// charges its own sum.
Json UpgradeLevels(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const Json* dataText = body.Find("data");
  if (dataText == nullptr || !dataText->IsString()) Refuse(400, "The batch has no data");
  Json data;
  try {
    data = generic::ParseJson(*dataText->IfString(), {.maxDepth = 8, .strictNumbers = true});
  } catch (const std::exception&) {
    Refuse(400, "The batch's data is not JSON");
  }
  if (!data.IsObject() || data.AsObject().size() > kMaxBatchHeroes)
    Refuse(400, "The batch's data is not a list of heroes");
  Quad gold = ReadGold(body, "gold", true);
  const Quad multiplier = PriceMultiplier(context, call.accountUid);
  Quad price = Quad::Zero;
  std::vector<HeroData> changed;
  for (const auto& [key, levels] : data.AsObject()) {
    auto id = WholeInt(key);
    if (!id || *id <= 0) Refuse(400, "The batch names a hero that is not a number");
    if (!levels.IsArray() || levels.Size() == 0 || levels.Size() > kMaxBatchLevels)
      Refuse(400, "The batch's levels of hero " + key + " are not a list");
    auto entry = RequireEntry(context, *id);
    HeroData hero = RequireActiveHero(context, call.accountUid, *id);
    std::int32_t target = hero.Level;
    for (const Json& level : levels.AsArray()) {
      const std::int64_t* number = level.IfInt();
      if (number == nullptr || *number <= target || *number > LevelCap(context, *entry, hero))
        Refuse(400, "The batch's levels of hero " + key + " do not rise within the cap");
      price = price + model::hero_prices::CostForUpgrade(entry.get(), target,
                                                         static_cast<std::int32_t>(*number), multiplier);
      target = static_cast<std::int32_t>(*number);
    }
    achievements::AddToStat(context, call.accountUid, config::AchievementType::HeroLevelsBought,
                            Quad(target - hero.Level));
    achievements::RaiseStat(context, call.accountUid,
                            static_cast<std::int32_t>(config::AchievementType::HeroMaxLevel), Quad(target));
    quests::AdvanceQuests(context, call.accountUid,
                          {{config::QuestType::UpgradeHeroes, target - hero.Level, 0},
                           {config::QuestType::UpgradeHero, target - hero.Level, *id}});
    hero.Level = target;
    changed.push_back(hero);
  }
  RequireClientPrice(gold, price);
  ChargeGold(context, call.accountUid, price);
  for (const HeroData& hero : changed) SaveHero(context, call.accountUid, hero);
  Json reply = Json::MakeObject();
  reply.Set("heroes", HeroesJson(changed));
  reply.Set("quests", quests::QuestsJson(context, call.accountUid));
  return reply;
}

// A hire's price: the hero's first level (`hero_prices::CostForUpgrade` from level 0, at least a coin)
// under the player's artifacts; the client's number must agree with it.
Quad HirePrice(RouteContext& context, const std::string& account, const config::HeroConfigEntry& entry,
               const Json& body) {
  Quad price = model::hero_prices::CostForUpgrade(&entry, 0, 1, PriceMultiplier(context, account));
  if (price < Quad::One) Refuse(400, "The hero is not for hire");
  RequireClientPrice(ReadGold(body, "gold", true), price);
  return price;
}

// Two heroes come with no price, each with what the game gives it for: the clan hero with a clan to be
// in, and the community hero with the join of the game's community, which the player's account records
// and this server never does. Neither is hired, unlocked or activated into play without it.
void RequireHeroGiven(RouteContext& context, const std::string& account, std::int32_t id) {
  if (id == kClanHero && !world::MembershipOf(context, account))
    Refuse(409, "The clan hero comes with a clan");
  if (id == kDiscordHero) Refuse(409, "The community hero comes with the community's join");
}

// Hiring for gold (the body names the price) or unlocking with shards (no body).
Json CreateHero(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  Json body = ObjectBody(request);
  auto entry = RequireEntry(context, id);
  if (LoadHero(context, call.accountUid, id)) Refuse(409, "The hero is already yours");
  RequireHeroGiven(context, call.accountUid, id);
  if (body.Contains("gold")) {
    ChargeGold(context, call.accountUid, HirePrice(context, call.accountUid, *entry, body));
  } else if (id != kClanHero && id != kDiscordHero) {
    // A hero without shards of its own is hired for gold, never unlocked with "shards" of loot 0.
    if (entry->ShardLootID <= 0 || entry->TotalShardsCount <= 0)
      Refuse(400, "The hero is not unlocked with shards");
    SpendItem(context, call.accountUid, entry->ShardLootID, entry->TotalShardsCount);
  }
  HeroData hero = NewHero(id, entry->InitialRarity);
  SaveHero(context, call.accountUid, hero);
  CountHeroStats(context, call.accountUid);
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::TakeHero, 1, id);
  chat::PostClanNews(context, call.accountUid, "heroact", id);
  Json reply = HeroReply(hero);
  reply.Set("quests", quests::QuestsJson(context, call.accountUid));
  return reply;
}

// A hero that is the player's at level 0 is bought into play.
Json ActivateHero(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  Json body = ObjectBody(request);
  auto entry = RequireEntry(context, id);
  auto hero = LoadHero(context, call.accountUid, id);
  if (!hero) RequireHeroGiven(context, call.accountUid, id);
  Quad price = HirePrice(context, call.accountUid, *entry, body);
  if (hero && hero->State != HeroState::Inactive) Refuse(409, "The hero is already active");
  ChargeGold(context, call.accountUid, price);
  HeroData active = hero ? *hero : NewHero(id, RequireEntry(context, id)->InitialRarity);
  active.State = HeroState::Active;
  active.Level = 1;
  SaveHero(context, call.accountUid, active);
  // The clan hears of a hero new to the member, not of one brought back into play after a ritual.
  if (!hero) {
    CountHeroStats(context, call.accountUid);
    quests::AdvanceQuests(context, call.accountUid, config::QuestType::TakeHero, 1, id);
    chat::PostClanNews(context, call.accountUid, "heroact", id);
  }
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::ActivateHero, 1, id);
  Json reply = HeroReply(active);
  reply.Set("quests", quests::QuestsJson(context, call.accountUid));
  return reply;
}

Json UpgradeStars(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  auto entry = RequireEntry(context, id);
  HeroData hero = RequireActiveHero(context, call.accountUid, id);
  auto row = Heroes(context).GetStarUpgradeEntry(&entry->Stars, hero.Stars + 1);
  if (!row) Refuse(409, "The hero has its top star");
  for (const auto& [slot, lootId] : row->Inventory) {
    if (lootId > 0) SpendItem(context, call.accountUid, lootId, 1);
  }
  hero.Stars += 1;
  SaveHero(context, call.accountUid, hero);
  CountHeroStats(context, call.accountUid);
  return HeroReply(hero);
}

Json UpgradeRarity(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  Json body = ObjectBody(request);
  auto lootId = static_cast<std::int32_t>(ReadCount(body, "loot_id", 0, kMaxId));
  bool hidden = lootId == kHiddenRarity;
  auto owned = LoadHero(context, call.accountUid, id);
  if (!owned || (!hidden && !owned->IsActiveAndNotShared())) Refuse(409, "The hero is not yours to change");
  HeroData hero = *owned;
  if (hidden && hero.Level < 1) Refuse(409, "The hero has not been hired");
  auto next = Heroes(context).GetNextRarityEntry(hero.Rarity);
  if (!next) Refuse(409, "The hero has its top rarity");
  if (hidden || lootId == kStarElixir) {
    SpendItem(context, call.accountUid, lootId, 1);
  } else {
    if (lootId != next->Currency) Refuse(400, "The rarity is not paid in that currency");
    SpendItem(context, call.accountUid, lootId, next->Cost);
  }
  hero.Rarity = next->ID;
  SaveHero(context, call.accountUid, hero);
  return HeroReply(hero);
}

Json UpgradeValor(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  Json body = ObjectBody(request);
  auto lootId = static_cast<std::int32_t>(ReadCount(body, "loot_id", 0, kMaxId));
  HeroData hero = RequireActiveHero(context, call.accountUid, id);
  if (hero.Valor >= Heroes(context).MaxHeroValor()) Refuse(409, "The hero has its top valor");
  if (lootId == kValorElixir) {
    SpendItem(context, call.accountUid, lootId, 1);
  } else if (lootId != 0) {
    Refuse(400, "Valor is not paid in that item");
  } else {
    // Ascension: a hero of the highest rarity starts again from level 1 and keeps its gild points.
    auto rarities = Heroes(context).RarityIDs();
    std::int32_t highest = rarities.empty() ? 0 : *std::max_element(rarities.begin(), rarities.end());
    if (hero.Rarity < highest) Refuse(409, "The hero is below the highest rarity");
    hero.Level = 1;
    if (hero.Gild > 0) {
      GrantItem(context, call.accountUid, UniqueLootId(context, LootType::GildPoint), hero.Gild);
      hero.Gild = 0;
    }
    hero.Rarity = 0;
  }
  hero.Valor += 1;
  SaveHero(context, call.accountUid, hero);
  CountHeroStats(context, call.accountUid);
  return HeroReply(hero);
}

// Only one hero holds the gem: giving it to one takes it from the other.
// The infinity gem goes to a damage hero in play, and moves again only a day after it was set
// (`InfinityGemChangeDelay` hours, as the game's gem screen counts them), less the time a request may
// take to arrive.
Json ActivateInfinityGem(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  auto entry = RequireEntry(context, id);
  HeroData hero = RequireActiveHero(context, call.accountUid, id);
  if (entry->Type != HeroType::DPS) Refuse(409, "The gem goes to a damage hero");
  const generic::DateTime now = context.clock.UtcNow();
  const generic::TimeSpan wait = generic::TimeSpan::FromHours(model::constants::InfinityGemChangeDelay) -
                                 generic::TimeSpan::FromSeconds(fights::kReportSeconds);
  for (const HeroData& holder : LoadHeroes(context, call.accountUid))
    if (holder.HasInfinityGem() && holder.InfinityGemSince && now < *holder.InfinityGemSince + wait)
      Refuse(409, "The gem was moved within the day");
  for (HeroData other : LoadHeroes(context, call.accountUid)) {
    if (other.ConfigId != id && other.HasInfinityGem()) {
      other.InfinityGemSince.reset();
      SaveHero(context, call.accountUid, other);
    }
  }
  hero.InfinityGemSince = now;
  SaveHero(context, call.accountUid, hero);
  return HeroReply(hero);
}

// The heroes whose place the game may hold wrong since he sent them: those standing at a realm entity,
// and those at home, among them every hero the server brought back without the game's asking (a party
// destroyed or sent home, a lend returned), as the server keeps them. A hero on another mission, one
// lent out and a fallen one are left out: their places are told by their own features.
Json PendingHeroes(const ServerRequest&, RouteContext& context, const GameCall& call) {
  std::vector<HeroData> pending;
  for (HeroData& hero : LoadHeroes(context, call.accountUid)) {
    const bool atRealm = hero.State == HeroState::Entiting || hero.State == HeroState::EntitingInactive;
    const bool home = (hero.State == HeroState::Active || hero.State == HeroState::Inactive) &&
                      hero.MisssionId.IsDefault() && !hero.Shared;
    if (atRealm || home) pending.push_back(std::move(hero));
  }
  Json reply = Json::MakeObject();
  reply.Set("pending_heroes", HeroesJson(pending));
  return reply;
}

// The hero a gild action names: owned, not shared and not away on a mission; active or not.
HeroData RequireGildHero(RouteContext& context, const std::string& account, std::int32_t id) {
  auto hero = LoadHero(context, account, id);
  if (!hero || hero->Shared || model::hero_state::IsOnMission(hero->State))
    Refuse(409, "The hero is not yours to gild");
  return *hero;
}

std::int32_t GildLimit(const RouteContext& context, const HeroData& hero) {
  auto rarity = Heroes(context).GetRarityEntry(hero.Rarity);
  if (!rarity) return 0;
  return rarity->MaxGildLevel;
}

bool Gildable(const RouteContext& context, const HeroData& hero) {
  if (hero.ConfigId <= kMainHero || Heroes(context).NpcIDs().contains(hero.ConfigId)) return false;
  return hero.Gild < std::min(GildLimit(context, hero), GameData::Of(context).Global().GildCap());
}

Json UpgradeGilds(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  Json body = ObjectBody(request);
  auto count = static_cast<std::int32_t>(ReadCount(body, "count", 1, 1'000'000));
  HeroData hero = RequireGildHero(context, call.accountUid, id);
  if (!Gildable(context, hero) || hero.Gild + count > GildLimit(context, hero))
    Refuse(409, "The hero can't take that many gilds");
  const auto& global = GameData::Of(context).Global();
  SpendItem(context, call.accountUid, UniqueLootId(context, LootType::Soul),
            static_cast<std::int64_t>(count) * global.GildSoulsCost());
  SpendItem(context, call.accountUid, UniqueLootId(context, LootType::GildPoint), count);
  hero.Gild += count;
  SaveHero(context, call.accountUid, hero);
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::UpgradeHeroGreenStars, count, 0);
  return HeroReply(hero);
}

Json ResetGilds(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  HeroData hero = RequireGildHero(context, call.accountUid, id);
  if (hero.Gild <= 0) Refuse(409, "The hero has no gilds");
  SpendItem(context, call.accountUid, UniqueLootId(context, LootType::Soul),
            GameData::Of(context).Global().DegildSoulsCost());
  GrantItem(context, call.accountUid, UniqueLootId(context, LootType::GildPoint), hero.Gild);
  hero.Gild = 0;
  SaveHero(context, call.accountUid, hero);
  return HeroReply(hero);
}

// Hidden gild points gild a hero where it can take them; the rest become ordinary gild points. The
// server decides how many the hero takes, whatever the client claims.
Json UpgradeHiddenGilds(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 0, kMaxId);
  Json body = ObjectBody(request);
  auto count = static_cast<std::int32_t>(ReadCount(body, "count", 1, 1'000'000));
  ReadCount(body, "gilds", 0, 1'000'000, 0);
  SpendItem(context, call.accountUid, UniqueLootId(context, LootType::GildPointHidden), count);
  std::int32_t gilds = 0;
  HeroData hero;
  if (id != 0) {
    if (auto owned = LoadHero(context, call.accountUid, id);
        owned && owned->IsActiveAndNotShared() && Gildable(context, *owned)) {
      hero = *owned;
      std::int32_t limit = std::min(GildLimit(context, hero), GameData::Of(context).Global().GildCap());
      gilds = std::min(limit - hero.Gild, count);
      hero.Gild += gilds;
      SaveHero(context, call.accountUid, hero);
    }
  }
  if (gilds < count)
    GrantItem(context, call.accountUid, UniqueLootId(context, LootType::GildPoint), count - gilds);
  Json reply = HeroReply(hero);
  reply.Set("igild_added", gilds);
  return reply;
}

// Bottles to revive with that many hours left: the first row whose hours it reaches.
std::int64_t ReviveCost(const RouteContext& context, double hours) {
  std::int64_t whole = std::isfinite(hours) && hours > 0 ? static_cast<std::int64_t>(hours) : 0;
  const auto& rows = Heroes(context).ReviveData();
  if (rows.empty()) return 10;
  for (const auto& row : rows) {
    if (whole >= row.Hours) return row.Cost;
  }
  return rows.front().Cost;
}

bool IsDead(const HeroData& hero) { return hero.Dead() || hero.State == HeroState::DeadInactive; }

// Bottles to bring a dead hero back now: none once his time has passed or all but passed.
std::int64_t ReviveCostOf(const RouteContext& context, const HeroData& hero, generic::DateTime now) {
  const generic::DateTime over = now + generic::TimeSpan::FromSeconds(model::hero_prices::ReviveGraceSeconds);
  if (!hero.DeadUntil || *hero.DeadUntil <= over) return 0;
  return ReviveCost(context, (*hero.DeadUntil - now).TotalHours());
}

void Revive(HeroData& hero) {
  hero.State = hero.State == HeroState::Dead ? HeroState::Active : HeroState::Inactive;
  hero.DeadUntil.reset();
}

constexpr std::size_t kMostCampRevivals = 100;
constexpr std::size_t kMostShareIdSize = 64;

// The camp cards a party's revival names: each a share id, once.
std::vector<std::string> ReadShares(const Json& body) {
  std::vector<std::string> ids;
  const Json* shares = body.Find("shares");
  if (shares == nullptr || shares->IsNull()) return ids;
  if (!shares->IsArray() || shares->AsArray().size() > kMostCampRevivals)
    Refuse(400, "The shared heroes are not a short list");
  for (const Json& share : shares->AsArray()) {
    const std::string* id = share.IfString();
    if (id == nullptr || id->empty() || id->size() > kMostShareIdSize)
      Refuse(400, "A shared hero is named by his share's id");
    if (std::find(ids.begin(), ids.end(), *id) != ids.end()) Refuse(400, "A shared hero is named twice");
    ids.push_back(*id);
  }
  return ids;
}

// Dead heroes come back: for free once their time has passed or all but passed, else for bottles by the
// hours left. A party's revival names besides the dead heroes of the clan's camp that it takes, each
// for a horseshoe and his bottles, paid by the reviver; the hero stays his lender's, lent. A camp card
// that is not the clan's to take, or not dead, is answered 206 with nothing revived or spent, which
// the game reads as a camp card it could not revive and asks for the camp again.
GameReply ReviveMany(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  auto ids = ReadCounts(body, "heroes", 1, kMaxId, kMaxBatchHeroes);
  const std::vector<std::string> shares = ReadShares(body);
  const generic::DateTime now = context.clock.UtcNow();
  std::int64_t bottles = 0;
  std::vector<HeroData> revived;
  for (std::int64_t id : ids) {
    auto hero = LoadHero(context, call.accountUid, static_cast<std::int32_t>(id));
    if (!hero || hero->Shared) Refuse(409, "The hero is not yours to revive");
    if (IsDead(*hero)) {
      bottles += ReviveCostOf(context, *hero, now);
      Revive(*hero);
    }
    revived.push_back(*hero);
  }
  std::vector<std::pair<std::string, HeroData>> lent;
  if (!shares.empty()) {
    const std::optional<world::ClanMembership> membership = world::MembershipOf(context, call.accountUid);
    for (const std::string& id : shares) {
      std::optional<clans::CampShare> share =
          membership ? clans::FindShare(context, membership->clanId, id) : std::nullopt;
      std::optional<HeroData> hero =
          share ? LoadHero(context, share->lender, share->heroId) : std::optional<HeroData>();
      if (!hero || !hero->Shared || !IsDead(*hero)) {
        Json reply = Json::MakeObject();
        reply.Set("heroes", Json::MakeArray());
        return GameReply::Partial(std::move(reply));
      }
      bottles += ReviveCostOf(context, *hero, now);
      Revive(*hero);
      lent.emplace_back(share->lender, std::move(*hero));
    }
  }
  if (bottles > 0) SpendItem(context, call.accountUid, UniqueLootId(context, LootType::Bottle), bottles);
  if (!lent.empty())
    SpendItem(context, call.accountUid, model::client_consts::loot::DarkCastleItem.ID,
              static_cast<std::int64_t>(lent.size()));
  for (const HeroData& hero : revived) SaveHero(context, call.accountUid, hero);
  for (const auto& [lender, hero] : lent) SaveHero(context, lender, hero);
  Json reply = Json::MakeObject();
  reply.Set("heroes", HeroesJson(revived));
  return GameReply::Object(std::move(reply));
}

std::size_t RuneSlot(const Json& body, const HeroData& hero) {
  auto slot = ReadCount(body, "slot_no", 0, 1000);
  if (static_cast<std::size_t>(slot) >= hero.Runes.size()) Refuse(400, "The hero has no such rune slot");
  return static_cast<std::size_t>(slot);
}

// Runes go only into the sockets of a hero whose valor or rarity opens them, and the same rune
// twice only where the battle rules allow it.
Json InsertRune(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  Json body = ObjectBody(request);
  auto lootId = static_cast<std::int32_t>(ReadCount(body, "loot_id", 1, kMaxId));
  HeroData hero = RequireActiveHero(context, call.accountUid, id);
  std::size_t slot = RuneSlot(body, hero);
  const auto& battler = GameData::Of(context).Battler();
  if (!battler.GetRuneEntryByLoot(lootId)) Refuse(400, "That is not a rune");
  if (hero.Valor < 1 && hero.Rarity < battler.RuneRarityId()) Refuse(409, "The hero has no rune sockets yet");
  if (hero.Runes[slot] > 0) Refuse(409, "The rune slot is taken");
  if (!battler.AllowSameRunes() &&
      std::find(hero.Runes.begin(), hero.Runes.end(), lootId) != hero.Runes.end())
    Refuse(409, "The hero carries that rune already");
  SpendItem(context, call.accountUid, lootId, 1);
  hero.Runes[slot] = lootId;
  SaveHero(context, call.accountUid, hero);
  return HeroReply(hero);
}

// A paid removal costs the rune's price in bottles and always gives the rune back; a second copy of
// a rune comes out for nothing; a free removal keeps the rune only by the rune's chance. The server
// prices and draws, so a request cannot name its own price or outcome.
Json RemoveRune(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  Json body = ObjectBody(request);
  auto lootId = static_cast<std::int32_t>(ReadCount(body, "loot_id", 1, kMaxId));
  auto cost = ReadCount(body, "cost", 0, 1'000'000, 0);
  HeroData hero = RequireActiveHero(context, call.accountUid, id);
  std::size_t slot = RuneSlot(body, hero);
  if (hero.Runes[slot] != lootId) Refuse(409, "The slot holds another rune");
  const auto& battler = GameData::Of(context).Battler();
  auto rune = battler.GetRuneEntryByLoot(lootId);
  if (!rune) Refuse(409, "The slot holds no known rune");
  const bool duplicate =
      !battler.AllowSameRunes() && std::count(hero.Runes.begin(), hero.Runes.end(), lootId) >= 2;
  bool kept = true;
  if (cost > 0) {
    if (duplicate || cost != std::max(rune->PullCost, 0))
      Refuse(409, "The removal's price is not the rune's");
    SpendItem(context, call.accountUid, UniqueLootId(context, LootType::Bottle), cost);
  } else if (!duplicate) {
    kept = context.Draws().Unit() < static_cast<double>(rune->PullChance);
  }
  hero.Runes[slot] = 0;
  if (kept) GrantItem(context, call.accountUid, lootId, 1);
  SaveHero(context, call.accountUid, hero);
  Json reply = HeroReply(hero);
  reply.Set("success", kept ? 1 : 0);
  return reply;
}

void SpendFormats(RouteContext& context, const std::string& account,
                  const std::vector<config::LootFormat>& price) {
  for (const auto& item : price) {
    if (item.IsPack) Refuse(500, "A price names a pack");
    SpendItem(context, account, item.ID, item.Count);
  }
}

Json UpgradeBlessing(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  Json body = ObjectBody(request);
  HeroData hero = RequireActiveHero(context, call.accountUid, id);
  auto cap = ReadCount(body, "cap", 1, 1'000'000);
  if (cap != hero.Cap + 1) Refuse(409, "The blessing is not at the level before that one");
  const auto* price = Heroes(context).GetBlessing(hero.Cap + 1);
  if (price == nullptr || price->empty()) Refuse(409, "The hero has its top blessing");
  SpendFormats(context, call.accountUid, *price);
  hero.Cap += 1;
  SaveHero(context, call.accountUid, hero);
  return HeroReply(hero);
}

// A reset hands back what the levels or nodes cost.
Json RefundReply(const HeroData& hero, const std::map<std::int32_t, std::int64_t>& refund) {
  Json reply = HeroReply(hero);
  Json loot = Json::MakeObject();
  for (const auto& [lootId, amount] : refund) loot.Set(std::to_string(lootId), amount);
  reply.Set("loot", std::move(loot));
  return reply;
}

Json ResetBlessing(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  ObjectBody(request);
  HeroData hero = RequireActiveHero(context, call.accountUid, id);
  if (hero.Cap < 1) Refuse(409, "The hero has no blessing");
  std::map<std::int32_t, std::int64_t> refund;
  for (std::int32_t level = 1; level <= hero.Cap; ++level) {
    if (const auto* price = Heroes(context).GetBlessing(level)) {
      for (const auto& item : *price) {
        if (!item.IsPack) refund[item.ID] += item.Count;
      }
    }
  }
  for (const auto& [lootId, amount] : refund) GrantItem(context, call.accountUid, lootId, amount);
  hero.Cap = 0;
  SaveHero(context, call.accountUid, hero);
  return RefundReply(hero, refund);
}

Json UpgradeTalent(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  Json body = ObjectBody(request);
  auto nodeId = static_cast<std::int32_t>(ReadCount(body, "node", 1, kMaxId));
  HeroData hero = RequireActiveHero(context, call.accountUid, id);
  auto learned = [&](std::int32_t node) {
    return std::find(hero.Talents.begin(), hero.Talents.end(), node) != hero.Talents.end();
  };
  if (learned(nodeId)) Refuse(409, "The talent is learned already");
  const GameData& data = GameData::Of(context);
  auto node = data.Talents().GetNode(nodeId);
  if (!node || !node->Items || node->Items->empty()) Refuse(400, "Unknown talent");
  // Only a node of the tree of the hero's own battle card can be learned.
  auto entry = Heroes(context).GetHeroEntry(hero.ConfigId);
  auto card = entry ? data.Battler().FindByLootId(entry->HeroLootID) : nullptr;
  auto tree = card ? data.Talents().GetTree(card->Talents) : nullptr;
  if (!tree || std::find(tree->Nodes.begin(), tree->Nodes.end(), nodeId) == tree->Nodes.end())
    Refuse(400, "The talent is not in the hero's tree");
  for (std::int32_t before : node->DependsOn) {
    if (!learned(before)) Refuse(409, "The talent needs another first");
  }
  if (hero.Valor < node->Valor) Refuse(409, "The hero's valor is too low for the talent");
  SpendFormats(context, call.accountUid, *node->Items);
  hero.Talents.push_back(nodeId);
  SaveHero(context, call.accountUid, hero);
  return HeroReply(hero);
}

Json ResetTalents(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, kMaxId);
  ObjectBody(request);
  HeroData hero = RequireActiveHero(context, call.accountUid, id);
  std::map<std::int32_t, std::int64_t> refund;
  for (std::int32_t nodeId : hero.Talents) {
    auto node = GameData::Of(context).Talents().GetNode(nodeId);
    if (!node || !node->Items) continue;
    for (const auto& item : *node->Items) {
      if (!item.IsPack) refund[item.ID] += item.Count;
    }
  }
  for (const auto& [lootId, amount] : refund) GrantItem(context, call.accountUid, lootId, amount);
  hero.Talents.clear();
  SaveHero(context, call.accountUid, hero);
  return RefundReply(hero, refund);
}

// The run starts again: every hero but the clicking one goes back to level 0 (keeping its gilds,
// stars, rarity and equipment), the purse empties and the levels restart; the highest level reached
// stays, and the inactive souls become souls, as the game moves them on its side. The clan hears of
// the ritual, the level of the run it ended and the souls it moved. A ritual comes only once
// "dark_ritual_cooldown" has passed since the last, as the game's ascension popup waits it out (less
// the requests' way, for a game whose synced clock runs a little ahead), and only with the ascension
// ability unlocked, as the game's ability bar offers it: its hero in play at the level that unlocks it;
// 409 and nothing changed else.
Json DarkRitual(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  ObjectBody(request);
  if (AbilityLocked(context, call.accountUid, config::AbilityType::Ascension))
    Refuse(409, "The ascension ability is locked");
  if (auto last = LastAscensionAt(context, call.accountUid)) {
    const generic::TimeSpan wait = GameData::Of(context).Global().DarkRitualCooldown() -
                                   generic::TimeSpan::FromSeconds(fights::kReportSeconds);
    if (context.clock.UtcNow() - *last < wait) Refuse(409, "The dark ritual is cooling down");
  }
  const std::int64_t ritualLevel = LoadRunLevels(context, call.accountUid).currentMaxLevel;
  const std::int64_t souls = TransferInactiveSouls(context, call.accountUid);
  std::vector<HeroData> heroes = LoadHeroes(context, call.accountUid);
  for (HeroData& hero : heroes) {
    auto entry = Heroes(context).GetHeroEntry(hero.ConfigId);
    bool clicking = entry && entry->Type == HeroType::ClickDamage;
    hero.Level = clicking ? 1 : 0;
    if (!clicking && hero.State == HeroState::Active) hero.State = HeroState::Inactive;
    // A hero lying dead is to be hired anew as well, his death over.
    if (!clicking && hero.State == HeroState::Dead) {
      hero.State = HeroState::Inactive;
      hero.DeadUntil.reset();
    }
    // A hero away at a mine or a realm entity stays there, and comes home inactive, as the game's
    // own ascension of a hero has it.
    if (!clicking && hero.State == HeroState::Mining) hero.State = HeroState::MiningInactive;
    if (!clicking && hero.State == HeroState::Entiting) hero.State = HeroState::EntitingInactive;
    hero.InfinityGemSince.reset();
    SaveHero(context, call.accountUid, hero);
  }
  PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  player.gold = Quad::Zero;
  SavePlayer(context, player);
  ResetAbilities(context, call.accountUid);
  const RunLevels run;
  SaveRunLevels(context, call.accountUid, run);
  achievements::AddToStat(context, call.accountUid, config::AchievementType::AscensionsCount, Quad(1));
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::PerformDarkRitual, 1, 0);
  chat::PostRitual(context, call.accountUid, "darkritual", souls, ritualLevel);
  Json state = Json::MakeObject();
  state.Set("max_reached_level", player.maxReachedLevel);
  state.Set("current_max_level", run.currentMaxLevel);
  state.Set("current_progress", run.currentProgress);
  state.Set("current_level", run.currentLevel);
  Json reply = Json::MakeObject();
  reply.Set("heroes", HeroesJson(heroes));
  reply.Set("gold", 0);
  reply.Set("souls", ItemAmount(context, call.accountUid, UniqueLootId(context, LootType::Soul)));
  reply.Set("state", std::move(state));
  return reply;
}

}  // namespace

void InstallHeroRoutes(GameRoutes& routes) {
  const std::string hero = "/api/profile/heroes/(\\d+)";
  routes.Add("POST", "/api/profile/heroes/upgrade_levels", Access::Session, UpgradeLevels)
      .AddReply("POST", "/api/profile/heroes/revive_many", Access::Session, ReviveMany)
      .Add("POST", "/api/profile/heroes/perform_dark_ritual", Access::Session, DarkRitual)
      .Add("GET", "/api/profile/heroes", Access::Session, PendingHeroes)
      .Add("POST", hero, Access::Session, CreateHero)
      .Add("POST", hero + "/activate", Access::Session, ActivateHero)
      .Add("POST", hero + "/upgrade_stars", Access::Session, UpgradeStars)
      .Add("POST", hero + "/upgrade_rarity", Access::Session, UpgradeRarity)
      .Add("POST", hero + "/upgrade_valor", Access::Session, UpgradeValor)
      .Add("POST", hero + "/activate_infinity_gem", Access::Session, ActivateInfinityGem)
      .Add("POST", hero + "/upgrade_guild", Access::Session, UpgradeGilds)
      .Add("POST", hero + "/reset_guild", Access::Session, ResetGilds)
      .Add("POST", hero + "/upgrade_guild_hidden", Access::Session, UpgradeHiddenGilds)
      .Add("POST", hero + "/insert_rune", Access::Session, InsertRune)
      .Add("POST", hero + "/remove_rune", Access::Session, RemoveRune)
      .Add("POST", hero + "/upgrade_blessing", Access::Session, UpgradeBlessing)
      .Add("POST", hero + "/reset_blessing", Access::Session, ResetBlessing)
      .Add("POST", hero + "/upgrade_talent", Access::Session, UpgradeTalent)
      .Add("POST", hero + "/reset_talents", Access::Session, ResetTalents);
}

}  // namespace orvik::local_server::game
