#include "local_server/game/sieges/siege_routes.h"

#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/loot/loot_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/lair_siege_config.h"
#include "generic/time/clock.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/battle/simulator.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/mail/world_letters.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/ratings/week_rewards.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/sieges/labyrinth_routes.h"
#include "local_server/game/sieges/lair_routes.h"
#include "local_server/server/database.h"
#include "local_server/server/shared_answers.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/standings.h"
#include "local_server/world/world_random.h"
#include "model/formulas/siege_config_mask.h"
#include "model/time/client_consts.h"

namespace orvik::local_server::game::sieges {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

namespace {

constexpr std::string_view kSiegeIdPattern = "([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})";
// The sieges a player holds at once; tracking finds no more.
constexpr std::size_t kMostSieges = 4;
// The summoned bosses a player holds alive at once, as many as one summon may raise.
constexpr std::int64_t kMostSummoned = 20;
const TimeSpan kBossLife = TimeSpan::FromHours(8);
const TimeSpan kPersonalBossLife = TimeSpan::FromHours(24);
const TimeSpan kFindingClosesBefore = TimeSpan::FromHours(1);
constexpr std::uint64_t kTrackDraw = 0x5452'4143'4b00'0000ull;
constexpr std::uint64_t kEscortDraw = 0x4553'434f'5254'0000ull;

// The statuses an attack, a join or a summon reports inside its reply.
constexpr std::int32_t kDone = 200;
constexpr std::int32_t kNotAllowed = 403;
constexpr std::int32_t kNoAttacks = 409;
constexpr std::int32_t kEnded = 410;

// The player becomes one of the siege's attackers; a boss siege he joins counts in his statistics once.
void Enlist(RouteContext& context, const Siege& siege, const std::string& player) {
  if (AddMember(context, siege.id, player) && siege.kind == SiegeKind::Boss)
    achievements::AddToStat(context, player, config::AchievementType::BossJoin, generic::Quad(1));
}

Json Object(std::initializer_list<std::pair<const char*, Json>> members) {
  Json object = Json::MakeObject();
  for (const auto& [key, value] : members) object.Set(key, value);
  return object;
}

struct BossFacts {
  std::int32_t cardId = 0;
  std::int32_t players = 0;
};

std::optional<BossFacts> BossOf(const GameData& data, SiegeKind kind, std::int32_t bossId) {
  switch (kind) {
    case SiegeKind::Boss:
      if (auto entry = data.BossSieges().GetBossEntry(bossId))
        return BossFacts{entry->BossId, entry->Players};
      break;
    case SiegeKind::Lair:
      if (auto entry = data.LairSieges().GetBossEntry(bossId))
        return BossFacts{entry->BossId, entry->Players};
      break;
    case SiegeKind::Labyrinth:
      if (auto entry = data.Labyrinths().GetBossEntry(bossId))
        return BossFacts{entry->BossId, entry->Players};
      break;
  }
  return std::nullopt;
}

std::string NameOf(RouteContext& context, const std::string& player) {
  if (std::optional<world::Bot> bot = world::BotPopulation::Of(context).Find(player)) return bot->name;
  Statement known = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
  known.Bind(1, player);
  return known.Step() ? known.Text(0) : std::string();
}

Json ScoreRow(RouteContext& context, const std::string& player, std::int32_t place, std::int64_t points) {
  Json info = Json::MakeObject();
  if (std::optional<world::Bot> bot = world::BotPopulation::Of(context).Find(player)) {
    info.Set("name", bot->name);
    info.Set("country", bot->country);
    info.Set("avatar_url", bot->avatar);
  } else {
    SetShownName(info, context, player, NameOf(context, player));
    info.Set("country", LoadCountry(context, player));
    info.Set("avatar_url", LoadAvatar(context, player));
  }
  return Object({{"user_id", player}, {"rank", place}, {"points", points}, {"user_info", std::move(info)}});
}

// A siege of the path, brought up to now; 404 for none of this kind.
Siege PathSiege(const ServerRequest& request, RouteContext& context, SiegeKind kind) {
  std::optional<Siege> siege = LoadSiege(context, request.matches.at(0));
  if (!siege || siege->kind != kind) NotFound("No such siege");
  BringUpBots(context, *siege);
  return *siege;
}

Json WithRefill(RouteContext& context, const GameCall& call, SiegeKind kind, Json reply) {
  reply.Set("refill", RefillJson(LoadRefill(context, call.accountUid, kind)));
  return reply;
}

// Anyone may join a public siege. A summoned one is its clan's: a member of the clan it was summoned
// for, past his newcomer's day, joins and fights it, whether or not its summoner is still of the clan,
// and nobody who is out of that clan does, its summoner included; a clanless summoner's is his alone.
// A labyrinth's boss is its runner's own run: he always fights it, and so does whoever stands in his
// clan now.
bool MayJoin(RouteContext& context, const Siege& siege, const std::string& player) {
  if (!siege.personal) return true;
  std::string clan = siege.clan;
  if (siege.kind == SiegeKind::Labyrinth) {
    if (siege.owner == player) return true;
    const std::optional<world::ClanMembership> runners = world::MembershipOf(context, siege.owner);
    clan = runners ? runners->clanId : std::string();
  }
  if (clan.empty()) return siege.owner == player;
  const std::optional<world::ClanMembership> mine = world::MembershipOf(context, player);
  if (!mine || mine->clanId != clan) return false;
  return siege.owner == player || !mine->newbie;
}

// A siege found in the realm is anyone's to read; a summoned one is read by who may join it or has.
bool MayRead(RouteContext& context, const Siege& siege, const std::string& player) {
  return !siege.personal || IsMember(context, siege.id, player) || MayJoin(context, siege, player);
}

Json SiegeList(RouteContext& context, const GameCall& call, SiegeKind kind) {
  Json list = Json::MakeArray();
  for (const std::string& id : SiegesOf(context, call.accountUid, kind))
    if (std::optional<Siege> siege = LoadSiege(context, id)) {
      BringUpBots(context, *siege);
      list.Push(SiegeJson(context, *siege, false));
    }
  return list;
}

std::int32_t WeekSiege(RouteContext& context) {
  return GameData::Of(context).BossSieges().GetSiegeId(world::Calendar::Period(context), 0);
}

// The group a kind's week stands in on its board: the week's boss siege or labyrinth, the royal
// hunt's one rating; 0 when the kind runs nothing that week.
std::int32_t WeekGroup(const GameData& data, SiegeKind kind, std::int32_t period) {
  switch (kind) {
    case SiegeKind::Boss:
      return data.BossSieges().GetSiegeId(period, 0);
    case SiegeKind::Labyrinth:
      return data.Labyrinths().GetSiegeId(period, 0);
    case SiegeKind::Lair:
      break;
  }
  return config::BaseSiegeEntry::LairSiegeId;
}

// Finding and summoning boss sieges close in the week's last hour, as the siege list shows it.
bool FindingClosed(RouteContext& context) {
  return context.clock.UtcNow() >= world::Calendar::WeeklyReset(context) - kFindingClosesBefore;
}

// The squad as the battle fields it: the first cards of the stored squad that are still held.
battle::BattleSide SquadSide(RouteContext& context, const std::string& player, const SiegeRules& rules,
                             const Squad& squad) {
  const model::BattlerDeckParties cards = battler::Cards(context, player, {squad.cards});
  battle::BattleSide side;
  if (cards.empty()) return side;
  for (const std::optional<model::BattlerCardData>& card : cards.front().Cards) {
    if (!card) continue;
    if (static_cast<std::int32_t>(side.cards.size()) >= rules.squadSlots) break;
    side.cards.push_back(battle::CardInputOf(*card));
  }
  side.slots = static_cast<std::int32_t>(side.cards.size());
  return side;
}

std::uint64_t Digest(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// The boss's side: the boss in its first slot, on the siege's pool, and its escorts after it, each
// with hit points of its own, which shield the boss from the blows they take. The escorts are the
// units that the siege's config draws for its boss, each once and a single card strong, so that they
// strike beside the boss without outweighing it (a stack of them would wipe a squad before it struck
// once): the same cards on every attack of every siege of that config and boss, and as many as the
// kind's slots hold beside the boss, fewer when the content has fewer units.
battle::BattleSide BossSide(RouteContext& context, const SiegeRules& rules, const Siege& siege,
                            const config::BattlerHeroEntry& boss) {
  const config::IBattlerConfig& battler = GameData::Of(context).Battler();
  std::vector<std::shared_ptr<const config::BattlerHeroEntry>> units;
  for (const auto& card : battler.GetAllHeroes())
    if (card && card->IsEnabled && !card->IsHidden && card->Type == battle_engine::CardType::Unit &&
        card->ID != boss.ID)
      units.push_back(card);
  world::WorldRandom draws(world::KeyOf(
      context.settings.worldSeed,
      {kEscortDraw, static_cast<std::uint64_t>(siege.kind), static_cast<std::uint64_t>(siege.battleConfigId),
       static_cast<std::uint64_t>(siege.bossId)}));
  const std::size_t wanted = static_cast<std::size_t>(std::max(rules.bossSlots - 1, 0));
  std::vector<battle::BattleCardInput> escorts;
  while (escorts.size() < wanted && !units.empty()) {
    const auto pick = static_cast<std::size_t>(draws.Range(0, static_cast<std::int64_t>(units.size()) - 1));
    battle::BattleCardInput escort;
    escort.configId = units[pick]->ID;
    escort.rarity = units[pick]->InitialRarity;
    escort.count = 1;
    escorts.push_back(escort);
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  battle::BattleCardInput bossCard;
  bossCard.configId = boss.ID;
  bossCard.rarity = boss.InitialRarity;
  battle::BattleSide side;
  side.cards.emplace_back(bossCard);
  for (const battle::BattleCardInput& escort : escorts) side.cards.emplace_back(escort);
  side.slots = static_cast<std::int32_t>(side.cards.size());
  return side;
}

// Spends small horns for the attacks missing, before the attack; the held amounts go into `loot`.
void AutoRefill(RouteContext& context, const GameCall& call, Refill& refill, std::int32_t needed,
                Json& loot) {
  const std::int32_t horn = model::client_consts::loot::SmallHorn.ID;
  const std::int32_t max = RulesOf(SiegeKind::Boss).maxAttacks;
  const std::int64_t held = ItemAmount(context, call.accountUid, horn);
  const std::int64_t missing = std::max(0, needed - refill.attacks);
  if (missing == 0 || held < missing) return;
  SpendItem(context, call.accountUid, horn, missing);
  RestoreAttacks(refill, static_cast<std::int32_t>(missing), max, context.clock.UtcNow());
  loot.Set(std::to_string(horn), held - missing);
}

Json AttackRoute(const ServerRequest& request, RouteContext& context, const GameCall& call, SiegeKind kind) {
  const SiegeRules& rules = RulesOf(kind);
  const Json body = ObjectBody(request);
  const bool power = ReadCount(body, "power_attack", 0, 1, 0) == 1;
  const bool refillFirst = kind == SiegeKind::Boss && ReadCount(body, "refill", 0, 1, 0) == 1;
  Siege siege = PathSiege(request, context, kind);
  const DateTime now = context.clock.UtcNow();
  Json result = Json::MakeObject();
  Json loot = Json::MakeObject();
  Refill refill = LoadRefill(context, call.accountUid, kind);
  const std::int32_t cost = power ? kPowerAttackCost : 1;
  const auto answer = [&](std::int32_t status) {
    result.Set("status", status);
    result.Set("siege", SiegeJson(context, siege, true));
    Json reply = Object({{"result", std::move(result)}, {"refill", RefillJson(refill)}});
    if (kind == SiegeKind::Boss) reply.Set("loot", std::move(loot));
    return reply;
  };
  if (!IsMember(context, siege.id, call.accountUid)) {
    if (!MayJoin(context, siege, call.accountUid) || MemberCount(context, siege.id) >= siege.playersLimit)
      return answer(kNotAllowed);
    Enlist(context, siege, call.accountUid);
  } else if (!MayJoin(context, siege, call.accountUid)) {
    // A clan's siege is fought by its clan: one who joined it and has since left the clan, or been sent
    // away, attacks it no more.
    return answer(kNotAllowed);
  }
  if (!siege.Alive(now)) return answer(kEnded);
  if (refillFirst) AutoRefill(context, call, refill, cost, loot);
  if (refill.attacks < cost) return answer(kNoAttacks);
  const std::optional<Squad> squad = LoadSquad(context, call.accountUid, kind);
  battle::BattleSide attackers =
      squad ? SquadSide(context, call.accountUid, rules, *squad) : battle::BattleSide{};
  if (attackers.cards.empty()) Conflict("No squad to attack with");
  const GameData& data = GameData::Of(context);
  const std::optional<BossFacts> boss = BossOf(data, kind, siege.bossId);
  const auto card = boss ? data.Battler().GetHeroEntry(boss->cardId) : nullptr;
  if (!card) Conflict("The siege's boss is not in the content");

  SpendAttacks(refill, cost, rules.maxAttacks, now);
  const std::string attackId = NewAttackId(context);
  battle::BattleInput input{.attacker = std::move(attackers),
                            .defender = BossSide(context, rules, siege, *card),
                            .mode = battle::BattleMode::Boss,
                            .roundLimit = kRoundsLimit,
                            .bossPool = siege.hp,
                            .seed = Digest(attackId),
                            .battleConfigId = siege.battleConfigId};
  const battle::BattleOutcome outcome = battle::Fight(input, data.Battles());
  const std::int64_t fought = outcome.bossPoolStart - outcome.bossPoolLeft;
  const std::int64_t damage = std::min(siege.hp, fought * (power ? kPowerAttackFactor : 1));
  siege.hp -= damage;
  siege.updatedAt = std::max(now, siege.updatedAt);
  if (damage > siege.topDamage || siege.topAttack.empty()) {
    siege.topAttack = attackId;
    siege.topDamage = damage;
  }
  SaveSiege(context, siege);
  AddDamage(context, siege.id, call.accountUid, damage);
  // The damage counts in the week in which it is struck: a week's standing closes at its end, and a
  // siege raised before then that still stands adds to the week that runs.
  const std::int32_t week = world::Calendar::Period(context);
  if (const std::int32_t group = WeekGroup(data, kind, week); group != 0)
    // Each blow counts for the clan it is struck for, the attacker's as he strikes it.
    ratings::AddClanPoints(context, {std::string(rules.board), week}, group, call.accountUid, damage);
  const Json battle = outcome.ToDict();
  SaveAttack(context, kind, StoredAttack{attackId, siege.id, call.accountUid, siege.bossId, damage, battle});
  SaveRefill(context, call.accountUid, kind, refill);
  if (siege.hp <= 0) {
    CountFloor(context, siege);
    mail::PostSiegeEndLetters(context, siege, call.accountUid);
  }
  if (kind != SiegeKind::Labyrinth)
    quests::AdvanceQuests(context, call.accountUid, config::QuestType::DoSiegeBattle, 1, 0);

  result.Set("id", attackId);
  result.Set("damage_dealt", damage);
  result.Set("battle", battle);
  result.Set("squad", battler::PartiesJson(battler::Cards(context, call.accountUid, {squad->cards}))[0]);
  return answer(kDone);
}

// An attack is seen where its siege is: the game finds its id only as the siege's top attack or as
// the player's own last one. Another's attack on a siege he may not read is no such attack.
Json AttackReplayRoute(const ServerRequest& request, RouteContext& context, const GameCall& call,
                       SiegeKind kind) {
  std::optional<StoredAttack> attack = LoadAttack(context, kind, request.matches.at(0));
  if (!attack) NotFound("No such attack");
  if (attack->player != call.accountUid) {
    const std::optional<Siege> siege = LoadSiege(context, attack->siegeId);
    if (!siege || !MayRead(context, *siege, call.accountUid)) NotFound("No such attack");
  }
  return Object({{"id", attack->id},
                 {"boss_config_id", attack->bossId},
                 {"damage_dealt", attack->damage},
                 {"battle", attack->battle}});
}

Json DeckRoute(const ServerRequest& request, RouteContext& context, const GameCall& call, SiegeKind kind) {
  const SiegeRules& rules = RulesOf(kind);
  const Json body = ObjectBody(request);
  const Json* flat = body.Find("squad");
  const Json::Array* items = flat ? flat->IfArray() : nullptr;
  if (!items || items->size() % 2 != 0) Refuse(400, "A squad is a flat list of loot ids and counts");
  // The flat form pairs up into the slots that the league's decks check.
  Json slots = Json::MakeArray();
  for (std::size_t i = 0; i < items->size(); i += 2) {
    Json pair = Json::MakeArray();
    pair.Push((*items)[i]);
    pair.Push((*items)[i + 1]);
    slots.Push(std::move(pair));
  }
  Squad squad{battler::ReadParty(context, call.accountUid, slots, rules.deckSize),
              static_cast<std::int32_t>(ReadCount(body, "squad_no", 0, 99, 0))};
  SaveSquad(context, call.accountUid, kind, squad);
  return WithRefill(context, call, kind, Json::MakeObject());
}

Json RefillRoute(const ServerRequest& request, RouteContext& context, const GameCall& call, SiegeKind kind) {
  const bool full = ReadCount(ObjectBody(request), "max", 0, 1, 0) == 1;
  const std::int32_t max = RulesOf(kind).maxAttacks;
  Refill refill = LoadRefill(context, call.accountUid, kind);
  if (refill.attacks >= max) Conflict("The attacks are full");
  namespace consts = model::client_consts::loot;
  const std::int32_t item = kind == SiegeKind::Labyrinth
                                ? (full ? consts::LabyrinthHorn.ID : consts::LabyrinthDust.ID)
                                : (full ? consts::BigHorn.ID : consts::SmallHorn.ID);
  SpendItem(context, call.accountUid, item, 1);
  RestoreAttacks(refill, full ? max : 1, max, context.clock.UtcNow());
  SaveRefill(context, call.accountUid, kind, refill);
  return Object({{"refill", RefillJson(refill)}});
}

Json JoinRoute(const ServerRequest& request, RouteContext& context, const GameCall& call, SiegeKind kind) {
  Siege siege = PathSiege(request, context, kind);
  std::int32_t status = kDone;
  if (!IsMember(context, siege.id, call.accountUid)) {
    if (!siege.Alive(context.clock.UtcNow()))
      status = kEnded;
    else if (!MayJoin(context, siege, call.accountUid) ||
             MemberCount(context, siege.id) >= siege.playersLimit)
      status = kNotAllowed;
    else
      Enlist(context, siege, call.accountUid);
  }
  Json reply = Object({{"status", status}});
  if (status == kDone) reply.Set("siege", SiegeJson(context, siege, true));
  return WithRefill(context, call, kind, std::move(reply));
}

// A member's call to its clan: one line in the clan's chat a siege and member, while the siege lives.
Json ShareRoute(const ServerRequest& request, RouteContext& context, const GameCall& call, SiegeKind kind) {
  const Siege siege = PathSiege(request, context, kind);
  if (!IsMember(context, siege.id, call.accountUid) || !MayJoin(context, siege, call.accountUid))
    Forbidden("Only the siege's attackers call for help");
  if (!siege.Alive(context.clock.UtcNow())) Gone("The siege is over");
  const std::optional<std::string> clanChat = chat::ClanChannelOf(context, call.accountUid);
  if (!clanChat) Forbidden("The player is in no clan");
  context.db.Prepare("INSERT OR IGNORE INTO siege_shares (siege_id, player) VALUES (?, ?)")
      .Bind(1, siege.id)
      .Bind(2, call.accountUid)
      .Run();
  if (context.db.Changes() == 0) return Json::MakeObject();
  Json card = Json::MakeObject();
  card.Set("siege_id", siege.id);
  card.Set("config_id", siege.bossId);
  card.Set("expires_at", siege.expiresAt.ToString());
  card.Set("personal_siege", siege.personal);
  chat::PostPlayerCard(context, call.accountUid, *clanChat,
                       kind == SiegeKind::Lair ? "royal_hunt_siege" : "bosssiege", std::move(card));
  return Json::MakeObject();
}

Json TrackRoute(RouteContext& context, const GameCall& call) {
  const std::int32_t week = WeekSiege(context);
  const DateTime now = context.clock.UtcNow();
  std::size_t alive = 0;
  for (const std::string& id : SiegesOf(context, call.accountUid, SiegeKind::Boss))
    if (std::optional<Siege> siege = LoadSiege(context, id); siege && siege->Alive(now)) ++alive;
  const auto entry = week ? GameData::Of(context).BossSieges().GetSiegeEntry(week) : nullptr;
  if (entry && entry->BigBossIds && !entry->BigBossIds->empty() && alive < kMostSieges &&
      !FindingClosed(context)) {
    const std::vector<std::string> open = OpenSieges(context, call.accountUid, SiegeKind::Boss);
    if (!open.empty()) {
      if (std::optional<Siege> siege = LoadSiege(context, open.front()))
        Enlist(context, *siege, call.accountUid);
    } else {
      world::WorldRandom draws(
          world::KeyOf(context.settings.worldSeed, {kTrackDraw, static_cast<std::uint64_t>(now.Ticks())}));
      const std::vector<std::int32_t>& bosses = *entry->BigBossIds;
      const std::int32_t bossId = draws.Pick(std::span<const std::int32_t>(bosses));
      Siege siege = RaiseSiege(context, SiegeKind::Boss, bossId, week, kBossLife, false, "", "");
      const std::vector<world::NpcClan> clans = world::BotPopulation::Of(context).Clans();
      if (!clans.empty()) {
        siege.botClan = draws.Pick(std::span<const world::NpcClan>(clans)).id;
        SaveSiege(context, siege);
      }
      Enlist(context, siege, call.accountUid);
    }
  }
  return Object({{"sieges", SiegeList(context, call, SiegeKind::Boss)}});
}

Json SummonRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const auto lootId = static_cast<std::int32_t>(ReadCount(body, "loot_id", 1, 1'000'000'000));
  const std::int64_t count = ReadCount(body, "count", 1, 1'000'000'000);
  const GameData& data = GameData::Of(context);
  const std::int32_t week = WeekSiege(context);
  const auto entry = week ? data.BossSieges().GetSiegeEntry(week) : nullptr;
  if (!entry || !entry->ClanBossIds || entry->ClanBossIds->empty())
    return Object({{"status", 404}, {"sieges", SiegeList(context, call, SiegeKind::Boss)}});
  // "count" bosses, at the server's own price: a summoning item each, or the configured bottles each.
  const std::int32_t bottles = UniqueLootId(context, config::LootType::Bottle);
  const auto& items = data.Loot().BossSiegeSummonItems();
  const std::int64_t each = lootId == bottles ? data.BossSieges().SummonClanBossPrice() : 1;
  const bool summoner = lootId == model::client_consts::loot::PersonalBossItem.ID ||
                        std::ranges::find(items, lootId) != items.end() || (lootId == bottles && each > 0);
  if (!summoner) Refuse(400, "Loot " + std::to_string(lootId) + " summons no boss");
  if (FindingClosed(context))
    return Object({{"status", kNotAllowed}, {"sieges", SiegeList(context, call, SiegeKind::Boss)}});
  const std::int64_t bosses = count;
  if (bosses > kMostSummoned) Refuse(400, "At most " + std::to_string(kMostSummoned) + " bosses a summon");
  const std::int64_t price = each * bosses;
  const DateTime now = context.clock.UtcNow();
  std::int64_t held = 0;
  for (const std::string& id : SiegesOf(context, call.accountUid, SiegeKind::Boss))
    if (std::optional<Siege> siege = LoadSiege(context, id); siege && siege->personal && siege->Alive(now))
      ++held;
  if (held + bosses > kMostSummoned)
    return Object({{"status", kNotAllowed}, {"sieges", SiegeList(context, call, SiegeKind::Boss)}});
  SpendItem(context, call.accountUid, lootId, price);
  const std::optional<world::ClanMembership> clan = world::MembershipOf(context, call.accountUid);
  const std::vector<std::int32_t>& clanBosses = *entry->ClanBossIds;
  world::WorldRandom draws(world::KeyOf(context.settings.worldSeed,
                                        {kTrackDraw, static_cast<std::uint64_t>(Digest(call.accountUid)),
                                         static_cast<std::uint64_t>(now.Ticks())}));
  for (std::int64_t i = 0; i < bosses; ++i) {
    const std::int32_t bossId = draws.Pick(std::span<const std::int32_t>(clanBosses));
    Siege siege = RaiseSiege(context, SiegeKind::Boss, bossId, week, kPersonalBossLife, true, call.accountUid,
                             clan ? clan->clanId : std::string());
    Enlist(context, siege, call.accountUid);
  }
  return Object({{"status", kDone}, {"sieges", SiegeList(context, call, SiegeKind::Boss)}});
}

Json ScoresJson(RouteContext& context, SiegeKind kind, std::int32_t period);

Json ScoresRoute(const ServerRequest& request, RouteContext& context, SiegeKind kind) {
  std::int32_t period = world::Calendar::Period(context);
  for (const auto& [key, value] : request.query)
    if (key == "period") {
      std::optional<std::int64_t> read = WholeNumber(value);
      if (!read || *read < 1 || *read > 1'000'000) Refuse(400, "period is a positive integer");
      period = static_cast<std::int32_t>(*read);
    }
  // Every reader of the store as it stands is given the same table, read once for them all.
  return *SharedAnswer<Json>(context, std::string(RulesOf(kind).area) + "/scores/" + std::to_string(period),
                             [&] { return ScoresJson(context, kind, period); });
}

// A week's standings of a kind's board and its clans, whoever reads them.
Json ScoresJson(RouteContext& context, SiegeKind kind, std::int32_t period) {
  const GameData& data = GameData::Of(context);
  const std::int32_t group = WeekGroup(data, kind, period);
  Json rows = Json::MakeArray();
  const std::vector<world::Standing> ranking =
      world::Ranking(context, std::string(RulesOf(kind).board), period, group);
  for (const world::Standing& standing : ranking)
    rows.Push(ScoreRow(context, standing.playerId, standing.place, standing.points));
  // The clans stand by their members' points, as the week's clan rewards count them.
  const world::BotPopulation population = world::BotPopulation::Of(context);
  const std::vector<ratings::ClanStanding> clans =
      ratings::ClanRanking(context, population, {std::string(RulesOf(kind).board), period}, ranking, false);
  Json clanRows = Json::MakeArray();
  for (const ratings::ClanStanding& clan : clans)
    clanRows.Push(ratings::ClanRowJson(context, population, clan));
  return Object({{"period", period},
                 {"rating_id", group},
                 {"total_users", static_cast<std::int64_t>(ranking.size())},
                 {"total_clans", static_cast<std::int64_t>(clans.size())},
                 {"scores", std::move(rows)},
                 {"clan_scores", std::move(clanRows)}});
}

void InstallArea(GameRoutes& routes, SiegeKind kind) {
  const std::string area = "/api/" + std::string(RulesOf(kind).area);
  const std::string siege = area + "/sieges/" + std::string(kSiegeIdPattern);
  routes
      .Add("GET", area + "/sieges", Access::Session,
           [kind](const ServerRequest&, RouteContext& context, const GameCall& call) {
             return WithRefill(context, call, kind, Object({{"sieges", SiegeList(context, call, kind)}}));
           })
      .Add("GET", siege, Access::Session,
           [kind](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             const Siege found = PathSiege(request, context, kind);
             // A summoned siege is its clan's: others are told of no such siege, as of one that is gone.
             if (!MayRead(context, found, call.accountUid)) NotFound("No such siege");
             return WithRefill(context, call, kind, Object({{"siege", SiegeJson(context, found, true)}}));
           })
      .Add("POST", siege + "/join", Access::Session,
           [kind](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             return JoinRoute(request, context, call, kind);
           })
      .Add("POST", siege + "/attack", Access::Session,
           [kind](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             return AttackRoute(request, context, call, kind);
           })
      .Add("GET", area + "/attacks/" + std::string(kSiegeIdPattern), Access::Session,
           [kind](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             return AttackReplayRoute(request, context, call, kind);
           })
      .Add("GET", area + "/scores/?", Access::Session,
           [kind](const ServerRequest& request, RouteContext& context, const GameCall&) {
             return ScoresRoute(request, context, kind);
           });
  for (const char* method : {"POST", "PUT"})
    routes.Add(method, area + "/deck", Access::Session,
               [kind](const ServerRequest& request, RouteContext& context, const GameCall& call) {
                 return DeckRoute(request, context, call, kind);
               });
  if (kind != SiegeKind::Labyrinth)
    routes.Add("PUT", siege + "/share", Access::Session,
               [kind](const ServerRequest& request, RouteContext& context, const GameCall& call) {
                 return ShareRoute(request, context, call, kind);
               });
  if (kind != SiegeKind::Lair)
    routes.Add("POST", area + "/deck/refill", Access::Session,
               [kind](const ServerRequest& request, RouteContext& context, const GameCall& call) {
                 return RefillRoute(request, context, call, kind);
               });
}

}  // namespace

Siege RaiseSiege(RouteContext& context, SiegeKind kind, std::int32_t bossId, std::int32_t battleConfigId,
                 TimeSpan life, bool personal, const std::string& owner, const std::string& clan) {
  const GameData& data = GameData::Of(context);
  const std::optional<BossFacts> boss = BossOf(data, kind, bossId);
  const auto card = boss ? data.Battler().GetHeroEntry(boss->cardId) : nullptr;
  if (!card || card->HitPoints <= 0) Conflict("Boss " + std::to_string(bossId) + " is not in the content");
  if (battleConfigId == 0) Conflict("A siege needs its config");
  const DateTime now = context.clock.UtcNow();
  Siege siege;
  siege.id = NewSiegeId(context);
  siege.kind = kind;
  siege.bossId = bossId;
  siege.battleConfigId = battleConfigId;
  siege.hp = siege.maxHp = card->HitPoints;
  siege.createdAt = siege.updatedAt = now;
  siege.expiresAt = now + life;
  siege.personal = personal;
  siege.owner = owner;
  siege.clan = clan;
  siege.playersLimit = std::max(1, boss->players);
  siege.period = world::Calendar::Period(context);
  SaveSiege(context, siege);
  return siege;
}

Json SiegeJson(RouteContext& context, const Siege& siege, bool scores) {
  Json json = Json::MakeObject();
  json.Set("id", siege.id);
  json.Set("boss_config_id", model::siege_mask::Mask(siege.bossId, siege.createdAt, siege.updatedAt));
  json.Set("created_at", siege.createdAt.ToString());
  json.Set("updated_at", siege.updatedAt.ToString());
  json.Set("expires_at", siege.expiresAt.ToString());
  json.Set("current_hp", siege.hp);
  json.Set("total_users", MemberCount(context, siege.id));
  if (!siege.topAttack.empty()) json.Set("top_attack_id", siege.topAttack);
  json.Set("private", siege.personal);
  if (scores) {
    Json rows = Json::MakeArray();
    std::int32_t place = 0;
    for (const auto& [player, damage] : Damages(context, siege.id))
      rows.Push(ScoreRow(context, player, ++place, damage));
    json.Set("scores", std::move(rows));
  }
  return json;
}

void InstallSiegeRoutes(GameRoutes& routes) {
  AddSiegeSchemas(routes);
  for (SiegeKind kind : {SiegeKind::Boss, SiegeKind::Lair, SiegeKind::Labyrinth}) InstallArea(routes, kind);
  InstallLabyrinthRoutes(routes);
  InstallLairRoutes(routes);
  routes
      .Add("POST", "/api/boss_sieges/sieges/track", Access::Session,
           [](const ServerRequest&, RouteContext& context, const GameCall& call) {
             return WithRefill(context, call, SiegeKind::Boss, TrackRoute(context, call));
           })
      .Add("POST", "/api/boss_sieges/sieges/summon", Access::Session,
           [](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             return SummonRoute(request, context, call);
           });
}

}  // namespace orvik::local_server::game::sieges
