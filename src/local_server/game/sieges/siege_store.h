// The sieges the server keeps: shared bosses with one pool of hit points and an end, the players in
// each and their damage, each player's attacks with their hourly refill, the squads they attack with
// and the attacks they made, for boss sieges, the royal hunt's lairs and the labyrinth alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "local_server/game/battler/league_decks.h"
#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::sieges {

enum class SiegeKind : std::int32_t { Boss = 0, Lair = 1, Labyrinth = 2 };

// What differs between the kinds: the route area, the attacks a player stores, the cards of a
// squad and how many of them and of the boss's side take the field.
struct SiegeRules {
  SiegeKind kind;
  std::string_view area;   // "boss_sieges"
  std::string_view board;  // the standings board of the weekly rating
  std::int32_t maxAttacks;
  std::int32_t deckSize;
  std::int32_t squadSlots;
  std::int32_t bossSlots;
};
const SiegeRules& RulesOf(SiegeKind kind);

// One attack back every hour, up to the kind's maximum; a power attack spends three.
inline constexpr std::int64_t kRefillSeconds = 3600;
inline constexpr std::int32_t kPowerAttackCost = 3;
inline constexpr std::int32_t kPowerAttackFactor = 3;
inline constexpr std::int32_t kRoundsLimit = 10;

struct Siege {
  std::string id;
  SiegeKind kind = SiegeKind::Boss;
  std::int32_t bossId = 0;          // the boss entry of the kind's config
  std::int32_t battleConfigId = 0;  // the week's siege, lair or labyrinth: never 0
  std::int64_t hp = 0;
  std::int64_t maxHp = 0;
  generic::DateTime createdAt;
  generic::DateTime updatedAt;
  generic::DateTime expiresAt;
  bool personal = false;
  std::string owner;  // who summoned it; empty for a siege the world raised
  // The clan it was summoned for: a summoned siege is fought by that clan whoever of it summoned it,
  // so that it stays the clan's when its summoner leaves; empty for the world's, or a clanless summoner's.
  std::string clan;
  std::int32_t playersLimit = 0;
  std::int32_t period = 0;  // the week it was raised in; its damage counts in the week it is struck
  std::string topAttack;
  std::int64_t topDamage = 0;
  std::string botClan;        // the NPC clan whose bots attack it; empty for none
  std::int64_t botHours = 0;  // the whole hours since creation whose bot attacks are counted

  bool Alive(const generic::DateTime& now) const { return hp > 0 && expiresAt > now; }
};

void AddSiegeSchemas(GameRoutes& routes);

// A fresh siege id, a GUID drawn from the world's seed and a stored counter.
std::string NewSiegeId(RouteContext& context);
std::optional<Siege> LoadSiege(RouteContext& context, const std::string& id);
void SaveSiege(RouteContext& context, const Siege& siege);
// The bot attacks of every whole hour since the siege began and before now and its end, each drawn
// from the world's seed, the siege and the hour, counted once; the siege is saved when it changed.
void BringUpBots(RouteContext& context, Siege& siege);

bool IsMember(RouteContext& context, const std::string& siegeId, const std::string& player);
// Makes the player one of the siege's attackers; whether he was not one before.
bool AddMember(RouteContext& context, const std::string& siegeId, const std::string& player);
std::int32_t MemberCount(RouteContext& context, const std::string& siegeId);
// The siege's attackers in the order they joined, the first its finder.
std::vector<std::string> Members(RouteContext& context, const std::string& siegeId);
// The player's sieges of the kind that ended at most a day ago, or have not ended.
std::vector<std::string> SiegesOf(RouteContext& context, const std::string& player, SiegeKind kind);
// Alive public sieges of the kind with room that the player is not in, oldest first.
std::vector<std::string> OpenSieges(RouteContext& context, const std::string& player, SiegeKind kind);

void AddDamage(RouteContext& context, const std::string& siegeId, const std::string& player,
               std::int64_t damage);
// The siege's damage by player, highest first, equal damage by id.
std::vector<std::pair<std::string, std::int64_t>> Damages(RouteContext& context, const std::string& siegeId);

// A player's attacks of one kind. `refillAt` is when the next comes back; none when full.
struct Refill {
  std::int32_t attacks = 0;
  std::optional<generic::DateTime> refillAt;
  generic::DateTime updatedAt;
};
// The stored refill brought up to now: each hour passed since the last restore gives one attack,
// the next counted from that restore. A player with none stored holds the maximum.
Refill LoadRefill(RouteContext& context, const std::string& player, SiegeKind kind);
void SaveRefill(RouteContext& context, const std::string& player, SiegeKind kind, const Refill& refill);
// Takes `count` attacks; the refill clock starts when the counter leaves the maximum.
void SpendAttacks(Refill& refill, std::int32_t count, std::int32_t max, const generic::DateTime& now);
// Gives attacks back, at most up to the maximum; a full counter stops the clock.
void RestoreAttacks(Refill& refill, std::int32_t count, std::int32_t max, const generic::DateTime& now);
// {"attacks_left", "refill_at", "updated_at"}; no "refill_at" when full.
generic::Json RefillJson(const Refill& refill);

// The squad a player attacks the kind with, and its deck index; none before one is saved.
struct Squad {
  battler::StoredParty cards;
  std::int32_t index = 0;
};
std::optional<Squad> LoadSquad(RouteContext& context, const std::string& player, SiegeKind kind);
void SaveSquad(RouteContext& context, const std::string& player, SiegeKind kind, const Squad& squad);
// The squad saved for the kind as the session's profile gives the player's decks: {"active_squad_no",
// "squads"}, the saved squad at its deck index and the decks before it empty; null before one is saved.
generic::Json SquadsJson(RouteContext& context, const std::string& player, SiegeKind kind);

// An attack as the replay reads it: the siege's unmasked boss, the damage and the battle.
struct StoredAttack {
  std::string id;
  std::string siegeId;
  std::string player;
  std::int32_t bossId = 0;
  std::int64_t damage = 0;
  generic::Json battle;
};
std::string NewAttackId(RouteContext& context);
void SaveAttack(RouteContext& context, SiegeKind kind, const StoredAttack& attack);
std::optional<StoredAttack> LoadAttack(RouteContext& context, SiegeKind kind, const std::string& id);

}  // namespace orvik::local_server::game::sieges
