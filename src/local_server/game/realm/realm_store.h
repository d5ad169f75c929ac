// Each realm's map as the server keeps it: its main castle and outposts with their owners, its clan
// mines, the parties standing at them or on their way, its throne's king, pretender and shield, the
// sieges and its chronicle of the main castle's captures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/records/fields.h"
#include "generic/time/date_time.h"
#include "local_server/battle/battle_input.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::realm {

// The main castle is entity 0; the outposts that guard it are 1 to kOutposts.
inline constexpr std::int32_t kOutposts = 3;
// The NPC owner's garrison: a party of each of its first bots.
inline constexpr std::size_t kMainGarrison = 5;
inline constexpr std::size_t kOutpostGarrison = 2;
inline constexpr std::size_t kMineGarrison = 1;
inline constexpr std::size_t kLairGarrison = 0;
// A player stands at most this many parties at one entity.
inline constexpr std::int32_t kPartiesPerEntity = 3;

// A lair of the royal hunt is held and fed as its store keeps it; parties and its battles are the realm's.
enum class EntityKind : std::uint8_t { MainCastle, Outpost, ClanMine, Lair };

// Six clan mines open each realm day, each for two days; their number counts from kFirstMine.
inline constexpr std::int32_t kMinesADay = 6;
inline constexpr std::int64_t kMineDays = 2;
inline constexpr std::int32_t kFirstMine = 1000;
// Each realm's mines are numbered in a range of their own, after the realms before it.
inline constexpr std::int64_t kMineNumbersARealm = 1'000'000;

// A clan contending for a mine and how long it has held it.
struct MineSide {
  std::string clan;
  std::int64_t heldTicks = 0;

  ORVIK_FIELDS(MineSide, {"clan", &MineSide::clan, Required}, {"held", &MineSide::heldTicks})
};

struct RealmEntity {
  std::string id;  // a world id, hyphenated and in lower case
  EntityKind kind = EntityKind::Outpost;
  // The realm whose map the castle or mine stands on; a lair's is the royal hunt's own.
  std::int32_t realm = 0;
  // Its place among every realm's castles or mines: counted from the realm's id, so it runs past 32 bits.
  std::int64_t number = 0;
  std::string owner;  // a clan id: an NPC clan's until a players' clan takes it
  generic::DateTime capturedAt;
  std::optional<generic::DateTime> latestSiegeAt;
  std::string battleId;  // the running battle; empty when none runs
  // A clan mine's times and sides; the owner holds it since `capturedAt`, which its side's time
  // leaves out until the owner changes or the mine closes.
  generic::DateTime createdAt;
  generic::DateTime expiresAt;
  std::vector<MineSide> sides;
  bool paid = false;
};

// A card of a party with the loot that it came from, so that what comes back is loot again.
struct PartyCard {
  std::int32_t lootId = 0;
  bool hero = false;
  // The clanmate who lent this hero to the clan's camp; empty for the sender's own card. A lent hero
  // stays his lender's: the sender's hero store never holds him.
  std::string lender;
  battle::BattleCardInput card;

  ORVIK_FIELDS(PartyCard, {"loot_id", &PartyCard::lootId}, {"hero", &PartyCard::hero},
               {"lender", &PartyCard::lender}, {"card", &PartyCard::card, Required})
};

enum class PartySide : std::int32_t { Attack = 0, Defence = 1 };

struct RealmParty {
  std::string id;
  std::string entity;
  std::string account;
  std::string clan;
  PartySide side = PartySide::Attack;
  std::vector<PartyCard> cards;
  generic::DateTime arrivesAt;
  bool joined = false;  // its units are in the entity's battle or stand as its garrison
  std::int64_t sequence = 0;
};

// The throne of the realm: the clan that rules from the main castle, the clan that took it and waits
// for its claim to settle, and the realm's shield.
struct Throne {
  std::string king;  // empty: the world's first NPC clan rules
  std::string pretender;
  generic::DateTime claimUntil;
  std::optional<generic::DateTime> shieldUntil;
  std::optional<generic::DateTime> shieldNext;
};

inline std::size_t GarrisonParties(EntityKind kind) {
  return kind == EntityKind::MainCastle ? kMainGarrison
         : kind == EntityKind::Outpost  ? kOutpostGarrison
         : kind == EntityKind::Lair     ? kLairGarrison
                                        : kMineGarrison;
}

void AddRealmSchemas(GameRoutes& routes);

// How a realm is kept in the realm's tables: the home realm under 0, as a store kept before each realm
// had castles, mines, a chronicle and titles of its own wrote the home realm's; another under its id.
std::int64_t RealmKey(const RouteContext& context, std::int32_t realm);

