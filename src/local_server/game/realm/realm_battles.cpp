#include "local_server/game/realm/realm_battles.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include <fmt/core.h>

#include "config/battler/battler_config.h"
#include "config/missions/missions_config.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "generic/json/json_writer.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/battle/step_battle.h"
#include "local_server/game/chat/realm_cards.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/mail/world_letters.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/world_random.h"
#include "model/formulas/battle_name_mask.h"

namespace orvik::local_server::game::realm {

using battle::BattleCardInput;
using battle::StepBattle;
using generic::DateTime;
using generic::Json;

namespace {

// Every card that has entered a battle, by unit id, so that a step can describe units and parties.
struct Roster {
  std::map<std::int32_t, BattleCardInput> units;
};

struct StoredBattle {
  std::string id;
  std::string entity;
  StepBattle battle;
  Roster roster;
  DateTime createdAt;
  DateTime updatedAt;
};

// A battle's id: a GUID drawn from the world's seed and the battle's number, so that a store replayed
// from the start names its battles alike.
std::string BattleGuid(const RouteContext& context, std::int64_t number) {
  world::WorldRandom draws(
      world::KeyOf(context.settings.worldSeed, {0x6261747464ull, static_cast<std::uint64_t>(number)}));
  const std::uint64_t high = draws.Next(), low = draws.Next();
  // Version 4 and the standard variant, as any GUID the client reads.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:x}{:03x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                     high & 0xFFF, 8 | ((low >> 60) & 0x3), (low >> 48) & 0xFFF, low & 0xFFFFFFFFFFFFull);
}

std::int64_t NextBattleNumber(RouteContext& context) {
  context.db
      .Prepare(
          "INSERT INTO realm_counters (name, value) VALUES ('battle', 1) ON CONFLICT (name) DO UPDATE SET"
          " value = value + 1")
      .Run();
  auto row = context.db.Prepare("SELECT value FROM realm_counters WHERE name = 'battle'");
  row.Step();
  return row.Int(0);
}

Json RosterJson(const Roster& roster) {
  Json list = Json::MakeArray();
  for (const auto& [unit, card] : roster.units) list.Push(generic::WriteRecord(card));
  return list;
}

Roster ReadRoster(const Json& list) {
  Roster roster;
  for (const Json& card : list.AsArray()) {
    BattleCardInput input = generic::ReadRecord<BattleCardInput>(card);
    roster.units[input.unitId] = input;
  }
  return roster;
}

std::optional<StoredBattle> LoadBattle(RouteContext& context, const std::string& id) {
  auto row = context.db.Prepare(
      "SELECT id, entity, record, roster, created_at, updated_at FROM realm_battles WHERE id = ?");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  return StoredBattle{row.Text(0),
                      row.Text(1),
                      StepBattle::FromRecord(generic::ParseJson(row.Text(2))),
                      ReadRoster(generic::ParseJson(row.Text(3))),
                      DateTime(row.Int(4)),
                      DateTime(row.Int(5))};
}

void SaveBattle(RouteContext& context, const StoredBattle& stored) {
  context.db
      .Prepare(
          "INSERT INTO realm_battles (id, entity, record, roster, created_at, updated_at, steps, finished)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (id) DO UPDATE SET record = excluded.record,"
          " roster = excluded.roster, updated_at = excluded.updated_at, steps = excluded.steps,"
          " finished = excluded.finished")
      .Bind(1, stored.id)
      .Bind(2, stored.entity)
      .Bind(3, generic::WriteJson(stored.battle.ToRecord()))
      .Bind(4, generic::WriteJson(RosterJson(stored.roster)))
      .Bind(5, stored.createdAt.Ticks())
      .Bind(6, stored.updatedAt.Ticks())
      .Bind(7, stored.battle.Steps())
      .Bind(8, static_cast<std::int64_t>(stored.battle.Finished() ? 1 : 0))
      .Run();
}

void WriteQueuedUnit(generic::JsonWriter& out, const BattleCardInput& card) {
  out.BeginObject()
      .Member("id", card.unitId)
      .Member("cid", card.configId)
      .Member("c", card.count)
      .Member("s", card.stars)
      .Member("r", card.rarity)
      .Member("g", card.gild)
      .Member("v", card.valor)
      .Member("cp", card.cap)
      .Key("t")
      .BeginArray();
  for (std::int32_t node : card.talents) out.Value(node);
  out.EndArray();
  if (!card.owner.empty()) out.Member("u", card.owner);
  out.EndObject();
}

void WriteMasked(generic::JsonWriter& out, std::string_view key, std::string_view text,
                 const std::vector<std::uint8_t>& mask) {
  out.Key(key).BeginArray();
  for (std::uint64_t number : model::name_mask::Mask(text, mask)) out.Value(number);
  out.EndArray();
}

// A player of a step with the name and clan tag masked by the battle's key.
std::string UserText(RouteContext& context, const world::BotPopulation& population, const std::string& id,
                     const std::vector<std::uint8_t>& key) {
  std::string name, avatar, tag;
  model::PlayerFlag role = model::PlayerFlag::None;
  model::ClanPrivacy privacy = model::ClanPrivacy::Unknown;
  if (auto bot = population.Find(id)) {
    name = bot->name;
    avatar = bot->avatar;
    role = model::PlayerFlag::Npc;
    if (auto clan = population.Clan(bot->clanId)) {
      tag = clan->prefix;
      privacy = model::ClanPrivacy::Npc;
    }
  } else {
    name = LoadOrCreatePlayer(context, id).name;
    avatar = LoadAvatar(context, id);
    if (auto membership = world::MembershipOf(context, id))
      if (auto clan = world::FindClan(context, membership->clanId)) {
        tag = clan->prefix;
        privacy = clan->privacy;
      }
  }
  std::string text;
  generic::JsonWriter out(text);
  out.BeginObject().Member("id", id).Member("avatar_url", avatar);
  WriteMasked(out, "shame", name, key);
  WriteMasked(out, "ctag", tag, key);
  out.Member("role", static_cast<std::int32_t>(role))
      .Member("cprv", static_cast<std::int32_t>(privacy))
      .EndObject();
  return text;
}

// What a battle's steps repeat, written once however many steps carry it: its players, masked with
// the battle's key, and its units as the queues show them.
class StepTexts {
 public:
  StepTexts(RouteContext& context, const world::BotPopulation& population, const StoredBattle& stored)
      : _context(context),
        _population(population),
        _stored(stored),
        _key(model::name_mask::KeyOf(stored.id)) {}
  const std::string& User(const std::string& id) {
    auto found = _users.find(id);
    if (found == _users.end()) found = _users.emplace(id, UserText(_context, _population, id, _key)).first;
    return found->second;
  }
  // The unit's text, or null when the battle's roster does not know it.
  const std::string* Unit(std::int32_t unit) {
    auto found = _units.find(unit);
    if (found == _units.end()) {
      auto card = _stored.roster.units.find(unit);
      if (card == _stored.roster.units.end()) return nullptr;
      std::string text;
      generic::JsonWriter out(text);
      WriteQueuedUnit(out, card->second);
      found = _units.emplace(unit, std::move(text)).first;
    }
    return &found->second;
  }
  // The length of the last step written, to size the next.
  std::size_t lastStep = 0;

