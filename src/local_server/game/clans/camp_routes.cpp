/*
 * Keeps the heroes that clan members lend to their clan in the table clan_hero_shares and answers
 * the routes that list, lend and take them back. Lending sets the hero's Shared flag and adds a
 * row; EndLend undoes both, so the two have to change together. A row may outlive its lender's
 * membership while a realm party still holds the hero, so readers choose between AllShares, which
 * takes the rows as stored, and LoadShares, which drops those of leavers. The routes that change
 * the camp finish by building the camp list again from the store.
 */
#include "local_server/game/clans/camp_routes.h"

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "config/battler/battler_config.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/clan_members.h"
#include "model/heroes/hero_data.h"
#include "model/time/client_consts.h"

namespace orvik::local_server::game::clans {

using generic::Json;

namespace {

constexpr std::size_t kMostHeroesAShare = 100;

// One row of clan_hero_shares without its clan and time. The hero is the lender's ConfigId for
// him, not the battler id of his card, and it names a hero only together with the owner.
struct Share {
  std::string id;
  std::string owner;
  std::int32_t hero = 0;
};

// The caller's own clan, which must be the one the path names; a stranger may not look in.
void RequireMember(RouteContext& context, const GameCall& call, const std::string& clanId) {
  const std::optional<world::ClanMembership> membership = world::MembershipOf(context, call.accountUid);
  if (!membership || membership->clanId != clanId) Forbidden("Not a member of the clan");
}

// Every share of the clan, a leaver's too while a party still holds his hero.
std::vector<Share> AllShares(RouteContext& context, const std::string& clanId) {
  // Heroes lent in one request carry the same created_at, so the id settles their order and the
  // list comes out the same on each read.
  Statement query = context.db.Prepare(
      "SELECT id, owner, hero FROM clan_hero_shares WHERE clan = ? ORDER BY created_at, id");
  query.Bind(1, clanId);
  // The rows are gathered before the function returns, so callers such as ReturnLentHeroes can
  // delete rows while they walk the list.
  std::vector<Share> shares;
  while (query.Step())
    shares.push_back(Share{query.Text(0), query.Text(1), static_cast<std::int32_t>(query.Int(2))});
  return shares;
}

bool IsMember(RouteContext& context, const std::string& clanId, const std::string& account) {
  const std::optional<world::ClanMembership> membership = world::MembershipOf(context, account);
  return membership && membership->clanId == clanId;
}

// The camp as its members see it: the heroes of the clan's members, a leaver's being gone from it.
std::vector<Share> LoadShares(RouteContext& context, const std::string& clanId) {
  std::vector<Share> shares = AllShares(context, clanId);
  // Only the list in memory is thinned; the leaver's row stays until SettleLeftLends or
  // ReturnLentHeroes ends it.
  std::erase_if(shares, [&](const Share& share) { return !IsMember(context, clanId, share.owner); });
  return shares;
}

// Ends a lend: the camp lists the hero no more and he is his lender's own again.
void EndLend(RouteContext& context, const Share& share) {
  // The row goes even when the hero can't be loaded any more, so a missing hero leaves no entry
  // behind in the camp.
  context.db.Prepare("DELETE FROM clan_hero_shares WHERE id = ?").Bind(1, share.id).Run();
  if (std::optional<model::HeroData> hero = LoadHero(context, share.owner, share.hero)) {
    hero->Shared = false;
    SaveHero(context, share.owner, *hero);
  }
}

Json LenderJson(RouteContext& context, const std::string& id) {
  Json user = Json::MakeObject();
  user.Set("id", id);
  Statement player = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
  player.Bind(1, id);
  // A lender without a row in game_players gets an empty name rather than failing the whole list.
  user.Set("name", player.Step() ? player.Text(0) : std::string());
  user.Set("avatar_url", LoadAvatar(context, id));
  return user;
}

// A lent hero as the camp shows it: its battle card, the hero's state, its lender and, while a clanmate's
// realm party holds him, that clanmate.
std::optional<Json> ShareJson(RouteContext& context, const std::string& clanId, const Share& share) {
  const std::optional<model::HeroData> hero = LoadHero(context, share.owner, share.hero);
  const auto entry = GameData::Of(context).Battler().FindByHeroId(share.hero);
  // Without the hero or his battle card there is nothing to show; CampReply then passes over this
  // share and still lists the others.
  if (!hero || !entry) return std::nullopt;
  Json card = Json::MakeObject();
  card.Set("battler_id", entry->ID);
  card.Set("config_id", hero->ConfigId);
  card.Set("rarity", hero->Rarity);
  card.Set("stars", hero->Stars);
  card.Set("count", 1);
  card.Set("guild_rank", hero->Gild);
  card.Set("valor_rank", hero->Valor);
  card.Set("cap", hero->Cap);
  Json runes = Json::MakeArray();
  for (std::int32_t rune : hero->Runes) runes.Push(rune);
  card.Set("runes", std::move(runes));
  Json talents = Json::MakeArray();
  for (std::int32_t talent : hero->Talents) talents.Push(talent);
  card.Set("talents", std::move(talents));
  card.Set("state", std::string(model::hero_state::ToText(hero->State)));
  if (hero->DeadUntil) card.Set("dead_till", hero->DeadUntil->ToString());
  card.Set("user", LenderJson(context, share.owner));
  Json json = Json::MakeObject();
  json.Set("id", share.id);
  json.Set("hero", std::move(card));
  // The key "party" is set only while a party holds the hero, so its absence means that he is
  // free.
  if (std::optional<realm::RealmParty> party =
          realm::PartyHoldingLent(context, clanId, share.owner, share.hero)) {
    Json held = Json::MakeObject();
    held.Set("user", LenderJson(context, party->account));
    json.Set("party", std::move(held));
  }
  return json;
}

Json CampReply(RouteContext& context, const std::string& clanId) {
  Json list = Json::MakeArray();
  for (const Share& share : LoadShares(context, clanId))
    if (std::optional<Json> json = ShareJson(context, clanId, share)) list.Push(std::move(*json));
  Json reply = Json::MakeObject();
  reply.Set("hero_shares", std::move(list));
  return reply;
}

Json ListRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string clanId = request.matches[0];
  RequireMember(context, call, clanId);
  return CampReply(context, clanId);
}

// Lends heroes of the caller's, each once, active (a hero at a mine or a realm entity is not) and not
// lent already, for a camp item each. The clan's newcomer lends nothing yet: the game only tells him so.
Json LendRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string clanId = request.matches[0];
  RequireMember(context, call, clanId);
  // The membership can be dereferenced here because RequireMember has just refused a caller
  // without one.
  if (world::MembershipOf(context, call.accountUid)->newbie) Forbidden("A newcomer lends nothing yet");
  // Ids are read within 1 and the largest int32, so the narrowing cast in the loop below loses
  // nothing.
  const std::vector<std::int64_t> ids = ReadCounts(
      ObjectBody(request), "config_id", 1, std::numeric_limits<std::int32_t>::max(), kMostHeroesAShare);
  if (ids.empty()) Refuse(400, "No heroes to lend");
  std::set<std::int64_t> seen;
  std::vector<model::HeroData> heroes;
  // This loop only checks and collects. The item is spent and rows are written after each id has
  // passed, so a request naming 7, 9 and 7 is refused at the second 7 with nothing paid or lent.
  for (std::int64_t id : ids) {
    if (!seen.insert(id).second) Refuse(400, "A hero is named twice");
    const auto heroId = static_cast<std::int32_t>(id);
    if (!GameData::Of(context).Battler().FindByHeroId(heroId)) Refuse(400, "The hero has no battle card");
    heroes.push_back(RequireActiveHero(context, call.accountUid, heroId));
  }
  // The whole price is taken at once, one item a hero: three heroes cost three.
  SpendItem(context, call.accountUid, model::client_consts::loot::DarkCastleItem.ID,
            static_cast<std::int64_t>(heroes.size()));
  const std::int64_t now = context.clock.UtcNow().Ticks();
  // Walked by reference, so that the heroes put in the reply below carry the Shared flag as it was
  // saved.
  for (model::HeroData& hero : heroes) {
    hero.Shared = true;
    SaveHero(context, call.accountUid, hero);
    context.db
        .Prepare("INSERT INTO clan_hero_shares (id, clan, owner, hero, created_at) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, backend::NewGuid())
        .Bind(2, clanId)
        .Bind(3, call.accountUid)
        .Bind(4, hero.ConfigId)
        .Bind(5, now)
        .Run();
  }
  Json reply = CampReply(context, clanId);
  reply.Set("heroes", HeroesJson(heroes));
  return reply;
}

// Takes a hero back to its lender; only the lender may. While a clanmate's party holds him he stays
// lent: the reply is 206 with the hero as he is, which the game tells its player.
GameReply ReturnRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string clanId = request.matches[0];
  const std::string shareId = request.matches[1];
  RequireMember(context, call, clanId);
  Statement query = context.db.Prepare("SELECT owner, hero FROM clan_hero_shares WHERE id = ? AND clan = ?");
  query.Bind(1, shareId).Bind(2, clanId);
  // The query asks for the clan as well as the id, so a share of another clan's camp is answered
  // as not found, before its owner is compared.
  if (!query.Step()) NotFound("No such hero in the camp");
  if (query.Text(0) != call.accountUid) Forbidden("The hero is not yours to take back");
  const Share share{shareId, call.accountUid, static_cast<std::int32_t>(query.Int(1))};
  // Read once, before the lend may end, since the same answer decides both whether to end it and
  // which status the reply has.
  const bool held = realm::PartyHoldingLent(context, clanId, share.owner, share.hero).has_value();
  if (!held) EndLend(context, share);
  Json reply = CampReply(context, clanId);
  // Loaded anew after EndLend, so the reply shows the Shared flag cleared when the lend ended and
  // unchanged when a party holds him.
  if (std::optional<model::HeroData> hero = LoadHero(context, call.accountUid, share.hero))
    reply.Set("hero", hero->ToJson());
  return held ? GameReply::Partial(std::move(reply)) : GameReply::Object(std::move(reply));
}

}  // namespace

