#include "local_server/game/battler/league_routes.h"

#include <algorithm>
#include <map>
#include <random>

#include "config/battler/battler_config.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "generic/time/clock.h"
#include "local_server/battle/simulator.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/battler/league_attack_counts.h"
#include "local_server/game/battler/league_decks.h"
#include "local_server/game/battler/league_scores.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"

namespace orvik::local_server::game::battler {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

namespace {

// How long a lock keeps a defender's deck for its one attacker.
const TimeSpan kLockTime = TimeSpan::FromMinutes(10);
constexpr std::int32_t kWinPoints = 10;
constexpr std::int32_t kMaxHistoryPage = 100;
// The training fights an attacker keeps, the newest first, and as many of those he shared.
constexpr std::int64_t kKeptTrainings = 8;
// The ids the path patterns accept, and the player ids of bodies.
constexpr std::string_view kPlayerIdPattern = "([A-Za-z0-9_-]{1,64})";
constexpr std::size_t kMaxPlayerId = 64;

// An object of the given members, in their order.
Json Object(std::initializer_list<std::pair<const char*, Json>> members) {
  Json object = Json::MakeObject();
  for (const auto& [key, value] : members) object.Set(key, value);
  return object;
}

std::string TargetId(const Json& body) {
  const Json* target = body.Find("target_user_id");
  const std::string* id = target ? target->IfString() : nullptr;
  if (!id || id->empty() || id->size() > kMaxPlayerId) Refuse(400, "No target_user_id");
  return *id;
}

// An opponent: a player who saved a league deck, or one of the world's bots.
struct Opponent {
  std::string id;
  Json player;  // the player record of battle logs
  model::BattlerDeckParties defence;
  std::optional<DateTime> shieldUntil;
  bool bot = false;
};

Json PlayerJson(const std::string& id, const std::string& name, const std::string& avatar,
                const std::string& country) {
  Json info = Json::MakeObject();
  info.Set("name", name);
  info.Set("avatar_url", avatar);
  info.Set("country", country);
  Json player = Json::MakeObject();
  player.Set("id", id);
  player.Set("user_info_ex", std::move(info));
  return player;
}

Json SelfJson(RouteContext& context, const std::string& account) {
  const PlayerRecord player = LoadOrCreatePlayer(context, account);
  return PlayerJson(account, player.name, LoadAvatar(context, account), "WOR");
}

std::optional<Opponent> FindOpponent(RouteContext& context, const std::string& id) {
  // A deleted player's deck defends for no one from his day, so no fight puts him back in the league.
  if (IsDeletedPlayer(context, id)) return std::nullopt;
  if (std::optional<StoredDeck> deck = LoadDeck(context, id)) {
    Statement known = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
    known.Bind(1, id);
    if (!known.Step()) return std::nullopt;
    return Opponent{id, PlayerJson(id, known.Text(0), LoadAvatar(context, id), "WOR"),
                    Cards(context, id, deck->defence), deck->shieldUntil};
  }
  if (std::optional<world::Bot> bot = world::BotPopulation::Of(context).Find(id))
    return Opponent{bot->id, PlayerJson(bot->id, bot->name, bot->avatar, bot->country), bot->deck,
                    std::nullopt};
  return std::nullopt;
}

// Where a player stands in this week's league: its league and points. A bot's points are drawn for
// the week and never stored; a player without a row starts in the first league with none.
struct LeagueSeat {
  std::int32_t league = 0;
  std::int64_t points = 0;
};

LeagueSeat SeatOf(RouteContext& context, const std::string& id, bool bot) {
  const std::int32_t period = world::Calendar::Period(context);
  if (bot) {
    const world::BotPopulation population = world::BotPopulation::Of(context);
    if (std::optional<world::Bot> found = population.Find(id))
      return {found->leagueId, population.LeaguePoints(*found, period)};
  }
  if (std::optional<world::Standing> standing = world::StandingOf(context, world::kLeagueBoard, period, id))
    return {standing->group, standing->points};
  const auto leagues = GameData::Of(context).Battler().GetAllLeagues();
  return {leagues.empty() ? 0 : leagues.front()->ID, 0};
}

// Moves a player's points on the league board and gives the new points; a bot's are only shown moved.
std::int64_t MovePoints(RouteContext& context, const std::string& id, bool bot, const LeagueSeat& seat,
                        std::int64_t delta) {
  // No defeat takes points below the league's floor.
  const std::int64_t floor = std::min(seat.points, LeagueFloor(context, seat.league));
  delta = std::max(delta, floor - seat.points);
  if (bot) return std::max<std::int64_t>(0, seat.points + delta);
  return world::AddPoints(context, world::kLeagueBoard, world::Calendar::Period(context), seat.league, id,
                          delta);
}

battle::BattleSide Side(const model::BattlerDeckParty* party) {
  battle::BattleSide side;
  if (!party) return side;
  for (const std::optional<model::BattlerCardData>& card : party->Cards) {
    if (!card) {
      side.cards.emplace_back(std::nullopt);
      continue;
    }
    side.cards.push_back(battle::CardInputOf(*card));
  }
  return side;
}

// The FNV-1a digest of a text: the seed of a battle drawn from its match's id.
std::uint64_t Digest(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string NextAttackId(RouteContext& context) {
  context.db.Prepare("INSERT INTO battler_attack_ids DEFAULT VALUES").Run();
  Statement last = context.db.Prepare("SELECT last_insert_rowid()");
  last.Step();
  const std::int64_t id = last.Int(0);
  // The sequence keeps the highest id handed out, so the rows before it are no longer needed.
  context.db.Prepare("DELETE FROM battler_attack_ids WHERE n < ?").Bind(1, id).Run();
  return std::to_string(id);
}

// Opens a chest once, drawn from the match's id so that the stored reward is what a claim grants.
std::map<std::int32_t, std::int64_t> OpenChest(const RouteContext& context, const config::PackFormats& pack,
                                               std::uint64_t seed) {
  const config::ILootConfig& loot = GameData::Of(context).Loot();
  const config::PackFormats plain = config::LootConfigExtensions::UnpackLoot(loot, pack);
  std::map<std::int32_t, std::int64_t> result;
  if (plain.Count() == 0) return result;
  if (plain.IsRandom()) {
    std::int64_t total = 0;
    for (const auto& element : plain) total += std::max(0, element.Value);
    if (total <= 0) return result;
    std::int64_t draw =
        static_cast<std::int64_t>(std::mt19937_64(seed)() % static_cast<std::uint64_t>(total));
    for (const auto& element : plain) {
      draw -= std::max(0, element.Value);
      if (draw < 0) {
        result[element.LootFormat.ID] += element.LootFormat.Count;
        break;
      }
    }
    return result;
  }
  for (const auto& element : plain)
    result[element.LootFormat.ID] += element.LootFormat.Count * std::max(1, element.Value);
  return result;
}

// The match of the attacker's parties against the defender's: battle i is attack party i against
// defence party i, and the match goes to the side that won more of them.
Json FightMatch(RouteContext& context, const std::string& id, const std::string& account,
                const Opponent& opponent, bool training) {
  const config::IBattlerConfig& config = GameData::Of(context).Battler();
  const std::optional<StoredDeck> deck = LoadDeck(context, account);
  if (!deck) Refuse(409, "The player has no league deck");
  const model::BattlerDeckParties attack = Cards(context, account, deck->attack);
  Json battles = Json::MakeArray();
  std::int32_t attackerWins = 0;
  std::int32_t defenderWins = 0;
  for (std::int32_t i = 0; i < config.PartiesCount(); ++i) {
    const auto party = [i](const model::BattlerDeckParties& parties) {
      return static_cast<std::size_t>(i) < parties.size() ? &parties[static_cast<std::size_t>(i)] : nullptr;
    };
    battle::BattleInput input{.attacker = Side(party(attack)), .defender = Side(party(opponent.defence))};
    const auto fielded = [](const battle::BattleSide& side) {
      return std::ranges::any_of(side.cards, [](const auto& card) { return card.has_value(); });
    };
    // A side that fields nobody loses that battle without a fight.
    if (!fielded(input.attacker) || !fielded(input.defender)) {
      if (fielded(input.attacker)) ++attackerWins;
      if (fielded(input.defender)) ++defenderWins;
      continue;
    }
    input.attacker.slots = input.defender.slots = config.PartyHeroesCount();
    input.seed = Digest(id + "/" + std::to_string(i));
    const battle::BattleOutcome outcome = battle::Fight(input, GameData::Of(context).Battles());
    if (outcome.winner == battle_engine::ArenaWinner::Attacker) ++attackerWins;
    if (outcome.winner == battle_engine::ArenaWinner::Defender) ++defenderWins;
    battles.Push(outcome.ToDict());
  }
  const char* winner = attackerWins > defenderWins   ? "attacker"
                       : defenderWins > attackerWins ? "defender"
                                                     : "draw";
  Json match = Json::MakeObject();
  match.Set("id", id);
  match.Set("created_at", context.clock.UtcNow().ToString());
  match.Set("attacker", SelfJson(context, account));
  match.Set("defender", opponent.player);
  match.Set("winner", winner);
  match.Set("attacker_wins", attackerWins);
  match.Set("defender_wins", defenderWins);
  if (!training) {
    const std::int32_t change = attackerWins > defenderWins   ? kWinPoints
                                : defenderWins > attackerWins ? -kWinPoints
                                                              : 0;
    const LeagueSeat attackerSeat = SeatOf(context, account, false);
    const LeagueSeat defenderSeat = SeatOf(context, opponent.id, opponent.bot);
    const std::int64_t attackerOld = attackerSeat.points;
    const std::int64_t defenderOld = defenderSeat.points;
    const std::int64_t attackerNew = MovePoints(context, account, false, attackerSeat, change);
    const std::int64_t defenderNew = MovePoints(context, opponent.id, opponent.bot, defenderSeat, -change);
    Json scores = Json::MakeObject();
    scores["attacker"].Set("old", attackerOld);
    scores["attacker"].Set("new", attackerNew);
    scores["defender"].Set("old", defenderOld);
    scores["defender"].Set("new", defenderNew);
    match.Set("scores", std::move(scores));
    // A player whose deck was attacked hears of the match from his side, with his points after it.
    if (!opponent.bot) {
      world::Letter letter;
      letter.type = "battler_defense";
      letter.body.Set("subtype", attackerWins > defenderWins   ? "defeat"
                                 : defenderWins > attackerWins ? "victory"
                                                               : "draw");
      letter.body.Set("new_rating", defenderNew);
      letter.body.Set("rating_change", defenderNew - defenderOld);
      letter.body.Set("league_id", std::to_string(defenderSeat.league));
      letter.body.Set("attack_id", id);
      world::PostLetter(context, opponent.id, letter);
    }
    // A won match earns the chest of the attacker's league for the battles it won.
    const auto league = config.GetLeagueEntry(attackerSeat.league);
    if (attackerWins > defenderWins && league && !league->ChestPerWin.empty()) {
      const auto& chests = league->ChestPerWin;
      const std::int32_t chest = chests[std::min(static_cast<std::size_t>(attackerWins), chests.size()) - 1];
      if (chest > 0) match.Set("chest_id", chest);
    }
  }
  return Object({{"match", std::move(match)}, {"battles", std::move(battles)}});
}

void StoreAttack(RouteContext& context, const Json& match, const Json& battles, const std::string& defender,
                 bool training) {
  const std::string& id = *match["id"].IfString();
  Json loot = Json::MakeArray();
  if (const std::int64_t* chestId = match["chest_id"].IfInt())
    if (auto chest = GameData::Of(context).Battler().GetChest(static_cast<std::int32_t>(*chestId)))
      for (const auto& [lootId, amount] : OpenChest(context, chest->Packs, Digest(id + "/chest"))) {
        Json pair = Json::MakeArray();
        pair.Push(lootId);
        pair.Push(amount);
        loot.Push(std::move(pair));
      }
  context.db
      .Prepare(
          "INSERT INTO battler_attacks (id, attacker, defender, created_at, training, match, battles, loot,"
          " reward_taken) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)")
      .Bind(1, id)
      .Bind(2, *match["attacker"]["id"].IfString())
      .Bind(3, defender)
      .Bind(4, context.clock.UtcNow().Ticks())
      .Bind(5, training ? 1 : 0)
      .Bind(6, generic::WriteJson(match))
      .Bind(7, generic::WriteJson(battles))
      .Bind(8, generic::WriteJson(loot))
      .Run();
  // A training fight is kept only to be replayed or shared: an attacker keeps his newest few, and the
  // newest few he shared, so that fights tried (and shared) over and over, which no day's count
  // bounds, grow nothing.
  if (training)
    for (const int shared : {0, 1})
      context.db
          .Prepare(
              "DELETE FROM battler_attacks WHERE attacker = ? AND training = 1 AND shared = ? AND rowid NOT "
              "IN"
              " (SELECT rowid FROM battler_attacks WHERE attacker = ? AND training = 1 AND shared = ?"
              " ORDER BY rowid DESC LIMIT ?)")
          .Bind(1, *match["attacker"]["id"].IfString())
          .Bind(2, shared)
          .Bind(3, *match["attacker"]["id"].IfString())
          .Bind(4, shared)
          .Bind(5, kKeptTrainings)
          .Run();
}

Json SaveDeckRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  if (!body.Contains("defence") && !body.Contains("attack")) Refuse(400, "No parties to save");
  StoredDeck deck = LoadDeck(context, call.accountUid).value_or(StoredDeck{});
  if (const Json* defence = body.Find("defence"))
    deck.defence = ReadParties(context, call.accountUid, *defence);
  if (const Json* attack = body.Find("attack")) deck.attack = ReadParties(context, call.accountUid, *attack);
  SaveDeck(context, call.accountUid, deck);
  return Object({{"deck", DeckJson(context, call.accountUid, deck)}});
}

// Whether the caller's lock holds the deck for an attack of his: only a player the game lets into the
// league (past its level) may make one, and only with an attack in stock that the lock could be for. A
// lock by anyone else holds nothing, so that no throwaway account keeps a deck from the league's players;
// he is still shown the deck, as a training fight, which needs no lock, reads it from the lock.
bool LockHolds(RouteContext& context, const std::string& account) {
  return LoadOrCreatePlayer(context, account).maxReachedLevel >= model::league_attacks::kLeagueLevel &&
         HeldAttacks(context, account).count >= 1;
}

Json LockDeckRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string target = TargetId(ObjectBody(request));
  if (target == call.accountUid) Refuse(400, "A player cannot attack itself");
  std::optional<Opponent> opponent = FindOpponent(context, target);
  if (!opponent) Refuse(404, "No such league player");
  const DateTime now = context.clock.UtcNow();
  Statement held = context.db.Prepare("SELECT attacker, expires_at FROM battler_locks WHERE target = ?");
  held.Bind(1, target);
  const bool heldNow = held.Step() && DateTime(held.Int(1)) > now;
  if (heldNow && held.Text(0) != call.accountUid) Refuse(409, "Another player is attacking this deck");
  if (LockHolds(context, call.accountUid)) {
    // An attacker holds one deck at a time, as the game fights the one it locked last: a lock lets go of
    // the one he held before, so that no player keeps every deck of a league from every other attacker.
    context.db.Prepare("DELETE FROM battler_locks WHERE attacker = ? AND target <> ?")
        .Bind(1, call.accountUid)
        .Bind(2, target)
        .Run();
    // Locking the deck he holds again keeps the lock's end: the screen of one attack takes minutes, and
    // a lock renewed without end would keep the deck from everyone else for good.
    const DateTime expires = heldNow ? DateTime(held.Int(1)) : now + kLockTime;
    context.db
        .Prepare(
            "INSERT OR REPLACE INTO battler_locks (target, attacker, created_at, expires_at) VALUES (?, ?, "
            "?, "
            "?)")
        .Bind(1, target)
        .Bind(2, call.accountUid)
        .Bind(3, now.Ticks())
        .Bind(4, expires.Ticks())
        .Run();
  }
  model::BattlerDeckParties parties = opponent->defence;
  model::MaskParties(parties, now);
  Json lock = Json::MakeObject();
  lock.Set("created_at", now.ToString());
  lock.Set("deck", PartiesJson(parties));
  Json defender = opponent->player;
  if (opponent->shieldUntil) defender["battler_deck"].Set("shield_until", opponent->shieldUntil->ToString());
  lock.Set("defender", std::move(defender));
  return Object({{"deck_lock", std::move(lock)}});
}

// An account's training fights: each is fought whole in the writer's turn, some milliseconds, where the
// game's player tries a deck and watches its replay. Bounded by the account's writes alone, a few
// accounts trying without end held every other player's writes back by tens of milliseconds.
const ClientRate kTrainings{"battler_trainings_bucket", 60, generic::TimeSpan::FromMinutes(10), 30};

Json AttackRoute(const ServerRequest& request, RouteContext& context, const GameCall& call, bool training,
                 const std::string& target) {
  if (training) TakeClientRate(context, kTrainings, call.accountUid);
  std::optional<Opponent> opponent = FindOpponent(context, target);
  if (!opponent) Refuse(404, "No such league player");
  if (!training) {
    if (opponent->shieldUntil && *opponent->shieldUntil >= context.clock.UtcNow())
      Refuse(403, "The deck is under a shield");
    Statement held = context.db.Prepare("SELECT attacker, expires_at FROM battler_locks WHERE target = ?");
    held.Bind(1, target);
    if (!held.Step() || held.Text(0) != call.accountUid || DateTime(held.Int(1)) <= context.clock.UtcNow())
      Refuse(409, "Lock the deck before the attack");
    context.db.Prepare("DELETE FROM battler_locks WHERE target = ?").Bind(1, target).Run();
    SpendAttack(context, call.accountUid);
  }
  (void)request;
  const std::string id = NextAttackId(context);
  Json fought = FightMatch(context, id, call.accountUid, *opponent, training);
  StoreAttack(context, fought["match"], fought["battles"], target, training);
  if (!training) quests::AdvanceQuests(context, call.accountUid, config::QuestType::DoLeagueBattle, 1, 0);
  Json attack = fought["match"];
  attack.Set("battles", fought["battles"]);
  Json reply = Json::MakeObject();
  reply.Set("attack", std::move(attack));
  if (std::optional<StoredDeck> deck = LoadDeck(context, call.accountUid))
    reply.Set("deck", DeckJson(context, call.accountUid, *deck));
  return reply;
}

struct StoredAttack {
  std::string attacker;
  std::string defender;
  bool training = false;
  Json match;
  Json battles;
  Json loot;
  bool rewardTaken = false;
  bool shared = false;
};

// A stored fight as the game reads it. Fights stored before the players' avatars were written under
// "avatar_url" hold them under "avatar", a key the game does not read: they are handed out under the
// game's key, so an old fight shows its players' faces too.
Json StoredMatch(const std::string& text) {
  Json match = generic::ParseJson(text);
  for (const char* side : {"attacker", "defender"}) {
    Json* player = match.Find(side);
    Json* info = player ? player->Find("user_info_ex") : nullptr;
    const Json* old = info ? info->Find("avatar") : nullptr;
    if (old == nullptr || info->Contains("avatar_url")) continue;
    Json avatar = *old;
    info->AsObject().Erase("avatar");
    info->Set("avatar_url", std::move(avatar));
  }
  return match;
}

std::optional<StoredAttack> LoadAttack(RouteContext& context, const std::string& id) {
  Statement query = context.db.Prepare(
      "SELECT attacker, defender, training, match, battles, loot, reward_taken, shared FROM battler_attacks"
      " WHERE id = ?");
  query.Bind(1, id);
  if (!query.Step()) return std::nullopt;
  return StoredAttack{query.Text(0),
                      query.Text(1),
                      query.Int(2) != 0,
                      StoredMatch(query.Text(3)),
                      generic::ParseJson(query.Text(4)),
                      generic::ParseJson(query.Text(5)),
                      query.Int(6) != 0,
                      query.Int(7) != 0};
}

// A league battle stands in both its players' histories, which anyone may open and replay. A training
// is no one's history: it is seen by who fought it and, once shared, by the clan of either of them.
bool MaySee(RouteContext& context, const StoredAttack& attack, const std::string& reader) {
  if (!attack.training || reader == attack.attacker || reader == attack.defender) return true;
  if (!attack.shared) return false;
  const std::optional<world::ClanMembership> mine = world::MembershipOf(context, reader);
  if (!mine) return false;
  for (const std::string* side : {&attack.attacker, &attack.defender}) {
    const std::optional<world::ClanMembership> theirs = world::MembershipOf(context, *side);
    if (theirs && theirs->clanId == mine->clanId) return true;
  }
  return false;
}

Json BattleRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::optional<StoredAttack> attack = LoadAttack(context, request.matches.at(0));
  if (!attack || !MaySee(context, *attack, call.accountUid)) Refuse(404, "No such battle");
  Json reply = attack->match;
  // A chest already taken is not offered again: the game claims what a replayed battle names.
  if (attack->rewardTaken) reply.AsObject().Erase("chest_id");
  reply.Set("battles", attack->battles);
  return reply;
}

