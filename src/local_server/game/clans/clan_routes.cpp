// The clan routes: a clan's profile, founding and editing, the search, joining and leaving, kicks and
// ranks. Every right is read from the server's own store (the caller's membership and rank), never
// from the request; the founding price is the game's constant in the currency the player chose. Each
// change of the clan's members tells of itself: a line in the clan's channel, as the line of the one
// who made it, and a clan letter to those it concerns (docs/player_services.md lists them).
#include "local_server/game/clans/clan_routes.h"

#include <algorithm>
#include <cctype>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_data.h"
#include "config/networking/networking_config.h"
#include "generic/text/parsing.h"
#include "generic/text/string_extensions.h"
#include "generic/text/utf8.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/arena/arena_routes.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/clans/camp_routes.h"
#include "local_server/game/clans/science_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/realm/realm_battles.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/realm/realm_titles.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/name_folding.h"
#include "local_server/server/player_text.h"
#include "local_server/server/shared_answers.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/letter_store.h"
#include "model/clans/clan_logo.h"
#include "model/players/clan_permissions.h"

namespace orvik::local_server::game::clans {

using generic::DateTime;
using generic::Json;
using model::ClanPrivacy;
using model::ClanRank;

namespace {

// The editor's other texts: a flag's three letters and an emblem's name.
constexpr PlayerTextField kCountry{"country", 3, 3};
constexpr PlayerTextField kEmblem{"emblem", 1, 64};
// The clan letters' subtypes, as the mail reads them.
constexpr std::int32_t kJoinLevelRaised = 2;
constexpr std::int32_t kMemberJoined = 3;
constexpr std::int32_t kMemberRankChanged = 4;
constexpr std::int32_t kMemberKicked = 5;
constexpr std::int32_t kMemberLeft = 6;
constexpr std::int32_t kLeadRequested = 8;
constexpr std::int32_t kMaxMembers = 40;
constexpr std::int32_t kAdminLimit = 3;
// After leaving or being sent away a player waits a day before joining a clan again.
const generic::TimeSpan kJoinLock = generic::TimeSpan::FromHours(24);
// Asking for a clan's lead: a month's membership, a level past 1500, and a month and six minutes
// since the lead last passed on.
const generic::TimeSpan kOwnershipMembership = generic::TimeSpan::FromDays(30);
constexpr std::int32_t kOwnershipLevel = 1500;
const generic::TimeSpan kOwnershipBlock = generic::TimeSpan::FromMinutes(43206);

// Players' ids are kept in lower case, whatever case the address carries.
std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string ReadText(const Json& body, const PlayerTextField& field) {
  const Json* value = body.Find(field.name);
  const std::string* text = value ? value->IfString() : nullptr;
  if (!text) Refuse(400, "The request has no " + std::string(field.name));
  RequirePlayerText(*text, field);
  return *text;
}

// A flag's code as the flags table and the profile's flag keep it: three capitals, A to Z.
bool IsFlagCode(std::string_view code) {
  return code.size() == 3 && std::ranges::all_of(code, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The clan's editable fields as the editor sends them, each checked; the name and tag may not be
// another clan's. The name is kept without white space at its ends, as the editor's field trims it,
// so that " Stormwatch" founds no second clan beside "Stormwatch".
void ReadClanFields(RouteContext& context, const Json& body, world::ClanRecord& clan) {
  clan.name = TrimmedName(ReadText(body, player_text::kClanName));
  if (generic::IsBlank(clan.name)) Refuse(400, "The request's name is blank");
  // The form reads 403 as a tag of the wrong form: 3 to 5 Latin letters.
  const Json* prefix = body.Find("prefix");
  const std::string* tag = prefix ? prefix->IfString() : nullptr;
  if (!tag || tag->size() < player_text::kClanTag.minCharacters ||
      tag->size() > player_text::kClanTag.maxCharacters ||
      !std::ranges::all_of(*tag, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
    Forbidden("CLAN_CREATE_TAG_INFO");
  clan.prefix = *tag;
  clan.description = ReadText(body, player_text::kClanDescription);
  std::string country = ReadText(body, kCountry);
  if (!IsFlagCode(country)) Refuse(400, "The request's country is not a flag's code");
  clan.country = country;
  auto privacy = static_cast<ClanPrivacy>(ReadCount(body, "privacy", 1, 3));
  clan.privacy = privacy;
  clan.minLevel = static_cast<std::int32_t>(ReadCount(body, "min_level", 0, 1'000'000'000, 0));
  clan.minInfluence = ReadCount(body, "min_influence", 0, INT64_MAX, 0);
  clan.minScience = ReadCount(body, "min_science", 0, INT64_MAX, 0);
  std::string emblem = ReadText(body, kEmblem);
  if (!model::ClanLogo::FromString(emblem)) Refuse(400, "The request's emblem is not an emblem");
  clan.emblem = emblem;
  if (world::NameTaken(context, clan.name, clan.id)) Conflict("CLAN_CREATE_NAME_TAKEN");
  if (world::PrefixTaken(context, clan.prefix, clan.id)) Conflict("CLAN_CREATE_PREFIX_TAKEN");
}

Json MemberJson(RouteContext& context, const world::BotPopulation& population,
                const world::ClanMemberEntry& member) {
  Json json = Json::MakeObject();
  json.Set("id", member.id);
  json.Set("role", static_cast<std::int32_t>(model::PlayerFlag::None));
  if (member.bot) {
    if (auto bot = population.Find(member.id)) {
      json.Set("name", bot->name);
      json.Set("avatar_url", bot->avatar);
      json.Set("country", bot->country);
      json.Set("max_reached_level", bot->level);
    }
  } else {
    const PlayerRecord player = LoadOrCreatePlayer(context, member.id);
    json.Set("name", player.name);
    json.Set("country", LoadCountry(context, member.id));
    json.Set("avatar_url", LoadAvatar(context, member.id));
    json.Set("max_reached_level", player.maxReachedLevel);
    if (auto seen = LoadActivity(context, member.id).lastSeen)
      json.Set("last_seen_at", backend::TimeText(*seen));
  }
  json.Set("clan_role", static_cast<std::int32_t>(member.rank));
  json.Set("member_since", backend::TimeText(member.since));
  json.Set("newbie", member.newbie);
  return json;
}

Json FullClanJson(RouteContext& context, const world::ClanRecord& clan) {
  Json json = world::ClanRecordJson(context, clan, true);
  const auto population = world::BotPopulation::Of(context);
  Json members = Json::MakeArray();
  for (const auto& member : world::ClanMembersOf(context, clan.id))
    members.Push(MemberJson(context, population, member));
  json.Set("members_info", std::move(members));
  if (auto since = realm::KingsSince(context, clan.id))
    json.Set("realm_owner_since", backend::TimeText(*since));
  return json;
}

world::ClanRecord RequireClan(RouteContext& context, const std::string& clanId) {
  auto clan = world::FindClan(context, clanId);
  if (!clan || clan->privacy == ClanPrivacy::Dead) NotFound("No such clan");
  return *clan;
}

// The caller's membership of that clan; 404 when the caller is not in it.
world::ClanMembership RequireMember(RouteContext& context, const GameCall& call, const std::string& clanId) {
  auto membership = world::MembershipOf(context, call.accountUid);
  if (!membership || membership->clanId != clanId) NotFound("You are not in this clan");
  return *membership;
}

std::int32_t AdminsOf(RouteContext& context, const std::string& clanId) {
  auto members = world::ClanMembersOf(context, clanId);
  return static_cast<std::int32_t>(
      std::ranges::count_if(members, [](const auto& member) { return member.rank == ClanRank::Admin; }));
}

// The manager may manage the target: the leader every other member, an admin those below admins.
bool CanManage(ClanRank manager, ClanRank target) {
  if (manager == ClanRank::Leader) return true;
  if (target == ClanRank::Unknown) return false;
  return manager == ClanRank::Admin && target != ClanRank::Leader && target != ClanRank::Admin;
}

// A clan member as the clan letters name him: the mail shows his name, level and best heroes.
Json UserInfo(RouteContext& context, const std::string& id) {
  const PlayerRecord player = LoadOrCreatePlayer(context, id);
  Json user = Json::MakeObject();
  user.Set("id", id);
  user.Set("name", player.name);
  user.Set("avatar_url", LoadAvatar(context, id));
  user.Set("ascension_count", AscensionCount(context, id));
  user.Set("max_reached_level", player.maxReachedLevel);
  user.Set("best_heroes", BestHeroesJson(context, id));
  return user;
}

// A clan letter of that subtype about the member `user` (none for a letter about the clan alone).
world::Letter ClanLetter(RouteContext& context, const world::ClanRecord& clan, std::int32_t subtype,
                         const std::optional<std::string>& user) {
  world::Letter letter;
  letter.type = "clan_changes";
  letter.body.Set("subtype", subtype);
  letter.body.Set("clan_id", clan.id);
  letter.body.Set("clan_info", world::ClanRecordJson(context, clan, false));
  if (user) letter.body.Set("user_info", UserInfo(context, *user));
  return letter;
}

void PostTo(RouteContext& context, const std::vector<std::string>& recipients, const world::Letter& letter) {
  for (const std::string& recipient : recipients) world::PostLetter(context, recipient, letter);
}

// A line in the clan's channel as the player's own, written while he is of the clan.
void PostClanLine(RouteContext& context, const std::string& account, const std::string& clanId,
                  const std::string& type, Json fields) {
  chat::PostPlayerCard(context, account, "CL-" + clanId, type, std::move(fields));
}

Json NamedLine(const std::string& name) {
  Json fields = Json::MakeObject();
  fields.Set("text", name);
  return fields;
}

// The clan's players who manage its members (its leader and admins), but for `except`.
std::vector<std::string> ManagersOf(RouteContext& context, const std::string& clanId,
                                    const std::string& except) {
  std::vector<std::string> managers;
  for (const auto& member : world::ClanMembersOf(context, clanId))
    if (!member.bot && member.id != except && model::user_permissions::CanManageClan(member.rank))
      managers.push_back(member.id);
  return managers;
}

// Refuses (403, which the game reads as "the clan is in battle") to take a member out of the clan
// while he fights for it: an arena fight of his runs, or a party of his is on its way for the clan.
void RequireOutOfBattle(RouteContext& context, const std::string& account, const std::string& clanId) {
  if (arena::FightRuns(context, account)) Forbidden("The member is in an arena fight");
  const DateTime now = context.clock.UtcNow();
  for (const realm::RealmParty& party : realm::PartiesOf(context, account))
    if (party.clan == clanId && !party.joined && party.arrivesAt > now)
      Forbidden("A party of the member's is on its way");
}

// The clan reads who gave whom which rank, the lead handed over included, as the giver's line; the
// member hears it by letter.
void TellRankChanged(RouteContext& context, const world::ClanRecord& clan, const std::string& giver,
                     const std::string& target, ClanRank rank) {
  Json line = NamedLine(LoadOrCreatePlayer(context, target).name);
  line.Set("role", static_cast<std::int32_t>(rank));
  PostClanLine(context, giver, clan.id, "changedrole", std::move(line));
  world::Letter letter = ClanLetter(context, clan, kMemberRankChanged, target);
  letter.body.Set("changed_by", LoadOrCreatePlayer(context, giver).name);
  letter.body.Set("role", static_cast<std::int32_t>(rank));
  world::PostLetter(context, target, letter);
}

// Hands the lead over: the old leader stays on as an admin where the admin limit leaves him a seat
// (an admin heir frees his own), else as an elder, the rank next below.
void HandLead(RouteContext& context, const world::ClanRecord& clan, const std::string& leader,
              world::ClanMembership leaderMembership, const std::string& heir,
              world::ClanMembership heirMembership) {
  const std::int32_t adminsLeft =
      AdminsOf(context, clan.id) - (heirMembership.rank == ClanRank::Admin ? 1 : 0);
  heirMembership.rank = ClanRank::Leader;
  world::SetMembership(context, heir, heirMembership);
  leaderMembership.rank = adminsLeft < kAdminLimit ? ClanRank::Admin : ClanRank::Elder;
  world::SetMembership(context, leader, leaderMembership);
  world::MarkOwnershipChanged(context, clan.id, context.clock.UtcNow());
  TellRankChanged(context, clan, leader, heir, ClanRank::Leader);
}

Json Show(const ServerRequest& request, RouteContext& context, const GameCall&) {
  world::ClanRecord clan = RequireClan(context, request.matches[0]);
  Json json = FullClanJson(context, clan);
  if (request.Query("bonuses") == "1") {
    // Clan science is what the bonuses come from; a clan without completed science gives none.
    const Json modifiers = ScienceModifiersJson(context, clan.id);
    const auto figure = [&](std::string_view key) {
      const Json* value = modifiers.Find(key);
      return value && value->IsNumber() ? value->AsDouble() : 0.0;
    };
    Json bonuses = Json::MakeObject();
    bonuses.Set("souls", figure("mod_souls"));
    bonuses.Set("dps", figure("mod_dps"));
    bonuses.Set("gold", figure("mod_gold"));
    json.Set("clan_bonuses_info", std::move(bonuses));
  }
  return json;
}

Json Create(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  if (world::MembershipOf(context, call.accountUid)) Forbidden("You are in a clan already");
  const GameData& data = GameData::Of(context);
  const auto currency = static_cast<std::int32_t>(ReadCount(body, "currency", 0, 1'000'000'000));
  std::int64_t price = -1;
  if (currency == UniqueLootId(context, config::LootType::Bottle))
    price = data.Networking().CreateClanBottlesPrice();
  else if (currency == UniqueLootId(context, config::LootType::Soul))
    price = data.Networking().CreateClanSoulsPrice();
  if (price < 0) Refuse(400, "A clan is not founded with that currency");

  world::ClanRecord clan;
  clan.id = backend::NewGuid();
  ReadClanFields(context, body, clan);
  clan.maxMembers = kMaxMembers;
  clan.createdAt = context.clock.UtcNow();
  // A clan is its founder's realm's: its players join it, its map is the one it fights on.
  clan.realm = realm::CallerRealm(context);
  // The form reads 409 as a tag taken: a purse that falls short is the client's copy gone astray.
  if (ItemAmount(context, call.accountUid, currency) < price) Refuse(400, "Not enough to found a clan");
  SpendItem(context, call.accountUid, currency, price);
  world::SaveClan(context, clan);
  world::SetMembership(context, call.accountUid, world::ClanMembership{clan.id, ClanRank::Leader, {}, true});
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::JoinClan, 1, 0);
  Json reply = Json::MakeObject();
  reply.Set("clan", FullClanJson(context, clan));
  return reply;
}

Json Update(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  world::ClanRecord clan = RequireClan(context, request.matches[0]);
  auto membership = RequireMember(context, call, clan.id);
  if (clan.npc || !model::user_permissions::CanManageClan(membership.rank))
    Forbidden("Only the clan's leader and admins edit it");
  world::ClanRecord edited = clan;
  ReadClanFields(context, body, edited);
  // The form sends every field; only the leader changes more than the description.
  const std::int32_t formerLevel = clan.minLevel;
  if (membership.rank == ClanRank::Leader) {
    clan = std::move(edited);
  } else {
    clan.description = std::move(edited.description);
  }
  world::SaveClan(context, clan);
  if (clan.minLevel > formerLevel) {
    // The members hear that joining now takes a higher level.
    world::Letter letter = ClanLetter(context, clan, kJoinLevelRaised, std::nullopt);
    letter.body.Set("level", clan.minLevel);
    for (const auto& member : world::ClanMembersOf(context, clan.id))
      if (!member.bot && member.id != call.accountUid) world::PostLetter(context, member.id, letter);
  }
  return Json::MakeObject();
}

Json Join(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  world::ClanRecord clan = RequireClan(context, request.matches[0]);
  if (auto until = world::JoinLockedUntil(context, call.accountUid)) {
    Json data = Json::MakeObject();
    data.Set("join_locked_until", backend::TimeText(*until));
    RefuseWith(403, std::move(data));
  }
  if (world::MembershipOf(context, call.accountUid)) Conflict("You are in a clan already");
  // The game offers no join to a clan of another realm, whose players it shows as another realm's; the
  // NPC clans are every realm's.
  if (world::RealmOfClan(context, clan) != realm::CallerRealm(context))
    Conflict("The clan is of another realm");
  if (clan.privacy != ClanPrivacy::Any && clan.privacy != ClanPrivacy::Npc) Conflict("The clan is closed");
  if (world::MembersCount(context, clan) >= clan.maxMembers) Conflict("The clan is full");
  if (LoadOrCreatePlayer(context, call.accountUid).maxReachedLevel < clan.minLevel)
    Conflict("The clan asks for a higher level");
  world::SetMembership(context, call.accountUid, world::ClanMembership{clan.id, ClanRank::Member, {}, true});
  PostClanLine(context, call.accountUid, clan.id, "joinedclan", Json::MakeObject());
  PostTo(context, ManagersOf(context, clan.id, call.accountUid),
         ClanLetter(context, clan, kMemberJoined, call.accountUid));
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::JoinClan, 1, 0);
  Json reply = Json::MakeObject();
  reply.Set("clan", FullClanJson(context, clan));
  return reply;
}

Json JoinNewbie(const ServerRequest&, RouteContext&, const GameCall&) {
  // The world keeps no clan for newcomers: the client reads 404 as "none to join".
  NotFound("There is no newbie clan");
}

Json RemoveMember(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string clanId = request.matches[0];
  const std::string target = Lowered(request.matches[1]);
  world::ClanRecord clan = RequireClan(context, clanId);
  auto own = RequireMember(context, call, clanId);
  const DateTime now = context.clock.UtcNow();
  if (target == call.accountUid) {
    const bool alone = world::ClanMembersOf(context, clanId).size() == 1;
    if (own.rank == ClanRank::Leader && !alone) Conflict("The leader leaves only an empty clan");
    RequireOutOfBattle(context, call.accountUid, clanId);
    LeaveOwnClan(context, call.accountUid);
    world::LockJoining(context, call.accountUid, now + kJoinLock);
    return Json::MakeObject();
  }
  auto membership = world::MembershipOf(context, target);
  if (!membership || membership->clanId != clanId) NotFound("The player is not in this clan");
  // The game reads a plain 403 as the clan in battle; a kick past the kicker's rank says so.
  if (!CanManage(own.rank, membership->rank)) {
    Json data = Json::MakeObject();
    data.Set("reason", "rank");
    RefuseWith(403, std::move(data));
  }
  RequireOutOfBattle(context, target, clanId);
  const std::string targetName = LoadOrCreatePlayer(context, target).name;
  PostClanLine(context, call.accountUid, clanId, "kickedfromclan", NamedLine(targetName));
  world::Letter letter = ClanLetter(context, clan, kMemberKicked, target);
  letter.body.Set("kicked_by", LoadOrCreatePlayer(context, call.accountUid).name);
  world::PostLetter(context, target, letter);
  world::LeaveClan(context, target);
  world::LockJoining(context, target, now + kJoinLock);
  ReturnLentHeroes(context, clanId, target);
  ForgetMemberScience(context, target);
  realm::SendPartiesHome(context, target);
  return Json::MakeObject();
}

Json ChangeRank(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const std::string clanId = request.matches[0];
  const std::string target = Lowered(request.matches[1]);
  const auto rank = static_cast<ClanRank>(ReadCount(body, "role", 1, 6));
  const world::ClanRecord clan = RequireClan(context, clanId);
  auto own = RequireMember(context, call, clanId);
  auto membership = world::MembershipOf(context, target);
  if (!membership || membership->clanId != clanId) NotFound("The player is not in this clan");
  if (target == call.accountUid || !CanManage(own.rank, membership->rank))
    Forbidden("You may not change this member's rank");
  if ((rank == ClanRank::Leader || rank == ClanRank::Admin) && own.rank != ClanRank::Leader)
    Forbidden("Only the leader names admins and leaders");
  if (rank == ClanRank::Admin && membership->rank != ClanRank::Admin &&
      AdminsOf(context, clanId) >= kAdminLimit)
    Conflict("CLAN_PLAYER_PROFILE_ADMIN_LIMIT");
  if (rank == ClanRank::Leader) {
    HandLead(context, clan, call.accountUid, own, target, *membership);
    return Json::MakeObject();
  }
  membership->rank = rank;
  world::SetMembership(context, target, *membership);
  TellRankChanged(context, clan, call.accountUid, target, rank);
  return Json::MakeObject();
}

// An admin of long standing asks for the lead: a month in the clan, past level 1500, and a month and
// six minutes since the lead last passed on. The clan's players hear of it by letter; the leader
// answers it from there.
Json RequestOwnership(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const world::ClanRecord clan = RequireClan(context, request.matches[0]);
  const world::ClanMembership own = RequireMember(context, call, clan.id);
  const DateTime now = context.clock.UtcNow();
  if (own.rank != ClanRank::Admin) Forbidden("Only an admin asks for the lead");
  if (now - own.since <= kOwnershipMembership) Forbidden("Asked for too soon after joining");
  const PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  if (player.maxReachedLevel <= kOwnershipLevel) Forbidden("Asked for below the level");
  const DateTime changed = world::OwnershipChangedAt(context, clan.id).value_or(clan.createdAt);
  if (now < changed + kOwnershipBlock) Forbidden("The lead passed on too recently");

  std::string leader;
  for (const auto& member : world::ClanMembersOf(context, clan.id))
    if (member.rank == ClanRank::Leader) leader = member.id;
  world::Letter letter = ClanLetter(context, clan, kLeadRequested, call.accountUid);
  Json owner = Json::MakeObject();
  owner.Set("id", leader);
  letter.body.Set("owner_info", std::move(owner));
  for (const auto& member : world::ClanMembersOf(context, clan.id))
    if (!member.bot && member.id != call.accountUid) world::PostLetter(context, member.id, letter);
  return Json::MakeObject();
}

std::optional<std::int64_t> QueryNumber(const ServerRequest& request, const std::string& key) {
  auto text = request.Query(key);
  if (!text) return std::nullopt;
  auto value = WholeNumber(*text);
  if (!value) Refuse(400, "The query's " + key + " is not a number");
  return value;
}

GameReply Search(const ServerRequest& request, RouteContext& context, const GameCall&) {
  world::ClanSearch search;
  if (auto name = request.Query("name"); name && !name->empty()) search.name = *name;
  // "WOR" is the world's flag: a search under it is global, as the search screen's default one is.
  if (auto country = request.Query("country"); country && !country->empty() && *country != "WOR")
    search.country = *country;
  search.minMembers = QueryNumber(request, "nb_users_min");
  search.maxMembers = QueryNumber(request, "nb_users_max");
  search.minInfluence = QueryNumber(request, "influence_points_min");
  search.minScience = QueryNumber(request, "science_points_min");
  search.availableToJoin = QueryNumber(request, "available_to_join").value_or(0) != 0;
  search.limit = QueryNumber(request, "limit").value_or(50);
  const std::string column = request.Query("sort_column").value_or("name");
  if (column != "name" && column != "nb_users" && column != "max_users" && column != "science_points" &&
      column != "influence_points")
    Refuse(400, "The query's sort_column is not a column");
  search.sortColumn = column;
  search.descending = request.Query("sort_order") == "desc";
  // The search lists the clans a player may look at and join: his realm's and the world's NPC clans,
  // never another realm's, which the game offers no join to.
  search.realm = realm::CallerRealm(context);
  // Every reader of a realm who asks the same is given the same list, made once for the store as it
  // stands: the list that "Find a clan" opens with reads every clan of the realm.
  std::string key = "clans/" + std::to_string(*search.realm);
  for (const std::optional<std::string>& text : {search.name, search.country})
    key += text ? "/=" + *text : std::string("/-");
  for (const std::optional<std::int64_t>& number :
       {search.minMembers, search.maxMembers, search.minInfluence, search.minScience})
    key += number ? "/" + std::to_string(*number) : std::string("/-");
  key += "/" + std::to_string(search.availableToJoin) + "/" + std::to_string(search.limit) + "/" +
         search.sortColumn + "/" + std::to_string(search.descending);
  const auto list = SharedAnswer<Json>(context, key, [&] {
    Json found = Json::MakeArray();
    for (const auto& clan : world::SearchClans(context, search))
      found.Push(world::ClanRecordJson(context, clan, true));
    return found;
  });
  return GameReply::List(*list);
}

}  // namespace

void LeaveOwnClan(RouteContext& context, const std::string& player) {
  const auto membership = world::MembershipOf(context, player);
  if (!membership) return;
  std::optional<world::ClanRecord> clan = world::FindClan(context, membership->clanId);
  const bool alone = world::ClanMembersOf(context, membership->clanId).size() == 1;
  if (clan && !alone) {
    PostClanLine(context, player, clan->id, "leftclan", Json::MakeObject());
    PostTo(context, ManagersOf(context, clan->id, player), ClanLetter(context, *clan, kMemberLeft, player));
  }
  world::LeaveClan(context, player);
  ReturnLentHeroes(context, membership->clanId, player);
  ForgetMemberScience(context, player);
  realm::SendPartiesHome(context, player);
  if (clan && alone && !clan->npc && clan->privacy != ClanPrivacy::Dead) {
    clan->privacy = ClanPrivacy::Dead;
    world::SaveClan(context, *clan);
    realm::ReleaseHoldings(context, clan->id);
  }
}

void HandOnLead(RouteContext& context, const std::string& leader) {
  const auto own = world::MembershipOf(context, leader);
  if (!own || own->rank != ClanRank::Leader) return;
  std::optional<world::ClanRecord> clan = world::FindClan(context, own->clanId);
  if (!clan) return;
  // The admin longest in the clan, else the member longest in it; the id settles a tie, so that the
  // same store always names the same heir.
  const world::ClanMemberEntry* heir = nullptr;
  const auto members = world::ClanMembersOf(context, clan->id);
  const auto before = [](const world::ClanMemberEntry& a, const world::ClanMemberEntry& b) {
    const bool aAdmin = a.rank == ClanRank::Admin;
    const bool bAdmin = b.rank == ClanRank::Admin;
    if (aAdmin != bAdmin) return aAdmin;
    if (a.since != b.since) return a.since < b.since;
    return a.id < b.id;
  };
  for (const auto& member : members)
    if (member.id != leader && !member.bot && (!heir || before(member, *heir))) heir = &member;
  if (!heir) return;
  auto heirMembership = world::MembershipOf(context, heir->id);
  if (!heirMembership) return;
  HandLead(context, *clan, leader, *own, heir->id, *heirMembership);
}

void InstallClanRoutes(GameRoutes& routes) {
  world::AddClanStoreSchemas(routes.Table());
  const std::string clan = "/api/clans/([0-9A-Za-z-]+)";
  const std::string member = clan + "/users/([0-9A-Za-z-]+)";
  routes.Add("POST", "/api/clans/join_newbie", Access::Session, JoinNewbie)
      .Add("GET", clan + "/?", Access::Session, Show)
      .Add("PUT", clan + "/?", Access::Session, Update)
      .Add("POST", clan + "/users/?", Access::Session, Join)
      .Add("DELETE", member, Access::Session, RemoveMember)
      .Add("PUT", member, Access::Session, ChangeRank)
      .Add("POST", clan + "/request_ownership/?", Access::Session, RequestOwnership)
      .Add("POST", "/api/clans/?", Access::Session, Create)
      .AddReply("GET", "/api/clans/?", Access::Session, Search);
}

}  // namespace orvik::local_server::game::clans
