#include "local_server/game/realm/realm_routes.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "generic/text/parsing.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/battler/league_decks.h"
#include "local_server/game/chat/realm_cards.h"
#include "local_server/game/clans/camp_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_battles.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/realm/realm_titles.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/server/shared_answers.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"
#include "model/formulas/periods.h"
#include "model/time/client_consts.h"

namespace orvik::local_server::game::realm {

using battle_engine::CardType;
using generic::DateTime;
using generic::Json;

namespace {

// Path pieces: a realm id in decimal, entity and battle ids as hyphenated GUIDs, party ids in decimal.
constexpr const char* kRealm = kRealmInPath;
constexpr const char* kGuid =
    R"(([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}))";
constexpr const char* kPartyId = R"((\d{1,18}))";
// A party's text is small: a slot a card, each of three short values.
constexpr std::size_t kMostPartyText = 2048;
constexpr std::int64_t kMostHistory = 100;
const generic::TimeSpan kShield = generic::TimeSpan::FromHours(12);

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// The caller's player on a realm of the server list: name, avatar, level and clan.
Json RealmProfileJson(RouteContext& context, const RealmPlayer& player) {
  const PlayerRecord record = LoadOrCreatePlayer(context, player.player);
  Json profile = Json::MakeObject();
  profile.Set("id", player.player);
  profile.Set("name", record.name);
  profile.Set("avatar_url", LoadAvatar(context, player.player));
  profile.Set("country", LoadCountry(context, player.player));
  profile.Set("realm_id", player.realm);
  profile.Set("max_reached_level", record.maxReachedLevel);
  if (auto membership = world::MembershipOf(context, player.player)) {
    Json clan = world::MembershipJson(context, *membership);
    if (!clan.IsNull()) profile.Set("clan_info", std::move(clan));
  }
  return profile;
}

void RequireRealm(RouteContext& context, const ServerRequest& request) {
  if (NamedRealm(request) != CallerRealm(context)) NotFound("No such realm");
}

// A castle or a mine of the caller's realm, or a lair of the royal hunt, whose lairs every realm's
// clans march on; another realm's castles and mines are no entity of his.
RealmEntity RequireEntity(RouteContext& context, const std::string& id) {
  std::optional<RealmEntity> entity = FindEntity(context, Lowered(id));
  if (!entity || (entity->kind != EntityKind::Lair && entity->realm != CallerRealm(context)))
    NotFound("No such realm entity");
  return *entity;
}

std::optional<world::ClanMembership> ClanOf(RouteContext& context, const GameCall& call) {
  return world::MembershipOf(context, call.accountUid);
}

std::int64_t CardPower(const config::IBattlerConfig& battler, const battle::BattleCardInput& card) {
  std::shared_ptr<const config::BattlerHeroEntry> entry = battler.TryHeroEntry(card.configId);
  return entry ? static_cast<std::int64_t>(entry->Power) * card.count : 0;
}

Json SideJson(std::int64_t power, std::int64_t total) {
  Json side = Json::MakeObject();
  side.Set("power", power);
  side.Set("total", total);
  return side;
}

// An outpost guards the main castle until a players' clan other than the castle's owner holds it.
bool Taken(const world::BotPopulation& population, const RealmEntity& outpost, const RealmEntity& castle) {
  return !population.Clan(outpost.owner) && outpost.owner != castle.owner;
}

// A clan mine as the client reads it: its sides with the time each has held it, the owner's running
// hold counted in, and the power and parties each side has there.
Json MineJson(RouteContext& context, const RealmEntity& mine) {
  const auto& battler = GameData::Of(context).Battler();
  const auto population = world::BotPopulation::Of(context);
  const DateTime now = std::min(context.clock.UtcNow(), mine.expiresAt);
  Json json = Json::MakeObject();
  json.Set("id", mine.id);
  json.Set("type", "ClanMine::Mine");
  json.Set("owner_id", mine.owner);
  Json sides = Json::MakeArray();
  const std::vector<RealmParty> parties = PartiesAt(context, mine.id);
  for (const MineSide& side : mine.sides) {
    Json clan = ClanJson(context, side.clan);
    if (!clan.IsObject()) continue;
    std::int64_t held = side.heldTicks;
    if (side.clan == mine.owner && !mine.paid)
      held += std::max<std::int64_t>(0, now.Ticks() - mine.capturedAt.Ticks());
    std::int64_t power = 0, allies = 0;
    if (side.clan == mine.owner && population.Clan(side.clan)) {
      std::size_t taken = 0;
      for (const world::Bot& bot : population.ClanBots(side.clan)) {
        if (taken++ == GarrisonParties(EntityKind::ClanMine)) break;
        power += bot.defensePower;
      }
    }
    for (const RealmParty& party : parties) {
      if (party.clan != side.clan) continue;
      for (const PartyCard& card : party.cards) power += CardPower(battler, card.card);
      ++allies;
    }
    Json entry = Json::MakeObject();
    entry.Set("clan", std::move(clan));
    entry.Set("actual_ownership_duration", held / 10'000'000);
    entry.Set("power", power);
    entry.Set("num_allies", allies);
    sides.Push(std::move(entry));
  }
  json.Set("sides", std::move(sides));
  json.Set("created_at", backend::TimeText(mine.createdAt));
  json.Set("expires_at", backend::TimeText(mine.expiresAt));
  json.Set("captured_at", backend::TimeText(mine.capturedAt));
  if (mine.latestSiegeAt) json.Set("latest_siege_at", backend::TimeText(*mine.latestSiegeAt));
  if (!mine.battleId.empty())
    if (auto state = BattleStateJson(context, mine.battleId)) json.Set("battle", std::move(*state));
  return json;
}

Json EntityJson(RouteContext& context, const RealmEntity& entity, const std::vector<RealmEntity>& all) {
  if (entity.kind == EntityKind::ClanMine) return MineJson(context, entity);
  const auto& battler = GameData::Of(context).Battler();
  const auto population = world::BotPopulation::Of(context);
  Json json = Json::MakeObject();
  json.Set("id", entity.id);
  json.Set("type", "Realm::DarkCastle");
  Json owner = ClanJson(context, entity.owner);
  if (!owner.IsObject()) owner = Json::MakeObject();
  owner.Set("members", ClanAdminsJson(context, entity.owner));
  json.Set("owner", std::move(owner));
  Json guards = Json::MakeArray();
  if (entity.kind == EntityKind::MainCastle)
    for (const RealmEntity& outpost : all) {
      if (outpost.kind != EntityKind::Outpost) continue;
      Json guard = Json::MakeObject();
      guard.Set("id", outpost.id);
      guard.Set("captured", Taken(population, outpost, entity));
      guards.Push(std::move(guard));
    }
  json.Set("guarded_by", std::move(guards));
  json.Set("captured", !population.Clan(entity.owner).has_value());
  std::int64_t power[2] = {0, 0}, total[2] = {0, 0};
  if (population.Clan(entity.owner)) {
    std::size_t taken = 0;
    for (const world::Bot& bot : population.ClanBots(entity.owner)) {
      if (taken++ == GarrisonParties(entity.kind)) break;
      power[1] += bot.defensePower;
      ++total[1];
    }
  }
  for (const RealmParty& party : PartiesAt(context, entity.id)) {
    const std::size_t side = party.side == PartySide::Attack && party.clan != entity.owner ? 0 : 1;
    for (const PartyCard& card : party.cards) power[side] += CardPower(battler, card.card);
    ++total[side];
  }
  Json powers = Json::MakeObject();
  powers.Set("attackers", SideJson(power[0], total[0]));
  powers.Set("defenders", SideJson(power[1], total[1]));
  json.Set("powers", std::move(powers));
  if (entity.latestSiegeAt) json.Set("latest_siege_at", backend::TimeText(*entity.latestSiegeAt));
  if (!entity.battleId.empty())
    if (auto state = BattleStateJson(context, entity.battleId)) json.Set("battle", std::move(*state));
  return json;
}

// The open mines, those of one clan's sides when `clan` names one.
Json MinesList(RouteContext& context, const std::optional<std::string>& clan) {
  Json list = Json::MakeArray();
  const DateTime now = context.clock.UtcNow();
  for (const RealmEntity& mine : Mines(context)) {
    if (mine.expiresAt <= now) continue;
    if (clan && std::ranges::none_of(mine.sides, [&](const MineSide& side) { return side.clan == *clan; }))
      continue;
    list.Push(MineJson(context, mine));
  }
  return list;
}

// The map's reads together, of an account and of an address among its accounts: the game asks them at
// most once every 5 s as the map refreshes (its mines, then its castles), and again as a player acts
// on it, far under these; a stranger's flood of them is refused past them.
const ReadBound kMapReads{"realm_map", 120, 1'200, generic::TimeSpan::FromMinutes(1)};

// The realm's castles, its open mines, or both, and the realm itself. Nothing of it is the reader's
// own but his realm, so it is one answer for every reader of a realm, made once for the store as it
// stands (the answer holds some 22 KB of clans, admins and battles): a crowd reading the map costs one
// making of it a second, and the realm's battles are brought up to the clock by each read before.
Json EntitiesReply(RouteContext& context, bool castles, bool mines) {
  BringUp(context);
  const std::int32_t realm = CallerRealm(context);
  const std::string key =
      "realm_map/" + std::to_string(realm) + "/" + (castles ? "c" : "") + (mines ? "m" : "");
  return *SharedAnswer<Json>(context, key, [&] {
    const std::vector<RealmEntity> all = Entities(context);
    Json list = Json::MakeArray();
    if (castles)
      for (const RealmEntity& entity : all) list.Push(EntityJson(context, entity, all));
    if (mines) {
      Json open = MinesList(context, std::nullopt);
      for (Json& mine : open.AsArray()) list.Push(std::move(mine));
    }
    Json reply = Json::MakeObject();
    reply.Set("entities", std::move(list));
    reply.Set("realm", RealmJson(context));
    return reply;
  });
}

// Whether the player's clan may send a party here: an outpost or a lair always, the main castle when it
// is the clan's own or every outpost guarding it is taken, and not while the realm's shield is up.
bool MaySend(RouteContext& context, const RealmEntity& entity, const std::string& clan) {
  // A party that would reach a mine only after it has closed would pay its mount for no fight.
  if (entity.kind == EntityKind::ClanMine) return entity.expiresAt > context.clock.UtcNow() + kMarch;
  if (entity.kind == EntityKind::Lair) return true;
  if (entity.kind == EntityKind::Outpost || entity.owner == clan) return true;
  const auto population = world::BotPopulation::Of(context);
  for (const RealmEntity& outpost : Entities(context, entity.realm))
    if (outpost.kind == EntityKind::Outpost && !Taken(population, outpost, entity)) return false;
  const Throne throne = LoadThrone(context, entity.realm);
  return !(throne.shieldUntil && *throne.shieldUntil > context.clock.UtcNow());
}

std::optional<model::HeroData> OwnedHero(RouteContext& context, const std::string& account,
                                         const config::BattlerHeroEntry& card) {
  std::shared_ptr<const config::HeroConfigEntry> hero =
      GameData::Of(context).Battler().FindByBattlerId(card.ID);
  if (!hero) return std::nullopt;
  return LoadHero(context, account, hero->ID);
}

// A clanmate's hero from the clan's camp, as a party card: the lend must stand (410 once it is gone:
// taken back, its lender out of the clan), the hero be active, and no other party hold him (403).
// Sending him costs nothing more; he stays lent, and comes back to the camp when the party is gone.
std::optional<model::HeroData> LentHero(RouteContext& context, const std::string& clan,
                                        const std::string& lender, const config::BattlerHeroEntry& card) {
  std::shared_ptr<const config::HeroConfigEntry> entry =
      GameData::Of(context).Battler().FindByBattlerId(card.ID);
  if (!entry) Gone("That camp card is gone");
  if (!clans::IsLent(context, clan, lender, entry->ID)) Gone("That camp card is gone");
  std::optional<model::HeroData> hero = LoadHero(context, lender, entry->ID);
  if (!hero || !hero->Shared || hero->State != model::HeroState::Active)
    Forbidden("That hero cannot be sent");
  if (PartyHoldingLent(context, clan, lender, entry->ID)) Forbidden("That hero stands in another party");
  return hero;
}

// The party's text, read strictly: a JSON list of at most a party's slots, each [loot id, count] or
// [loot id, count, owner], the owner being the clanmate who lent the hero to the clan's camp (or the
// sender himself). Refuses 400 for anything else, 410 for a camp card whose lend is gone, and 403 for a
// card the player cannot send.
std::vector<PartyCard> ReadPartyText(RouteContext& context, const std::string& account,
                                     const std::string& clan, const Json& body) {
  const Json* text = body.Find("data");
  const std::string* data = text ? text->IfString() : nullptr;
  if (!data || data->empty() || data->size() > kMostPartyText) Refuse(400, "The party is not a short text");
  Json list;
  try {
    list = generic::ParseJson(*data, kClientJson);
  } catch (const std::exception&) {
    Refuse(400, "The party is not JSON");
  }
  const auto& battler = GameData::Of(context).Battler();
  const Json::Array* slots = list.IfArray();
  if (!slots || slots->empty() || slots->size() > static_cast<std::size_t>(battler.PartyHeroesCount()))
    Refuse(400, "A party is a list of 1 to " + std::to_string(battler.PartyHeroesCount()) + " cards");
  std::set<std::int32_t> heroesAway;
  for (const RealmParty& party : PartiesOf(context, account))
    for (const PartyCard& card : party.cards)
      if (card.hero) heroesAway.insert(card.lootId);
  std::vector<PartyCard> cards;
  std::map<std::int32_t, std::int64_t> used;
  for (const Json& slot : *slots) {
    const Json::Array* values = slot.IfArray();
    if (!values || values->size() < 2 || values->size() > 3) Refuse(400, "A card is [loot id, count, owner]");
    const std::int64_t* lootId = (*values)[0].IfInt();
    const std::int64_t* count = (*values)[1].IfInt();
    if (!lootId || !count || *lootId < 1 || *lootId > 1'000'000'000 || *count < 1)
      Refuse(400, "A card is a positive loot id and count");
    std::string lender;
    if (values->size() == 3) {
      const std::string* owner = (*values)[2].IfString();
      if (!owner || owner->size() > 64) Refuse(400, "A card's owner is a player's id");
      if (Lowered(*owner) != account) lender = Lowered(*owner);
    }
    const auto id = static_cast<std::int32_t>(*lootId);
    std::shared_ptr<const config::BattlerHeroEntry> entry = battler.FindByLootId(id);
    if (!entry) {
      if (!lender.empty()) Gone("That camp card is gone");
      Refuse(400, "No battle card is granted by loot " + std::to_string(id));
    }
    if (used.contains(id)) Refuse(400, "A party holds one card once");
    PartyCard card;
    card.lootId = id;
    card.card.configId = entry->ID;
    card.card.count = *count;
    // The camp lends heroes only.
    if (!lender.empty() && entry->Type != CardType::Hero) Gone("That camp card is gone");
    if (entry->Type == CardType::Hero) {
      if (*count != 1) Refuse(400, "A hero card stands alone in its slot");
      std::optional<model::HeroData> hero =
          lender.empty() ? OwnedHero(context, account, *entry) : LentHero(context, clan, lender, *entry);
      // A hero at a mine, lent to the clan's camp or standing in another party is busy there.
      if (lender.empty() && (!hero || !hero->IsActiveAndNotShared())) Forbidden("That hero cannot be sent");
      if (lender.empty() && heroesAway.contains(id)) Forbidden("That hero stands in another party");
      card.hero = true;
      card.lender = lender;
      card.card.rarity = hero->Rarity;
      card.card.stars = hero->Stars;
      card.card.gild = hero->Gild;
      card.card.valor = hero->Valor;
      card.card.cap = hero->Cap;
      card.card.talents = hero->Talents;
      card.card.runes = hero->Runes;
    } else {
      if (*count > battler.UnitsLimit())
        Refuse(400, "A stack holds at most " + std::to_string(battler.UnitsLimit()));
      if (ItemAmount(context, account, id) < *count) Forbidden("The player holds too few of those units");
    }
    used[id] = *count;
    cards.push_back(std::move(card));
  }
  return cards;
}

Json PartyJson(RouteContext& context, const RealmParty& party) {
  Json json = Json::MakeObject();
  json.Set("id", party.id);
  model::BattlerDeckParty deck;
  for (const PartyCard& card : party.cards) {
    model::BattlerCardData data;
    data.Id = card.card.configId;
    data.Count = card.card.count;
    data.Rarity = card.card.rarity;
    data.Stars = card.card.stars;
    data.GuildRank = card.card.gild;
    data.Valor = card.card.valor;
    data.Cap = card.card.cap;
    data.Talents = card.card.talents;
    deck.Cards.emplace_back(std::move(data));
  }
  json.Set("units_ex", battler::PartiesJson({deck})[0]);
  Json user = Json::MakeObject();
  user.Set("id", party.account);
  user.Set("name", LoadOrCreatePlayer(context, party.account).name);
  user.Set("role", static_cast<std::int32_t>(model::PlayerFlag::None));
  Json clan = ClanJson(context, party.clan);
  if (clan.IsObject()) user.Set("clan", std::move(clan));
  json.Set("user", std::move(user));
  if (party.arrivesAt > context.clock.UtcNow()) json.Set("arrives_at", backend::TimeText(party.arrivesAt));
  return json;
}

Json ListParties(RouteContext& context, const ServerRequest& request) {
  RequireRealm(context, request);
  BringUp(context);
  const RealmEntity entity = RequireEntity(context, request.matches[1]);
  Json top[2] = {Json::MakeArray(), Json::MakeArray()};
  for (const RealmParty& party : PartiesAt(context, entity.id)) {
    const std::size_t side = party.side == PartySide::Attack && party.clan != entity.owner ? 0 : 1;
    top[side].Push(PartyJson(context, party));
  }
  Json reply = Json::MakeObject();
  for (std::size_t side = 0; side < 2; ++side) {
    Json list = Json::MakeObject();
    list.Set("total", static_cast<std::int64_t>(top[side].Size()));
    list.Set("top", std::move(top[side]));
    reply.Set(side == 0 ? "attackers" : "defenders", std::move(list));
  }
  return reply;
}

Json SendParty(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  RequireRealm(context, request);
  BringUp(context);
  RealmEntity entity = RequireEntity(context, request.matches[1]);
  std::optional<world::ClanMembership> clan = ClanOf(context, call);
  if (!clan) Forbidden("Only a clan's members send parties");
  if (!MaySend(context, entity, clan->clanId)) Forbidden("No party may be sent there now");
  std::optional<sieges::Lair> lair;
  if (entity.kind == EntityKind::Lair) {
    sieges::RequireHunter(context, *clan);
    lair = sieges::FindLair(context, entity.id);
    if (!lair) NotFound("No such lair");
    sieges::RequireLairOpen(context, *lair, clan->clanId,
                            context.clock.UtcNow() + sieges::LairMarch(context, *lair, call.accountUid));
  }
  std::int64_t standing = 0;
  for (const RealmParty& party : PartiesAt(context, entity.id)) standing += party.account == call.accountUid;
  if (standing >= kPartiesPerEntity) Conflict("Three parties stand there already");
  std::vector<PartyCard> cards = ReadPartyText(context, call.accountUid, clan->clanId, ObjectBody(request));
  // A mine is reached on horseback, a castle with a horseshoe.
  const std::int32_t mount = entity.kind == EntityKind::ClanMine
                                 ? model::client_consts::loot::ClanMineItem.ID
                                 : model::client_consts::loot::DarkCastleItem.ID;
  if (ItemAmount(context, call.accountUid, mount) < 1) Forbidden("A party needs its mount");
  SpendItem(context, call.accountUid, mount, 1);
  for (PartyCard& card : cards) {
    if (!card.hero) SpendItem(context, call.accountUid, card.lootId, card.card.count);
    card.card.unitId = NextUnitId(context);
  }
  RealmParty party;
  party.entity = entity.id;
  party.account = call.accountUid;
  party.clan = clan->clanId;
  party.side = clan->clanId == entity.owner ? PartySide::Defence : PartySide::Attack;
  party.cards = std::move(cards);
  party.arrivesAt =
      context.clock.UtcNow() + (lair ? sieges::LairMarch(context, *lair, call.accountUid) : kMarch);
  party = AddParty(context, std::move(party));
  PlacePartyHeroes(context, party, entity.kind);
  chat::PostPartySent(context, entity, party);
  Json reply = Json::MakeObject();
  reply.Set("party", PartyJson(context, party));
  // A lair is read from the royal hunt's routes, in its own form.
  if (entity.kind == EntityKind::Lair) return reply;
  const std::vector<RealmEntity> all = Entities(context);
  reply.Set("entity", EntityJson(context, *FindEntity(context, entity.id), all));
  return reply;
}

Json RecallParty(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  RequireRealm(context, request);
  BringUp(context);
  const RealmEntity entity = RequireEntity(context, request.matches[1]);
  std::optional<RealmParty> party = FindParty(context, request.matches[2]);
  if (!party || party->entity != entity.id) NotFound("No such party");
  if (party->account != call.accountUid) Forbidden("Only its owner calls a party back");
  std::map<std::int32_t, std::int64_t> counts;
  for (const PartyCard& card : party->cards) counts[card.card.unitId] = card.card.count;
  if (party->joined && !entity.battleId.empty()) {
    std::vector<std::int32_t> units;
    for (const PartyCard& card : party->cards) units.push_back(card.card.unitId);
    counts.clear();
    for (const auto& [unit, count] : RecallFromBattle(context, entity.battleId, units)) counts[unit] = count;
  }
  std::map<std::int32_t, std::int64_t> back;
  for (const PartyCard& card : party->cards) {
    auto found = counts.find(card.card.unitId);
    if (card.hero || found == counts.end() || found->second <= 0) continue;
    back[card.lootId] += found->second;
  }
  Json loot = Json::MakeObject();
  for (const auto& [lootId, amount] : back) {
    GrantItem(context, call.accountUid, lootId, amount);
    loot.Set(std::to_string(lootId), amount);
  }
  RemoveParty(context, party->id);
  const bool lastDefender = party->side == PartySide::Defence &&
                            std::ranges::none_of(PartiesAt(context, entity.id), [](const RealmParty& other) {
                              return other.side == PartySide::Defence;
                            });
  chat::PostPartyLeft(context, entity, *party, lastDefender);
  Json reply = Json::MakeObject();
  reply.Set("loot", std::move(loot));
  return reply;
}

std::optional<std::int64_t> QueryInteger(const ServerRequest& request, const std::string& name) {
  std::optional<std::string> text = request.Query(name);
  if (!text) return std::nullopt;
  std::optional<std::int64_t> value = WholeNumber(*text);
  if (!value) Refuse(400, "The query's " + name + " is not a whole number");
  return value;
}

Json WithoutKeys(Json step, bool snapshot, bool actions) {
  Json out = Json::MakeObject();
  for (const auto& [key, value] : step.AsObject()) {
    if ((key == "snapshot" && !snapshot) || (key == "actions" && !actions)) continue;
    out.Set(key, value);
  }
  return out;
}

// The steps of a live battle: the one asked for (or the newest fought), or a window of at most 41
// steps, with their snapshots and rounds unless the query leaves them out.
Json BattleLogs(RouteContext& context, const ServerRequest& request) {
  BringUp(context);
  const std::string id = Lowered(request.matches[0]);
  std::optional<Json> state = BattleStateJson(context, id);
  // A battle at another realm's castle or mine is none of the caller's; a lair's is every realm's.
  const std::optional<std::string> where = BattleEntityId(context, id);
  const std::optional<RealmEntity> entity = where ? FindEntity(context, *where) : std::nullopt;
  if (!state || (entity && entity->kind != EntityKind::Lair && entity->realm != CallerRealm(context)))
    NotFound("No such battle");
  const bool snapshot = request.Query("snapshot") == std::optional<std::string>("true");
  const bool actions = request.Query("actions") != std::optional<std::string>("false");
  const std::int64_t fought = (*state)["steps"].AsInt();
  std::optional<std::int64_t> from = QueryInteger(request, "step");
  std::optional<std::int64_t> to = QueryInteger(request, "stepf");
  std::int64_t first = from.value_or(fought);
  if (first < 1) first = 1;
  std::int64_t last = first;
  if (to && *to > 0) last = std::min(*to, first + kMostStepsAReply - 1);
  Json reply = Json::MakeObject();
  reply.Set("battle", std::move(*state));
  std::vector<Json> steps = BattleSteps(context, id, first, last);
  if (steps.empty()) return reply;
  Json own = WithoutKeys(std::move(steps.front()), snapshot, actions);
  if (actions) {
    for (const auto& [key, value] : own.AsObject()) reply.Set(key, value);
  } else {
    reply.Set("logs", std::move(own));
  }
  Json more = Json::MakeArray();
  for (std::size_t i = 1; i < steps.size(); ++i)
    more.Push(WithoutKeys(std::move(steps[i]), snapshot, actions));
  reply.Set("alogs", std::move(more));
  return reply;
}

std::int64_t HistoryCount(const ServerRequest& request) {
  // The game asks with a negative count, its page's size; any whole number reads a page of 1 to
  // kMostHistory, and the least 64-bit number, which has no negation, reads the largest.
  const std::int64_t asked = QueryInteger(request, "count").value_or(-20);
  if (asked >= -1) return 1;
  return asked <= -kMostHistory ? kMostHistory : -asked;
}

Json SiegesReply(RouteContext& context, const ServerRequest& request) {
  RequireRealm(context, request);
  BringUp(context);
  const RealmEntity entity = RequireEntity(context, request.matches[1]);
  std::optional<std::string> before = request.Query("ref_siege_id");
  if (before && before->empty()) before.reset();
  if (before) *before = Lowered(*before);
  Json list = Json::MakeArray();
  for (const Siege& siege : Sieges(context, entity.id, HistoryCount(request), before)) {
    Json json = Json::MakeObject();
    json.Set("id", siege.id);
    json.Set("success", siege.success);
    json.Set("created_at", backend::TimeText(siege.createdAt));
    Json battle = Json::MakeObject();
    battle.Set("id", siege.battleId);
    battle.Set("steps", siege.steps);
    battle.Set("state", "finished");
    battle.Set("updated_at", backend::TimeText(siege.finishedAt));
    json.Set("battle", std::move(battle));
    Json attacker = ClanJson(context, siege.attacker);
    if (attacker.IsObject()) json.Set("attacker", std::move(attacker));
    Json top = Json::MakeArray();
    for (const std::string& clan : siege.topAttackers)
      if (Json one = ClanJson(context, clan); one.IsObject()) top.Push(std::move(one));
    json.Set("top_attackers", std::move(top));
    list.Push(std::move(json));
  }
  Json reply = Json::MakeObject();
  reply.Set("sieges", std::move(list));
  return reply;
}

Json ChronicleReply(RouteContext& context, const ServerRequest& request) {
  RequireRealm(context, request);
  BringUp(context);
  const std::int64_t before = QueryInteger(request, "ref_event_id").value_or(0);
  const auto population = world::BotPopulation::Of(context);
  Json list = Json::MakeArray();
  for (const ChronicleEvent& event :
       Chronicle(context, CallerRealm(context), HistoryCount(request), before)) {
    Json json = Json::MakeObject();
    json.Set("id", event.id);
    json.Set("clan_id", event.clan);
    Json clan = ClanJson(context, event.clan);
    if (clan.IsObject()) json.Set("clan_info", std::move(clan));
    if (!event.user.empty()) {
      json.Set("user_id", event.user);
      Json user = Json::MakeObject();
      if (auto bot = population.Find(event.user)) {
        user.Set("name", bot->name);
        user.Set("avatar_url", bot->avatar);
        user.Set("role", static_cast<std::int32_t>(model::PlayerFlag::Npc));
      } else {
        SetShownName(user, context, event.user, LoadOrCreatePlayer(context, event.user).name);
        user.Set("avatar_url", LoadAvatar(context, event.user));
      }
      json.Set("user_info", std::move(user));
    }
    json.Set("created_at", backend::TimeText(event.createdAt));
    list.Push(std::move(json));
  }
  Json reply = Json::MakeObject();
  reply.Set("chronicle_events", std::move(list));
  return reply;
}

// The realm's shield: raised by the ruling clan's leader or an admin, never while a claim waits,
// and once a week at most.
Json ActivateShield(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  RequireRealm(context, request);
  BringUp(context);
  std::optional<world::ClanMembership> clan = ClanOf(context, call);
  if (!clan || clan->clanId != RulingClan(context) ||
      (clan->rank != model::ClanRank::Leader && clan->rank != model::ClanRank::Admin))
    Forbidden("Only the king's leader and admins raise the shield");
  Throne throne = LoadThrone(context);
  const DateTime now = context.clock.UtcNow();
  if (!throne.pretender.empty()) Conflict("The throne is claimed");
  if ((throne.shieldUntil && *throne.shieldUntil > now) || (throne.shieldNext && *throne.shieldNext > now))
    Conflict("The shield cannot be raised yet");
  throne.shieldUntil = now + kShield;
  throne.shieldNext = world::Calendar::WeeklyReset(context);
  if (*throne.shieldNext < *throne.shieldUntil) throne.shieldNext = *throne.shieldUntil;
  SaveThrone(context, throne);
  // Nobody attacks the castle while the shield is up: a party already marching on it waits at its gates
  // and besieges it as the shield falls.
  for (const RealmEntity& castle : Entities(context)) {
    if (castle.kind != EntityKind::MainCastle) continue;
    for (RealmParty party : PartiesAt(context, castle.id))
      if (!party.joined && party.side == PartySide::Attack && party.clan != castle.owner &&
          party.arrivesAt < *throne.shieldUntil) {
        party.arrivesAt = *throne.shieldUntil;
        SaveParty(context, party);
      }
  }
  return RealmJson(context);
}

}  // namespace

Json RealmJson(RouteContext& context) { return RealmJson(context, CallerRealm(context)); }

Json RealmJson(RouteContext& context, std::int32_t id) {
  const RealmRow* row = realm::ServedRealms(context).Find(id);
  const RealmRow& home = row != nullptr ? *row : realm::ServedRealms(context).home;
  Json realm = Json::MakeObject();
  realm.Set("id", home.id);
  realm.Set("name", home.nameId);
  realm.Set("updated_at", backend::TimeText(model::periods::PeriodStart(world::Calendar::Period(context),
                                                                        world::Calendar::Offset(context))));
  // Each realm names the king of its own throne.
  const std::string ruler = RulingClan(context, home.id);
  Json owner = ClanJson(context, ruler);
  if (!owner.IsObject()) owner = Json::MakeObject();
  owner.Set("admins", ClanAdminsJson(context, ruler));
  realm.Set("owner_info", std::move(owner));
  const Throne throne = LoadThrone(context, home.id);
  const DateTime now = context.clock.UtcNow();
  Json shield = Json::MakeObject();
  if (throne.shieldUntil && *throne.shieldUntil > now)
    shield.Set("until", backend::TimeText(*throne.shieldUntil));
  if (throne.shieldNext && *throne.shieldNext > now)
    shield.Set("next_at", backend::TimeText(*throne.shieldNext));
  realm.Set("shield", std::move(shield));
  if (!throne.pretender.empty() && throne.claimUntil > now) {
    Json capture = Json::MakeObject();
    Json clan = ClanJson(context, throne.pretender);
    if (!clan.IsObject()) clan = Json::MakeObject();
    clan.Set("admins", ClanAdminsJson(context, throne.pretender));
    capture.Set("clan_info", std::move(clan));
    capture.Set("expires_at", backend::TimeText(throne.claimUntil));
    realm.Set("capture", std::move(capture));
  }
  return realm;
}

void InstallRealmRoutes(GameRoutes& routes) {
  AddRealmSchemas(routes);
  AddRealmBattleSchemas(routes);
  InstallTitleRoutes(routes);
  // A mine closed or a claim run out since the last request is closed before this one acts, so that
  // it goes to those entitled at its close: a mine's reward to the clan's members then (a player who
  // joins by this request is not one of them, a member who leaves by it still is), a crowning to the
  // clan's leader then. The mail's counts bring them up too, for a reply that comes by no request of a
  // player.
  routes.AddDueWork([](RouteContext& context, const GameCall&) { BringUpDueCloses(context); });
  routes.Table().Shared<world::LetterSources>()->bringUps.emplace_back(
      [](RouteContext& context, const std::string&) { BringUpDueCloses(context); });
  const std::string realm = std::string("/api/realms/") + kRealm;
  const std::string entity = realm + "/entities/" + kGuid;
  routes.Add("GET", "/api/realms", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall& call) {
               BringUp(context);
               Json list = Json::MakeArray();
               // Mode 1 is the server list: every realm of the group, each with the caller's profile
               // on it where the caller has one. Otherwise the caller's own realm alone.
               auto mode = request.Query("mode");
               if (mode && *mode == "1") {
                 const std::string login = LoginOf(context, call.accountUid);
                 const std::vector<RealmPlayer> players = PlayersOf(context, login);
                 for (const RealmRow& row : realm::ServedRealms(context).realms) {
                   Json realm = RealmJson(context, row.id);
                   for (const RealmPlayer& player : players)
                     if (player.realm == row.id) realm.Set("profile", RealmProfileJson(context, player));
                   list.Push(std::move(realm));
                 }
               } else {
                 list.Push(RealmJson(context));
               }
               Json reply = Json::MakeObject();
               reply.Set("realms", std::move(list));
               return reply;
             });
  const auto mapRead = [](bool castles, bool mines) {
    return [castles, mines](const ServerRequest& request, RouteContext& context, const GameCall&) {
      RequireRealm(context, request);
      return EntitiesReply(context, castles, mines);
    };
  };
  for (const auto& [kinds, castles, mines] :
       {std::tuple{"/entities", true, true}, {"/dark_castles", true, false}, {"/clan_mines", false, true}})
    routes.Add("GET", realm + kinds, Access::Session, mapRead(castles, mines))
        .BoundReads("GET", realm + kinds, kMapReads);
  routes.Add("GET", std::string("/api/clans/") + kGuid + "/mines", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall&) {
               BringUp(context);
               Json reply = Json::MakeObject();
               reply.Set("mines", MinesList(context, Lowered(request.matches[0])));
               reply.Set("realm", RealmJson(context));
               return reply;
             });
  routes.Add("GET", entity, Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall&) {
               RequireRealm(context, request);
               BringUp(context);
               const RealmEntity found = RequireEntity(context, request.matches[1]);
               if (found.kind == EntityKind::Lair) NotFound("A lair is read from the royal hunt");
               Json reply = Json::MakeObject();
               reply.Set("entity", EntityJson(context, found, Entities(context)));
               reply.Set("realm", RealmJson(context));
               return reply;
             });
  routes.Add("GET", entity + "/parties", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall&) {
               return ListParties(context, request);
             });
  routes.Add("POST", entity + "/parties", Access::Session, SendParty);
  routes.Add("DELETE", entity + "/parties/" + kPartyId, Access::Session, RecallParty);
  routes.Add("GET", entity + "/sieges", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall&) {
               return SiegesReply(context, request);
             });
  routes.Add("GET", realm + "/chronicle_events", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall&) {
               return ChronicleReply(context, request);
             });
  routes.Add("PUT", realm + "/shield", Access::Session, ActivateShield);
  routes.Add("GET", std::string("/api/clan_wars/battles/") + kGuid + "/logs", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall&) {
               return BattleLogs(context, request);
             });
}

}  // namespace orvik::local_server::game::realm