// A battle is shared by one who fought it, into their clan's channel, once.
Json ShareRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string& id = request.matches.at(0);
  std::optional<StoredAttack> attack = LoadAttack(context, id);
  if (!attack) Refuse(404, "No such battle");
  if (attack->attacker != call.accountUid && attack->defender != call.accountUid)
    Forbidden("Only who fought a battle shares it");
  context.db.Prepare("UPDATE battler_attacks SET shared = 1 WHERE id = ? AND shared = 0").Bind(1, id).Run();
  if (context.db.Changes() == 0) return Json::MakeObject();
  if (auto clanChat = chat::ClanChannelOf(context, call.accountUid)) {
    // The share's card is the player's line in his clan's channel, under the chat's own rate; a
    // refused share is rolled back whole and may be asked again.
    chat::RequireLineGap(context, call.accountUid);
    Json card = Json::MakeObject();
    card.Set("attack", attack->match);
    card.Set("sender_id", call.accountUid);
    chat::PostPlayerCard(context, call.accountUid, *clanChat, "battle_shared", std::move(card));
  }
  return Json::MakeObject();
}

Json ConsumeRewardRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string& id = request.matches.at(0);
  std::optional<StoredAttack> attack = LoadAttack(context, id);
  if (!attack) Refuse(404, "No such attack");
  if (attack->attacker != call.accountUid) Refuse(403, "The reward is the attacker's");
  if (attack->rewardTaken) Refuse(409, "The reward was taken already");
  context.db.Prepare("UPDATE battler_attacks SET reward_taken = 1 WHERE id = ?").Bind(1, id).Run();
  Json loot = Json::MakeArray();
  for (const Json& pair : attack->loot.AsArray()) {
    const auto lootId = static_cast<std::int32_t>(*pair[0].IfInt());
    const std::int64_t amount = *pair[1].IfInt();
    GrantItem(context, call.accountUid, lootId, amount);
    loot.Push(Object({{"config_id", lootId}, {"amount", amount}}));
  }
  return Object({{"loot", std::move(loot)}});
}