bool IsLent(RouteContext& context, const std::string& clanId, const std::string& lender,
            std::int32_t heroId) {
  Statement query =
      context.db.Prepare("SELECT 1 FROM clan_hero_shares WHERE clan = ? AND owner = ? AND hero = ?");
  query.Bind(1, clanId).Bind(2, lender).Bind(3, static_cast<std::int64_t>(heroId));
  // A row alone isn't enough: a leaver's hero still held by a party has one, yet he no longer
  // counts as lent.
  return query.Step() && IsMember(context, clanId, lender);
}

std::optional<CampShare> FindShare(RouteContext& context, const std::string& clanId,
                                   const std::string& shareId) {
  Statement query = context.db.Prepare("SELECT owner, hero FROM clan_hero_shares WHERE id = ? AND clan = ?");
  query.Bind(1, shareId).Bind(2, clanId);
  if (!query.Step()) return std::nullopt;
  CampShare share{query.Text(0), static_cast<std::int32_t>(query.Int(1))};
  // Applies the same rule as LoadShares, so a share that the camp doesn't list can't be found by
  // its id either.
  if (!IsMember(context, clanId, share.lender)) return std::nullopt;
  return share;
}

void ReturnLentHeroes(RouteContext& context, const std::string& clanId, const std::string& account) {
  // AllShares is needed here: clan_routes.cpp calls this after world::LeaveClan, when LoadShares
  // would already leave out the player's rows and nothing would be given back.
  for (const Share& share : AllShares(context, clanId))
    if (share.owner == account && !realm::PartyHoldingLent(context, clanId, account, share.hero))
      EndLend(context, share);
}

void SettleLeftLends(RouteContext& context, const std::string& clanId) {
  // Lends of present members are left alone, and a leaver's hero still held is passed over, to be
  // settled by a later call once his party is gone.
  for (const Share& share : AllShares(context, clanId))
    if (!IsMember(context, clanId, share.owner) &&
        !realm::PartyHoldingLent(context, clanId, share.owner, share.hero))
      EndLend(context, share);
}

void InstallCampRoutes(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS clan_hero_shares (id TEXT PRIMARY KEY, clan TEXT NOT NULL, owner TEXT NOT"
      " NULL, hero INTEGER NOT NULL, created_at INTEGER NOT NULL)");
  // The captured groups reach the handlers in order: matches[0] is the clan and, for DELETE,
  // matches[1] is the share. DELETE goes through AddReply because ReturnRoute picks its own
  // status.
  const std::string shares = "/api/clans/([0-9A-Za-z-]+)/clan_hero_shares";
  routes.Add("GET", shares + "/?", Access::Session, ListRoute)
      .Add("POST", shares + "/?", Access::Session, LendRoute)
      .AddReply("DELETE", shares + "/([0-9A-Za-z-]+)", Access::Session, ReturnRoute);
}

}  // namespace orvik::local_server::game::clans