 private:
  RouteContext& _context;
  const world::BotPopulation& _population;
  const StoredBattle& _stored;
  std::vector<std::uint8_t> _key;
  std::map<std::string, std::string, std::less<>> _users;
  std::unordered_map<std::int32_t, std::string> _units;
};

// Each queue shows its first units; its count says how many wait.
constexpr std::size_t kShownQueue = battle::BattleStepOutcome::kShownQueue;

// One fought step as the text the client reads, numbered from 1: the cards on the field, the first
// units of each queue, and the parties and players of those units. A step is only stored, so it is
// written straight to its text.
std::string StepText(const battle::BattleStepOutcome& step, StepTexts& texts) {
  // The units shown: those on the field and the first of each queue, in order of id.
  std::vector<std::int32_t> shown;
  shown.reserve(step.counters.size() + 2 * kShownQueue);
  for (const auto& [unit, rounds] : step.counters) shown.push_back(unit);
  const std::vector<BattleCardInput>* queues[2] = {&step.firstQueue, &step.secondQueue};
  for (const auto* queue : queues)
    for (std::size_t i = 0; i < queue->size() && i < kShownQueue; ++i) shown.push_back((*queue)[i].unitId);
  std::ranges::sort(shown);
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  const auto isShown = [&shown](std::int32_t unit) { return std::ranges::binary_search(shown, unit); };

  std::string text;
  text.reserve(texts.lastStep + texts.lastStep / 8);
  generic::JsonWriter out(text);
  out.BeginObject().Member("step", step.step + 1).Member("actions", step.round.ToDict());
  // The players of the parties shown, each once, in order of first appearance.
  out.Key("users").BeginArray();
  std::vector<std::string_view> owners;
  for (const battle::StepParty& party : step.parties) {
    if (party.owner.empty() || std::ranges::find(owners, party.owner) != owners.end() ||
        std::ranges::none_of(party.units, isShown))
      continue;
    owners.push_back(party.owner);
    out.Raw(texts.User(party.owner));
  }
  out.EndArray();

  out.Key("snapshot").BeginObject().Key("info").BeginObject().Key("units").BeginArray();
  for (std::int32_t unit : shown)
    if (const std::string* unitText = texts.Unit(unit)) out.Raw(*unitText);
  out.EndArray().Key("parties").BeginArray();
  for (const battle::StepParty& party : step.parties) {
    if (std::ranges::none_of(party.units, isShown)) continue;
    out.BeginObject().Member("o", party.owner).Member("id", party.id).Key("u").BeginArray();
    for (std::int32_t unit : party.units)
      if (isShown(unit)) out.Value(unit);
    out.EndArray().EndObject();
  }
  out.EndArray().Key("rounds").BeginObject();
  // By unit: a unit twice on the field keeps its first place and its last count.
  for (std::size_t i = 0; i < step.counters.size(); ++i) {
    const std::int32_t unit = step.counters[i].first;
    bool earlier = false;
    for (std::size_t j = 0; j < i && !earlier; ++j) earlier = step.counters[j].first == unit;
    if (earlier) continue;
    std::int32_t count = step.counters[i].second;
    for (std::size_t j = i + 1; j < step.counters.size(); ++j)
      if (step.counters[j].first == unit) count = step.counters[j].second;
    out.Member(std::to_string(unit), count);
  }
  out.EndObject().Member("rmax", kUnitRounds).EndObject();

  out.Key("queue").BeginObject();
  for (std::size_t side = 0; side < 2; ++side) {
    out.Key(side == 0 ? "atk_ids" : "def_ids").BeginArray();
    for (std::size_t i = 0; i < queues[side]->size() && i < kShownQueue; ++i)
      out.Value((*queues[side])[i].unitId);
    out.EndArray();
  }
  out.Member("atk_count", step.firstQueueCount)
      .Member("def_count", step.secondQueueCount)
      .EndObject()
      .Key("decks")
      .BeginArray()
      .Raw(step.firstDeck)
      .Raw(step.secondDeck)
      .EndArray()
      .EndObject()
      .Member("created_at", backend::TimeText(step.at))
      .EndObject();
  texts.lastStep = text.size();
  return text;
}

// Fights the battle's steps up to `until`, one at a time, and stores each; true when the battle ended.
bool Advance(RouteContext& context, StoredBattle& stored, DateTime until,
             const world::BotPopulation& population) {
  const auto& catalogue = GameData::Of(context).Battles();
  if (stored.battle.Finished() || stored.battle.NextStepAt() > until) return stored.battle.Finished();
  StepTexts texts(context, population, stored);
  auto insert = context.db.Prepare(
      "INSERT OR REPLACE INTO realm_battle_steps (battle_id, step, body) VALUES (?, ?, ?)");
  while (!stored.battle.Finished() && stored.battle.NextStepAt() <= until) {
    std::optional<battle::BattleStepOutcome> step = stored.battle.Advance(catalogue);
    if (!step) break;
    insert.Reset();
    insert.Bind(1, stored.id).Bind(2, step->step + 1).Bind(3, StepText(*step, texts));
    insert.Run();
    stored.updatedAt = step->at;
  }
  SaveBattle(context, stored);
  return stored.battle.Finished();
}

PartyCard Tagged(const PartyCard& card, const RealmParty& party) {
  PartyCard tagged = card;
  tagged.card.owner = party.account;
  tagged.card.partyId = party.id;
  return tagged;
}

// The NPC clan's garrison of a castle: a party of each of its first bots, leader first.
std::vector<BattleCardInput> Garrison(RouteContext& context, const RealmEntity& entity,
                                      const world::BotPopulation& population) {
  std::vector<BattleCardInput> cards;
  // A lair is guarded by its own tree of its level, whoever holds it.
  if (entity.kind == EntityKind::Lair) {
    std::optional<sieges::Lair> lair = sieges::FindLair(context, entity.id);
    const GameData& data = GameData::Of(context);
    const std::int32_t tree =
        lair ? data.RoyalHunt().Level2Tree(lair->configId, sieges::LairLevel(context, *lair)) : 0;
    if (tree > 0 && data.Battler().TryHeroEntry(tree)) {
      model::BattlerCardData card;
      card.Id = tree;
      card.Count = 1;
      BattleCardInput input = battle::CardInputOf(card);
      input.partyId = "lair-" + entity.id;
      input.unitId = NextUnitId(context);
      cards.push_back(std::move(input));
    }
    return cards;
  }
  if (!population.Clan(entity.owner)) return cards;
  const std::size_t parties = GarrisonParties(entity.kind);
  std::size_t taken = 0;
  for (const world::Bot& bot : population.ClanBots(entity.owner)) {
    if (taken++ == parties) break;
    if (bot.deck.empty()) continue;
    for (const auto& card : bot.deck.front().Cards) {
      if (!card) continue;
      BattleCardInput input = battle::CardInputOf(*card);
      input.owner = bot.id;
      input.partyId = "npc-" + bot.id;
      input.unitId = NextUnitId(context);
      cards.push_back(std::move(input));
    }
  }
  return cards;
}

StoredBattle StartSiege(RouteContext& context, RealmEntity& entity, RealmParty& attacker,
                        std::vector<RealmParty>& defenders, const world::BotPopulation& population) {
  battle::BattleInput input;
  input.mode = battle::BattleMode::Step;
  input.roundLimit = kUnitRounds;
  input.attacker.slots = kFieldSlots;
  input.defender.slots = kFieldSlots;
  Roster roster;
  // Each side takes the field as far as it goes, the garrison first and then the parties in the order
  // they came; the rest wait in the side's queue.
  const auto place = [](battle::BattleSide& side, BattleCardInput card) {
    if (side.cards.size() < static_cast<std::size_t>(side.slots))
      side.cards.push_back(std::move(card));
    else
      side.queue.push_back(std::move(card));
  };
  for (BattleCardInput& card : Garrison(context, entity, population)) {
    roster.units[card.unitId] = card;
    place(input.defender, std::move(card));
  }
  for (RealmParty& party : defenders)
    for (const PartyCard& card : party.cards) {
      BattleCardInput tagged = Tagged(card, party).card;
      roster.units[tagged.unitId] = tagged;
      place(input.defender, std::move(tagged));
    }
  for (const PartyCard& card : attacker.cards) {
    BattleCardInput tagged = Tagged(card, attacker).card;
    roster.units[tagged.unitId] = tagged;
    place(input.attacker, std::move(tagged));
  }
  const std::int64_t number = NextBattleNumber(context);
  const std::string id = BattleGuid(context, number);
  input.seed =
      world::KeyOf(context.settings.worldSeed, {0x7369656765ull, static_cast<std::uint64_t>(number)});
  StoredBattle stored{id,
                      entity.id,
                      StepBattle(input, GameData::Of(context).Battles(), attacker.arrivesAt,
                                 generic::TimeSpan::FromSeconds(static_cast<double>(kStepSeconds))),
                      std::move(roster),
                      attacker.arrivesAt,
                      attacker.arrivesAt};
  SaveBattle(context, stored);
  entity.battleId = id;
  SaveEntity(context, entity);
  return stored;
}

// What is left of each unit once a battle has ended: units on the field with hit points, and queued units.
std::map<std::int32_t, std::int64_t> Survivors(const battle::BattleState& state) {
  std::map<std::int32_t, std::int64_t> left;
  for (const battle::SideState& side : state.sides) {
    for (const auto& card : side.cards)
      if (card && card->hp > 0 && card->count > 0 && card->unitId != 0) left[card->unitId] = card->count;
    for (const BattleCardInput& card : side.queue)
      if (card.unitId != 0) left[card.unitId] = card.count;
  }
  for (std::int32_t unit : state.recalled) left.erase(unit);
  return left;
}

// Ends the owner's hold of a mine at `at`, adding its time to its side, and gives `next` a side.
void CloseHold(RealmEntity& mine, DateTime at, const std::string& next) {
  const std::int64_t held = std::max<std::int64_t>(0, at.Ticks() - mine.capturedAt.Ticks());
  bool known = false;
  for (MineSide& side : mine.sides) {
    if (side.clan == mine.owner) side.heldTicks += held;
    known = known || side.clan == next;
  }
  if (!known && !next.empty()) mine.sides.push_back({next, 0});
}

// The clans of the parties that fight on the attacking side, in the order they were sent.
std::vector<std::string> AttackingClans(RouteContext& context, const std::string& entity) {
  std::vector<std::string> clans;
  for (const RealmParty& party : PartiesAt(context, entity))
    if (party.joined && party.side == PartySide::Attack &&
        std::ranges::find(clans, party.clan) == clans.end())
      clans.push_back(party.clan);
  return clans;
}

// Writes a siege that has ended at `at` into the entity's history, the newest it has seen.
void RecordSiege(RouteContext& context, RealmEntity& entity, const StoredBattle& stored,
                 const std::vector<std::string>& attackingClans, bool success, DateTime at) {
  Siege siege;
  siege.id = stored.id;
  siege.entity = entity.id;
  siege.battleId = stored.id;
  siege.attacker = attackingClans.empty() ? std::string() : attackingClans.front();
  siege.topAttackers = attackingClans;
  siege.success = success;
  siege.createdAt = stored.createdAt;
  siege.finishedAt = at;
  siege.steps = stored.battle.Steps();
  AddSiege(context, siege);
  entity.latestSiegeAt = at;
}

// A closed mine pays each players' clan that held it the total reward for a whole day's hold, in
// proportion to the time held, by letter to each of its members; the parties still there come home, their
// units by letter: what stands of them when a siege runs as the mine closes, all of a party still on
// its way.
void CloseMine(RouteContext& context, RealmEntity& mine) {
  std::optional<std::map<std::int32_t, std::int64_t>> standing;
  if (!mine.battleId.empty()) {
    // The siege the close cuts off ends there, the attackers' not having taken the mine, and stands in
    // its history as every finished siege does.
    if (const std::optional<StoredBattle> running = LoadBattle(context, mine.battleId)) {
      standing = Survivors(running->battle.State());
      RecordSiege(context, mine, *running, AttackingClans(context, mine.id), false, mine.expiresAt);
    }
    context.db.Prepare("UPDATE realm_battles SET finished = 1, updated_at = ? WHERE id = ?")
        .Bind(1, mine.expiresAt.Ticks())
        .Bind(2, mine.battleId)
        .Run();
  }
  mine.battleId.clear();
  CloseHold(mine, mine.expiresAt, {});
  mine.capturedAt = mine.expiresAt;
  const config::LootData& total = GameData::Of(context).Missions().ClanMineTotalReward();
  const auto population = world::BotPopulation::Of(context);
  for (const MineSide& side : mine.sides) {
    if (side.heldTicks <= 0 || population.Clan(side.clan)) continue;
    const double seconds = static_cast<double>(side.heldTicks) / 1e7;
    const auto amount = static_cast<std::int64_t>(static_cast<double>(total.Count()) * seconds / 86400.0);
    if (amount <= 0 || total.Id() < 0) continue;
    for (const world::ClanMemberEntry& member : world::ClanMembersOf(context, side.clan)) {
      if (member.bot) continue;
      world::Letter letter;
      letter.type = "clan_mine";
      letter.body.Set("subtype", 1);
      Json reward = Json::MakeObject();
      reward.Set(std::to_string(total.Id()), amount);
      letter.body.Set("reward", std::move(reward));
      letter.body.Set("mine_id", mine.id);
      letter.items.emplace_back(total.Id(), amount);
      world::PostLetter(context, member.id, letter);
    }
  }
  for (const RealmParty& party : PartiesAt(context, mine.id)) {
    std::map<std::int32_t, std::int64_t> units;
    for (const PartyCard& card : party.cards) {
      std::int64_t count = card.card.count;
      if (standing && party.joined) {
        const auto found = standing->find(card.card.unitId);
        count = found == standing->end() ? 0 : found->second;
      }
      if (!card.hero && count > 0) units[card.lootId] += count;
    }
    mail::PostUnitsReturned(context, party.account, units);
    RemoveParty(context, party.id);
  }
  mine.paid = true;
  SaveEntity(context, mine);
}

// Sends one party home with what stands of its units, called out of a running battle first, and
// tells the entity's channel.
void SendPartyHome(RouteContext& context, const RealmParty& party) {
  const std::optional<RealmEntity> entity = FindEntity(context, party.entity);
  std::map<std::int32_t, std::int64_t> counts;
  for (const PartyCard& card : party.cards) counts[card.card.unitId] = card.card.count;
  if (entity && party.joined && !entity->battleId.empty()) {
    std::vector<std::int32_t> units;
    for (const PartyCard& card : party.cards) units.push_back(card.card.unitId);
    counts.clear();
    for (const auto& [unit, count] : RecallFromBattle(context, entity->battleId, units)) counts[unit] = count;
  }
  std::map<std::int32_t, std::int64_t> back;
  for (const PartyCard& card : party.cards) {
    auto found = counts.find(card.card.unitId);
    if (card.hero || found == counts.end() || found->second <= 0) continue;
    back[card.lootId] += found->second;
  }
  mail::PostUnitsReturned(context, party.account, back);
  RemoveParty(context, party.id);
  if (!entity) return;
  const bool lastDefender = party.side == PartySide::Defence &&
                            std::ranges::none_of(PartiesAt(context, entity->id), [](const RealmParty& other) {
                              return other.side == PartySide::Defence;
                            });
  chat::PostPartyLeft(context, *entity, party, lastDefender);
}

void Resolve(RouteContext& context, RealmEntity& entity, const StoredBattle& stored) {
  const battle::BattleState& state = stored.battle.State();
  const bool attackersWon = state.winner == battle_engine::ArenaWinner::Attacker;
  const std::map<std::int32_t, std::int64_t> left = Survivors(state);
  std::vector<std::string> attackingClans;
  std::string newOwner;
  std::vector<RealmParty> standing;
  for (RealmParty& party : PartiesAt(context, entity.id)) {
    if (!party.joined) continue;
    if (party.side == PartySide::Attack &&
        std::find(attackingClans.begin(), attackingClans.end(), party.clan) == attackingClans.end())
      attackingClans.push_back(party.clan);
    std::vector<PartyCard> kept;
    for (PartyCard card : party.cards) {
      auto found = left.find(card.card.unitId);
      if (found == left.end()) continue;
      card.card.count = found->second;
      kept.push_back(std::move(card));
    }
    const bool loser = (party.side == PartySide::Attack) != attackersWon;
    if (kept.empty() || loser) {
      RemoveParty(context, party.id);
      continue;
    }
    if (party.side == PartySide::Attack && newOwner.empty()) newOwner = party.clan;
    party.cards = std::move(kept);
    standing.push_back(std::move(party));
  }
  if (attackersWon && newOwner.empty() && !attackingClans.empty()) newOwner = attackingClans.front();
  // Only the holder's clan garrisons the place: another clan's party that fought on the winning side
  // goes home with what stands of it, never staying on as the holder's defender.
  const std::string holder = attackersWon && !newOwner.empty() ? newOwner : entity.owner;
  for (RealmParty& party : standing) {
    if (party.clan != holder) {
      std::map<std::int32_t, std::int64_t> back;
      for (const PartyCard& card : party.cards)
        if (!card.hero && card.card.count > 0) back[card.lootId] += card.card.count;
      mail::PostUnitsReturned(context, party.account, back);
      RemoveParty(context, party.id);
      continue;
    }
    party.side = PartySide::Defence;
    SaveParty(context, party);
  }
  const DateTime at = stored.updatedAt;
  RecordSiege(context, entity, stored, attackingClans, attackersWon, at);
  entity.battleId.clear();
  const std::string previousOwner = entity.owner;
  if (attackersWon && !newOwner.empty() && newOwner != entity.owner) {
    if (entity.kind == EntityKind::ClanMine) CloseHold(entity, at, newOwner);
    entity.owner = newOwner;
    entity.capturedAt = at;
    // A main castle taken is claimed on the throne of the realm it stands in.
    if (entity.kind == EntityKind::MainCastle) {
      Throne throne = LoadThrone(context, entity.realm);
      throne.pretender = newOwner;
      throne.claimUntil = at + kClaim;
      SaveThrone(context, entity.realm, throne);
    }
  }
  SaveEntity(context, entity);
  if (entity.owner != previousOwner) chat::PostOwnerChanged(context, entity, previousOwner);
}

void BringUpEntity(RouteContext& context, RealmEntity entity, DateTime now,
                   const world::BotPopulation& population) {
  std::optional<StoredBattle> running;
  if (!entity.battleId.empty()) running = LoadBattle(context, entity.battleId);
  // Arrivals between two steps are stored with the next step, not one by one.
  bool joined = false;
  // A finished siege dismisses and turns parties, so the list read below no longer holds them as stored.
  bool resolved = false;
  auto finish = [&](DateTime until, bool last) {
    if (!running) return;
    const std::int64_t before = running->battle.Steps();
    const bool over = Advance(context, *running, until, population);
    if (running->battle.Steps() != before) joined = false;
    if (joined && last) SaveBattle(context, *running);
    if (over) {
      Resolve(context, entity, *running);
      running.reset();
      resolved = true;
    }
  };
  // Parties join in the order they arrive, which is not the order they were sent when their marches
  // differ.
  std::vector<RealmParty> parties = PartiesAt(context, entity.id);
  std::ranges::stable_sort(parties, {}, &RealmParty::arrivesAt);
  for (RealmParty& party : parties) {
    if (party.joined || party.arrivesAt > now) continue;
    // The steps before the arrival are fought without it.
    finish(party.arrivesAt - generic::TimeSpan(1), false);
    if (party.side == PartySide::Attack && party.clan == entity.owner) party.side = PartySide::Defence;
    party.joined = true;
    SavePartyArrival(context, party);
    if (running) {
      for (const PartyCard& card : party.cards) {
        BattleCardInput tagged = Tagged(card, party).card;
        running->roster.units[tagged.unitId] = tagged;
        running->battle.Enqueue(party.side == PartySide::Attack ? 0 : 1, tagged);
      }
      joined = true;
    } else if (party.side == PartySide::Attack) {
      // The list read above is as stored, since every party joined here was saved as it joined,
      // unless a siege has ended since.
      const std::vector<RealmParty> stored =
          resolved ? PartiesAt(context, entity.id) : std::vector<RealmParty>();
      std::vector<RealmParty> defenders;
      for (const RealmParty& other : resolved ? stored : parties)
        if (other.joined && other.side == PartySide::Defence) defenders.push_back(other);
      running = StartSiege(context, entity, party, defenders, population);
      chat::PostSiegeStarted(context, entity, party);
    }
  }
  finish(now, true);
}

}  // namespace

void AddRealmBattleSchemas(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_battles (id TEXT PRIMARY KEY, entity TEXT NOT NULL, record TEXT NOT "
      "NULL,"
      " roster TEXT NOT NULL, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL, steps INTEGER NOT "
      "NULL,"
      " finished INTEGER NOT NULL)");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_battle_steps (battle_id TEXT NOT NULL, step INTEGER NOT NULL,"
      " body TEXT NOT NULL, PRIMARY KEY (battle_id, step))");
}

void BringUp(RouteContext& context) {
  const DateTime now = context.clock.UtcNow();
  const auto population = world::BotPopulation::Of(context);
  for (const RealmEntity& entity : AllEntities(context)) BringUpEntity(context, entity, now, population);
  for (const RealmEntity& lair : LairEntities(context)) BringUpEntity(context, lair, now, population);
  for (const RealmEntity& mine : AllMines(context)) {
    BringUpEntity(context, mine, std::min(now, mine.expiresAt), population);
    if (now < mine.expiresAt || mine.paid) continue;
    if (std::optional<RealmEntity> closing = FindEntity(context, mine.id)) CloseMine(context, *closing);
  }
  // Each realm's claim settles on its own throne.
  for (const RealmRow& row : realm::ServedRealms(context).realms) {
    Throne throne = LoadThrone(context, row.id);
    if (throne.pretender.empty() || throne.claimUntil > now) continue;
    AddChronicleEvent(context, row.id,
                      {0, throne.pretender, LeaderOf(context, throne.pretender), throne.claimUntil});
    throne.king = throne.pretender;
    throne.pretender.clear();
    SaveThrone(context, row.id, throne);
    chat::PostNewKing(context, row.id, throne.king);
  }
}

void BringUpDueCloses(RouteContext& context) {
  const std::int64_t now = context.clock.UtcNow().Ticks();
  auto mines = context.db.Prepare("SELECT 1 FROM realm_mines WHERE paid = 0 AND expires_at <= ? LIMIT 1");
  mines.Bind(1, now);
  bool due = mines.Step();
  if (!due) {
    auto claims =
        context.db.Prepare("SELECT 1 FROM realm_throne WHERE pretender <> '' AND claim_until <= ? LIMIT 1");
    claims.Bind(1, now);
    due = claims.Step();
  }
  if (due) BringUp(context);
}

std::optional<Json> BattleStateJson(RouteContext& context, const std::string& battleId) {
  auto row = context.db.Prepare("SELECT steps, finished, updated_at, record FROM realm_battles WHERE id = ?");
  row.Bind(1, battleId);
  if (!row.Step()) return std::nullopt;
  Json state = Json::MakeObject();
  state.Set("id", battleId);
  state.Set("steps", row.Int(0));
  const bool finished = row.Int(1) != 0;
  state.Set("state", finished ? "finished" : "in_progress");
  if (!finished) {
    const Json record = generic::ParseJson(row.Text(3));
    state.Set("next_step_at", backend::TimeText(DateTime(record["next_step_at"].AsInt())));
  }
  if (row.Int(0) > 0) state.Set("updated_at", backend::TimeText(DateTime(row.Int(2))));
  return state;
}

std::optional<std::string> BattleEntityId(RouteContext& context, const std::string& battleId) {
  auto row = context.db.Prepare("SELECT entity FROM realm_battles WHERE id = ?");
  row.Bind(1, battleId);
  if (!row.Step()) return std::nullopt;
  return row.Text(0);
}

std::vector<Json> BattleSteps(RouteContext& context, const std::string& battleId, std::int64_t from,
                              std::int64_t to) {
  auto rows = context.db.Prepare(
      "SELECT body FROM realm_battle_steps WHERE battle_id = ? AND step >= ? AND step <= ? ORDER BY step");
  rows.Bind(1, battleId).Bind(2, from).Bind(3, to);
  std::vector<Json> steps;
  while (rows.Step()) steps.push_back(generic::ParseJson(rows.Text(0)));
  return steps;
}

std::vector<std::pair<std::int32_t, std::int64_t>> RecallFromBattle(RouteContext& context,
                                                                    const std::string& battleId,
                                                                    const std::vector<std::int32_t>& units) {
  std::optional<StoredBattle> stored = LoadBattle(context, battleId);
  if (!stored || stored->battle.Finished()) return {};
  const std::map<std::int32_t, std::int64_t> left = Survivors(stored->battle.State());
  std::vector<std::pair<std::int32_t, std::int64_t>> standing;
  for (std::int32_t unit : units) {
    auto found = left.find(unit);
    if (found == left.end()) continue;
    standing.emplace_back(unit, found->second);
    stored->battle.Recall(unit);
  }
  SaveBattle(context, *stored);
  return standing;
}

void SendPartiesHome(RouteContext& context, const std::string& account) {
  BringUp(context);
  for (const RealmParty& party : PartiesOf(context, account)) SendPartyHome(context, party);
}

void ReleaseHoldings(RouteContext& context, const std::string& clanId) {
  BringUp(context);
  const auto population = world::BotPopulation::Of(context);
  const std::vector<world::NpcClan> clans = population.Clans();
  if (clans.empty() || population.Clan(clanId)) return;
  const DateTime now = context.clock.UtcNow();
  // The clan leaves every realm's throne it held or claimed.
  for (const RealmRow& row : realm::ServedRealms(context).realms) {
    Throne throne = LoadThrone(context, row.id);
    if (throne.king != clanId && throne.pretender != clanId) continue;
    if (throne.king == clanId) throne.king.clear();
    if (throne.pretender == clanId) throne.pretender.clear();
    SaveThrone(context, row.id, throne);
  }
  const auto npcAt = [&](std::int64_t index) {
    return clans[static_cast<std::size_t>(index) % clans.size()].id;
  };
  // A place given back keeps no other clan's garrison: the defenders of a clan that is not its new
  // holder go home.
  const auto sendOthersHome = [&](const RealmEntity& entity) {
    for (const RealmParty& party : PartiesAt(context, entity.id))
      if (party.joined && party.side == PartySide::Defence && party.clan != entity.owner)
        SendPartyHome(context, party);
  };
  for (RealmEntity entity : AllEntities(context)) {
    if (entity.owner != clanId) continue;
    entity.owner = entity.kind == EntityKind::MainCastle ? RulingClan(context, entity.realm)
                                                         : FirstHolder(context, entity);
    entity.capturedAt = now;
    SaveEntity(context, entity);
    sendOthersHome(entity);
  }
  for (RealmEntity mine : AllMines(context)) {
    if (mine.owner != clanId || mine.expiresAt <= now) continue;
    // The NPC side the mine opened with holds it again; the time the clan held it stays its side's.
    std::string holder = npcAt(0);
    for (const MineSide& side : mine.sides)
      if (population.Clan(side.clan)) {
        holder = side.clan;
        break;
      }
    CloseHold(mine, now, holder);
    mine.owner = holder;
    mine.capturedAt = now;
    SaveEntity(context, mine);
    sendOthersHome(mine);
  }
  for (sieges::Lair lair : sieges::Lairs(context))
    if (lair.owner == clanId) sieges::CaptureLair(context, lair, npcAt(lair.configId));
}

}  // namespace orvik::local_server::game::realm