// A page of the player's matches, training left out: with a positive count the entries newer than
// the reference, oldest of them first; otherwise the entries older than it (or the newest), newest
// first.
Json HistoryRoute(const ServerRequest& request, RouteContext& context, const GameCall&) {
  const std::string& user = request.matches.at(0);
  std::int64_t count = -25;
  std::string reference;
  for (const auto& [key, value] : request.query) {
    if (key == "count") {
      std::optional<std::int64_t> read = WholeNumber(value);
      if (!read || *read == 0) Refuse(400, "count is a non-zero integer");
      count = std::clamp<std::int64_t>(*read, -kMaxHistoryPage, kMaxHistoryPage);
    } else if (key == "ref_attack_id") {
      reference = value;
    }
  }
  std::int64_t pivot = count > 0 ? 0 : INT64_MAX;
  if (!reference.empty()) {
    Statement ref = context.db.Prepare("SELECT rowid FROM battler_attacks WHERE id = ?");
    ref.Bind(1, reference);
    if (ref.Step()) pivot = ref.Int(0);
  }
  // The page of his attacks and the page of his defences, each read by its own index in the order of
  // the fights, and merged: a player who defended many fights (a bot of the league) costs a page, not
  // all his fights, and one who fought few costs no walk of everyone's.
  Statement page = context.db.Prepare(
      count > 0
          ? "SELECT match, reward_taken FROM (SELECT * FROM (SELECT rowid AS r, match, reward_taken FROM"
            " battler_attacks WHERE attacker = ?1 AND training = 0 AND rowid > ?2 ORDER BY rowid ASC"
            " LIMIT ?3) UNION ALL SELECT * FROM (SELECT rowid AS r, match, reward_taken FROM"
            " battler_attacks WHERE defender = ?1 AND training = 0 AND attacker <> ?1 AND rowid > ?2"
            " ORDER BY rowid ASC LIMIT ?3)) ORDER BY r ASC LIMIT ?3"
          : "SELECT match, reward_taken FROM (SELECT * FROM (SELECT rowid AS r, match, reward_taken FROM"
            " battler_attacks WHERE attacker = ?1 AND training = 0 AND rowid < ?2 ORDER BY rowid DESC"
            " LIMIT ?3) UNION ALL SELECT * FROM (SELECT rowid AS r, match, reward_taken FROM"
            " battler_attacks WHERE defender = ?1 AND training = 0 AND attacker <> ?1 AND rowid < ?2"
            " ORDER BY rowid DESC LIMIT ?3)) ORDER BY r DESC LIMIT ?3");
  page.Bind(1, user).Bind(2, pivot).Bind(3, count > 0 ? count : -count);
  Json attacks = Json::MakeArray();
  while (page.Step()) {
    Json match = StoredMatch(page.Text(0));
    if (page.Int(1) != 0) match.AsObject().Erase("chest_id");
    // Each side as he was at the fight, unless his login has been deleted since.
    for (const char* side : {"attacker", "defender"}) {
      Json* player = match.Find(side);
      const Json* id = player ? player->Find("id") : nullptr;
      Json* info = player ? player->Find("user_info_ex") : nullptr;
      if (id && id->IfString() && info) ShowIfDeleted(*info, context, *id->IfString());
    }
    attacks.Push(std::move(match));
  }
  return Object({{"attacks", std::move(attacks)}});
}

}  // namespace

