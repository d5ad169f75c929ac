/*
 * Turns events of the realm, such as sieges, parties, captures, a new king, a title or a summoned
 * boss, into chat cards and stores them in the channels of those concerned. Clan events go through
 * Post or PostToBoth into clan channels, while a new king and a title go into a realm's "GLOBAL"
 * channel. Whichever way a card takes, CatchUpBots runs before StoreCard, so that the bots'
 * earlier lines stand before it. The cards are stored under an empty account, as the world's news,
 * and name the people involved in their own fields. StoreCard throws for a type that the server
 * does not write, and nothing here catches it.
 */
#include "local_server/game/chat/realm_cards.h"

#include "config/royal_hunt/royal_hunt_config.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/chat_rules.h"
#include "local_server/game/chat/chat_bots.h"
#include "local_server/game/chat/chat_channels.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"

namespace orvik::local_server::game::chat {

using generic::Json;
using realm::EntityKind;

namespace {

// The prefix has to match the one ClanChannelOf writes, which ParseChannel reads and the blacklist
// rule in InstallChatRoutes tests for.
std::string ClanChannel(const std::string& clanId) { return "CL-" + clanId; }

// A player or a bot as the cards name him: his id and name, a bot marked as the game's own.
Json UserJson(RouteContext& context, const std::string& account) {
  Json user = Json::MakeObject();
  user.Set("id", account);
  const auto population = world::BotPopulation::Of(context);
  // The bots are searched first, so that LoadOrCreatePlayer is called only for accounts outside
  // their population. A real player gets no "role" at all.
  if (std::optional<world::Bot> bot = population.Find(account)) {
    user.Set("name", bot->name);
    user.Set("role", static_cast<std::int32_t>(model::PlayerFlag::Npc));
  } else {
    user.Set("name", LoadOrCreatePlayer(context, account).name);
  }
  return user;
}

// Every unit the party brought counts toward its power.
std::int64_t PowerOf(const realm::RealmParty& party) {
  // Only the counts matter, not which units they are: cards of 10 and 5 units give 15, and a party
  // without cards gives 0.
  std::int64_t power = 0;
  for (const realm::PartyCard& card : party.cards) power += card.card.count;
  return power;
}

// Writes the card into a clan's channel, the bots' lines until now first so that the card follows them.
void Post(RouteContext& context, const std::string& clanId, Json record) {
  // A place without an owner has no clan to tell. Callers pass such owners on unchecked and rely
  // on this return; without it the card would go to a chat named just "CL-".
  if (clanId.empty()) return;
  const std::string chatId = ClanChannel(clanId);
  CatchUpBots(context, chatId, ParseChannel(context, chatId));
  StoreCard(context, chatId, "", record);
}

// When both clans are the same, as when a clan sends a party to its own mine, the card is written
// once. Either id may be empty, since Post skips it.
void PostToBoth(RouteContext& context, const std::string& first, const std::string& second,
                const Json& record) {
  Post(context, first, record);
  if (second != first) Post(context, second, record);
}

// The type is what StoreCard checks, so a new one must also be a kind the server writes.
Json Card(const char* type, const char* subtype) {
  Json record = Json::MakeObject();
  record.Set("type", type);
  record.Set("subtype", subtype);
  return record;
}

void SetLair(RouteContext& context, Json& record, const std::string& lairId) {
  record.Set("lair_id", lairId);
  // A lair that is not found leaves the card with its id alone, without configuration or realm.
  if (std::optional<sieges::Lair> lair = sieges::FindLair(context, lairId)) {
    record.Set("config_id", lair->configId);
    record.Set("realm_id", lair->realmId);
  }
}

// The result becomes the type of the summoning card, so each name here must be a kind StoreCard
// accepts. The default also takes LairType::None, which PostBossSummoned passes when the
// configuration has no entry for the lair.
const char* InvasionType(config::LairType race) {
  switch (race) {
    case config::LairType::Goblins:
      return "goblins";
    case config::LairType::Humans:
      return "humans";
    case config::LairType::Elves:
      return "elves";
    case config::LairType::Undead:
      return "undead";
    default:
      return "pomodoro";
  }
}

}  // namespace

// "clan" and "user" are the attacker's, while "owner_id" is the clan under attack; a mine's card
// carries the attacker's power in its place. A new kind of place needs its own case, since only
// the cases give the record its type.
void PostSiegeStarted(RouteContext& context, const realm::RealmEntity& place,
                      const realm::RealmParty& attacker) {
  Json record;
  switch (place.kind) {
    case EntityKind::ClanMine:
      record = Card("clan_mine", "battle_started");
      record.Set("power", PowerOf(attacker));
      break;
    case EntityKind::MainCastle:
      record = Card("dark_castle", "castle_battle_started");
      record.Set("owner_id", place.owner);
      break;
    case EntityKind::Outpost:
      record = Card("dark_castle", "outpost_battle_started");
      record.Set("owner_id", place.owner);
      break;
    case EntityKind::Lair:
      record = Card("royal_hunt", "lair_battle_started");
      record.Set("owner_id", place.owner);
      SetLair(context, record, place.id);
      break;
  }
  record.Set("clan", realm::ClanJson(context, attacker.clan));
  record.Set("user", UserJson(context, attacker.account));
  PostToBoth(context, attacker.clan, place.owner, record);
}

void PostPartySent(RouteContext& context, const realm::RealmEntity& place, const realm::RealmParty& party) {
  if (place.kind != EntityKind::ClanMine) return;
  Json record = Card("clan_mine", "party_sent");
  record.Set("power", PowerOf(party));
  record.Set("clan", realm::ClanJson(context, party.clan));
  record.Set("user", UserJson(context, party.account));
  PostToBoth(context, party.clan, place.owner, record);
}

// Both clans hear of the leaving party, but the warning that follows goes to the mine's owner
// alone and names the owner's clan, not the party's. The caller decides what counts as the last
// defender.
void PostPartyLeft(RouteContext& context, const realm::RealmEntity& place, const realm::RealmParty& party,
                   bool lastDefender) {
  if (place.kind != EntityKind::ClanMine) return;
  Json record = Card("clan_mine", "party_disbanded");
  record.Set("power", PowerOf(party));
  record.Set("clan", realm::ClanJson(context, party.clan));
  record.Set("user", UserJson(context, party.account));
  PostToBoth(context, party.clan, place.owner, record);
  if (!lastDefender) return;
  Json warning = Card("clan_mine", "last_defender_left");
  warning.Set("clan", realm::ClanJson(context, place.owner));
  Post(context, place.owner, std::move(warning));
}

// Expects `place` to hold the new owner already, which is why the former one comes as a separate
// argument; both clans get the same card.
void PostOwnerChanged(RouteContext& context, const realm::RealmEntity& place,
                      const std::string& previousOwner) {
  Json record;
  switch (place.kind) {
    case EntityKind::ClanMine:
      record = Card("clan_mine", "owner_changed");
      break;
    case EntityKind::MainCastle:
    case EntityKind::Outpost: {
      // A castle's news is told from the king's side: whether his clan lost the place or won it back.
      std::string king = realm::LoadThrone(context, place.realm).king;
      // With no king on the throne, the clan that lost the place stands in for him. If "A" loses
      // an outpost to "B" then, the card has owner "A" and captured true.
      if (king.empty()) king = previousOwner;
      record =
          Card("dark_castle", place.kind == EntityKind::MainCastle ? "main_captured" : "outpost_captured");
      record.Set("owner_id", king);
      // True when the place is now in other hands than the king's. If king "A" takes an outpost
      // back from "B", the new owner is "A" and this is false.
      record.Set("captured", place.owner != king);
      break;
    }
    case EntityKind::Lair:
      record = Card("royal_hunt", "owner_changed");
      SetLair(context, record, place.id);
      break;
  }
  record.Set("clan", realm::ClanJson(context, place.owner));
  PostToBoth(context, place.owner, previousOwner, record);
}

// A clan without a leader makes no news, as the card speaks of a person.
void PostNewKing(RouteContext& context, std::int32_t realmId, const std::string& kingClan) {
  const std::string leader = realm::LeaderOf(context, kingClan);
  if (leader.empty()) return;
  const Json user = UserJson(context, leader);
  std::string clanName;
  std::string clanPrefix;
  if (std::optional<world::ClanRecord> clan = world::FindClan(context, kingClan)) {
    clanName = clan->name;
    clanPrefix = clan->prefix;
  }
  // The name is read without a null check because UserJson sets it for bots and players alike;
  // going through UserJson also lets a bot be king.
  Json record = TextRecord("", leader, *user["name"].IfString(), clanName, clanPrefix, 0);
  record.Set("type", "realm");
  record.AsObject().Erase("text");
  // The news is the realm's whose throne he takes: told in that realm's common channel.
  const RealmGroup& realms = realm::ServedRealms(context);
  // A realm id that is not served falls back to the home realm's channel, so the news is still
  // told.
  const RealmRow* realm = realms.Find(realmId);
  const std::string chatId = (realm != nullptr ? realm->chatPrefix : realms.home.chatPrefix) + "GLOBAL";
  CatchUpBots(context, chatId, ParseChannel(context, chatId));
  StoreCard(context, chatId, "", record);
}

void PostTitleGranted(RouteContext& context, std::int32_t realmId, const std::string& holder,
                      std::int32_t titleId, const std::string& grantedBy) {
  const PlayerRecord player = LoadOrCreatePlayer(context, holder);
  std::string clanName;
  std::string clanPrefix;
  // A holder outside a clan is no error: the clan's name and prefix stay empty on the card.
  if (auto membership = world::MembershipOf(context, holder))
    if (std::optional<world::ClanRecord> clan = world::FindClan(context, membership->clanId)) {
      clanName = clan->name;
      clanPrefix = clan->prefix;
    }
  Json record = TextRecord("", holder, player.name, clanName, clanPrefix, player.maxReachedLevel);
  record.Set("type", "realm_title");
  record.AsObject().Erase("text");
  // The title belongs to the holder's own card inside the record, while the one who granted it
  // stands on the record itself.
  record["playerinfo"].Set("realm_title", titleId);
  record.Set("granted_by", grantedBy);
  const RealmGroup& realms = realm::ServedRealms(context);
  const RealmRow* realm = realms.Find(realmId);
  const std::string chatId = (realm != nullptr ? realm->chatPrefix : realms.home.chatPrefix) + "GLOBAL";
  CatchUpBots(context, chatId, ParseChannel(context, chatId));
  StoreCard(context, chatId, "", record);
}

// The clan shown is the lair's owner, not one looked up from the summoner's membership, and the
// card goes to that same clan's channel. For a lair without an owner, Post drops it.
void PostBossSummoned(RouteContext& context, const sieges::Lair& lair, const std::string& summoner,
                      std::int32_t bossId) {
  auto entry = GameData::Of(context).RoyalHunt().GetLair(lair.configId);
  const config::LairType race = entry ? entry->Race : config::LairType::None;
  const PlayerRecord player = LoadOrCreatePlayer(context, summoner);
  std::string clanName;
  std::string clanPrefix;
  if (std::optional<world::ClanRecord> clan = world::FindClan(context, lair.owner)) {
    clanName = clan->name;
    clanPrefix = clan->prefix;
  }
  Json record = TextRecord("", summoner, player.name, clanName, clanPrefix, player.maxReachedLevel);
  record.Set("type", InvasionType(race));
  record.AsObject().Erase("text");
  record.Set("subtype", 1);
  record.Set("lair_id", lair.id);
  record.Set("boss_id", bossId);
  record.Set("config_id", lair.configId);
  Post(context, lair.owner, std::move(record));
}

}  // namespace orvik::local_server::game::chat