// A realm's castles in their order (the main castle first), made the first time they are asked for;
// without a realm, the caller's.
std::vector<RealmEntity> Entities(RouteContext& context, std::int32_t realm);
std::vector<RealmEntity> Entities(RouteContext& context);
// The castles of every realm of the group, realm after realm.
std::vector<RealmEntity> AllEntities(RouteContext& context);
// A realm's clan mines open now and those closed but not yet paid, made for the day when first asked
// for; without a realm, the caller's.
std::vector<RealmEntity> Mines(RouteContext& context, std::int32_t realm);
std::vector<RealmEntity> Mines(RouteContext& context);
// The mines of every realm of the group, realm after realm.
std::vector<RealmEntity> AllMines(RouteContext& context);
// The NPC clan that first held a castle or a mine's first side: each realm's castles and mines turn
// the world's NPC clans from a place of their own.
std::string FirstHolder(RouteContext& context, const RealmEntity& entity);
// The royal hunt's lairs as realm entities, their holders as the lairs' store keeps them.
std::vector<RealmEntity> LairEntities(RouteContext& context);
// A castle, a mine or a lair.
std::optional<RealmEntity> FindEntity(RouteContext& context, const std::string& id);
void SaveEntity(RouteContext& context, const RealmEntity& entity);

std::vector<RealmParty> PartiesAt(RouteContext& context, const std::string& entity);
std::vector<RealmParty> PartiesOf(RouteContext& context, const std::string& account);
// The party that holds the hero `heroId` lent by `lender` to the camp of `clan`, if one does: only a
// member of that clan sends a lent hero, so its parties are the clan's.
std::optional<RealmParty> PartyHoldingLent(RouteContext& context, const std::string& clan,
                                           const std::string& lender, std::int32_t heroId);
std::optional<RealmParty> FindParty(RouteContext& context, const std::string& id);
// Stores a new party under a fresh id and sequence number, and gives it.
RealmParty AddParty(RouteContext& context, RealmParty party);
// Saves a party's side, cards, arrival and clan; a hero whose card it no longer holds comes home.
void SaveParty(RouteContext& context, const RealmParty& party);
// Marks a stored party as arrived, on the side it fights for; its cards stay as stored.
void SavePartyArrival(RouteContext& context, const RealmParty& party);
// Removes a party; its heroes that no other party of their owner holds come home.
void RemoveParty(RouteContext& context, const std::string& id);
// A hero sent with a party stands at its entity until no party of his owner holds him: the hero store
// keeps him there (state "realm_entity", the entity's id and type), so that neither a mine, the clan's
// camp nor another party takes him meanwhile, and the game that reads his record offers him nowhere.
void PlacePartyHeroes(RouteContext& context, const RealmParty& party, EntityKind kind);
// A fresh unit id; unit ids never repeat within the realm, so no two cards of a battle share one.
std::int32_t NextUnitId(RouteContext& context);

// Each realm of the group has a throne of its own, kept under the realm's id; without a realm, the
// throne of the caller's realm.
Throne LoadThrone(RouteContext& context, std::int32_t realm);
Throne LoadThrone(RouteContext& context);
void SaveThrone(RouteContext& context, std::int32_t realm, const Throne& throne);
void SaveThrone(RouteContext& context, const Throne& throne);
// The clan that rules a realm: its king, else an NPC clan of the world's own, the first for the home
// realm and the next for each realm after it in the group's order; without a realm, the caller's.
std::string RulingClan(RouteContext& context, std::int32_t realm);
std::string RulingClan(RouteContext& context);

struct Siege {
  std::string id;
  std::string entity;
  std::string battleId;
  std::string attacker;  // clan id
  std::vector<std::string> topAttackers;
  bool success = false;  // the attackers won
  generic::DateTime createdAt;
  generic::DateTime finishedAt;
  std::int64_t steps = 0;
};
void AddSiege(RouteContext& context, const Siege& siege);
// Up to `count` sieges of an entity, newest first, older than the reference siege when one is named.
std::vector<Siege> Sieges(RouteContext& context, const std::string& entity, std::int64_t count,
                          const std::optional<std::string>& before);

// A realm's chronicle of kings: each realm's coronations are its own.
struct ChronicleEvent {
  std::int64_t id = 0;
  std::string clan;
  std::string user;  // the clan's leader when it took the throne
  generic::DateTime createdAt;
};
void AddChronicleEvent(RouteContext& context, std::int32_t realm, const ChronicleEvent& event);
// Up to `count` events of the realm, newest first, older than the reference event when one is named.
std::vector<ChronicleEvent> Chronicle(RouteContext& context, std::int32_t realm, std::int64_t count,
                                      std::int64_t before);

// A clan as replies name it ("id", "name", "prefix", "emblem", "privacy"), an NPC clan's or a
// players'; null for an unknown id.
generic::Json ClanJson(RouteContext& context, const std::string& clanId);
// The leader and admins of a clan as {"user": profile, "role": rank}, leader first.
generic::Json ClanAdminsJson(RouteContext& context, const std::string& clanId);
std::string LeaderOf(RouteContext& context, const std::string& clanId);

}  // namespace orvik::local_server::game::realm