void InstallLeagueRoutes(GameRoutes& routes) {
  AddLeagueDeckSchemas(routes);
  AddLeagueAttackSchemas(routes);
  InstallLeagueScoreRoutes(routes);
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS battler_scores (player_id TEXT PRIMARY KEY, score INTEGER NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS battler_locks (target TEXT PRIMARY KEY, attacker TEXT NOT NULL,"
          " created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL)")
      .AddSchema("CREATE INDEX IF NOT EXISTS battler_locks_by_attacker ON battler_locks (attacker)")
      .AddSchema("CREATE TABLE IF NOT EXISTS battler_attack_ids (n INTEGER PRIMARY KEY AUTOINCREMENT)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS battler_attacks (id TEXT PRIMARY KEY, attacker TEXT NOT NULL,"
          " defender TEXT NOT NULL, created_at INTEGER NOT NULL, training INTEGER NOT NULL, match TEXT NOT "
          "NULL,"
          " battles TEXT NOT NULL, loot TEXT NOT NULL, reward_taken INTEGER NOT NULL, shared INTEGER DEFAULT "
          "0)")
      .AddSchema(
          "CREATE INDEX IF NOT EXISTS battler_attacks_trainings ON battler_attacks (attacker, training, "
          "shared)")
      .AddSchema(
          "CREATE INDEX IF NOT EXISTS battler_attacks_by_defender ON battler_attacks (defender, training)");
  const std::string player(kPlayerIdPattern);
  routes.Add("POST", "/api/battler/deck", Access::Session, &SaveDeckRoute)
      .Add("PUT", "/api/battler/deck", Access::Session, &SaveDeckRoute)
      .Add("POST", "/api/battler/deck_locks", Access::Session, &LockDeckRoute)
      .Add("POST", "/api/battler/attacks", Access::Session,
           [](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             return AttackRoute(request, context, call, false, TargetId(ObjectBody(request)));
           })
      .Add("POST", "/api/users/" + player + "/battler/deck/try", Access::Session,
           [](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             return AttackRoute(request, context, call, true, request.matches.at(0));
           })
      .Add("GET", "/api/battler/battles/([0-9]{1,18})", Access::Session, &BattleRoute)
      .Add("POST", "/api/battler/battles/([0-9]{1,18})/share", Access::Session, &ShareRoute)
      .Add("POST", "/api/battler/attacks/([0-9]{1,18})/consume_reward", Access::Session, &ConsumeRewardRoute)
      .Add("GET", "/api/users/" + player + "/battler/attacks", Access::Session, &HistoryRoute);
}

}  // namespace orvik::local_server::game::battler
